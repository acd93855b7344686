#include "installer/payload_table.h"

const wchar_t* const kInstallDirs[kInstallDirCount] = {
    L"RIZEDUZ\\",
    L"RIZEDUZ\\Include\\",
    L"RIZEDUZ\\Lib\\",
    L"RIZEDUZ\\Lib\\VC15\\",
    L"RIZEDUZ\\Lib\\VC16\\",
    L"RIZEDUZ\\Lib\\VC17\\",
    L"RIZEDUZ\\Lib\\NET4.0\\",
    L"RIZEDUZ\\Doc\\",
};

// The same table generates the FILE resource list of the build.
const PayloadEntry kPayloadFiles[kPayloadFileCount] = {
#define ZN_PAYLOAD_FILE(subDir, fileName, resourceId, scrambled) \
    {subDir, fileName, resourceId, scrambled},
#include "installer/resources/payload_files.def"
#undef ZN_PAYLOAD_FILE
};
