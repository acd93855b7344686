#include "installer/eula_pdf.h"

#include "installer/failure_report.h"
#include "installer/payload_table.h"
#include "installer/resource_loader.h"
#include "installer/resources/resource.h"
#include "installer/temp_string.h"
#include "platform/win32.h"
#include "installer/write_file.h"

#include <shellapi.h>

namespace {

const wchar_t kOpenFailure[] = L"Failed to open EULA pdf, aborting.";

// The PDF keeps the name it has in the installed tree.
const wchar_t* EulaPdfFileName() {
    for (const PayloadEntry& entry : kPayloadFiles) {
        if (entry.resourceId == IDR_EULA_PDF) return entry.fileName;
    }
    return L"";
}

void WriteEulaPdf(const wchar_t* path) {
    const ResourceBytes pdf = LoadFileResource(IDR_EULA_PDF, false);
    const bool written = WriteWholeFile(path, pdf.data.get(), static_cast<size_t>(pdf.size));
    // Nothing to open: a partly written PDF has been removed rather than
    // kept and opened from now on.
    if (!written) ReportFailureAndExit(kOpenFailure);
}

}  // namespace

void OpenEulaPdf() {
    wchar_t directory[MAX_PATH];
    const DWORD length = GetCurrentDirectoryW(MAX_PATH, directory);
    if (length == 0 || length >= MAX_PATH) {
        ReportFailureAndExit(kOpenFailure);
    }

    TempString path(L"%ls\\%ls", directory, EulaPdfFileName());
    if (GetFileAttributesW(path.Text()) == INVALID_FILE_ATTRIBUTES) {
        WriteEulaPdf(path.Text());
    }

    const HINSTANCE shell = ShellExecuteW(nullptr, nullptr, path.Text(), nullptr, nullptr,
                                          SW_SHOWNORMAL);
    if (reinterpret_cast<INT_PTR>(shell) <= 32) {
        ReportFailureAndExit(kOpenFailure);
    }
}
