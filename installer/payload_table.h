// The installed tree and the payload files written into it.
#pragma once

#include <cstddef>

struct PayloadEntry {
    const wchar_t* subDir;    // under the chosen folder, no trailing backslash
    const wchar_t* fileName;
    int resourceId;           // FILE resource
    bool scrambled;           // stored scrambled
};

inline constexpr size_t kInstallDirCount = 8;
inline constexpr size_t kPayloadFileCount = 30;

// Relative to the chosen folder, each with a trailing backslash, in the order
// they are created.
extern const wchar_t* const kInstallDirs[kInstallDirCount];

// In the order the files are written.
extern const PayloadEntry kPayloadFiles[kPayloadFileCount];
