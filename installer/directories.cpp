#include "installer/directories.h"

#include <string>

#include "installer/failure_report.h"
#include "installer/temp_string.h"
#include "platform/win32.h"

namespace {

bool IsDirectory(const wchar_t* path) {
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

const wchar_t* DirectoryFailureFormat() { return L"Failed to create directory \"%ls\""; }

DirectoryResult CreateDirectoryAt(const wchar_t* path) {
    if (CreateDirectoryW(path, nullptr)) return DirectoryResult::Created;
    if (GetLastError() != ERROR_ALREADY_EXISTS) return DirectoryResult::Failed;
    // The name exists; only a directory makes the tree complete.
    return IsDirectory(path) ? DirectoryResult::AlreadyThere : DirectoryResult::FileInTheWay;
}

bool IsReparsePoint(const wchar_t* path) {
    // The attributes of the entry itself, which are not followed through it;
    // a trailing backslash would name what it points to.
    std::wstring entry = path;
    while (entry.size() > 1 && entry.back() == L'\\' && entry[entry.size() - 2] != L':') entry.pop_back();
    const DWORD attributes = GetFileAttributesW(entry.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

void CreateDirectoryOrExit(const wchar_t* path) {
    const DirectoryResult result = CreateDirectoryAt(path);
    if (result == DirectoryResult::Created || result == DirectoryResult::AlreadyThere) return;
    ReportFailureAndExit(TempString(DirectoryFailureFormat(), path).Text());
}
