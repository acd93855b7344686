/*
 * Creates the tree's directories either by path or by name inside a held parent handle, and sorts
 * each outcome into created, accepted, blocked or failed. CreateDirectoryOrExit wraps the path
 * form so that any outcome other than created or accepted ends the process. DirectoryFailureFormat
 * supplies the report text that the extraction also uses.
 */
#include "installer/directories.h"

#include <utility>

#include "installer/failure_report.h"
#include "installer/held_directory.h"
#include "installer/temp_string.h"
#include "platform/win32.h"

namespace {

// False both when the attributes cannot be read and when the name is not a directory.
bool IsDirectory(const wchar_t* path) {
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

const wchar_t* DirectoryFailureFormat() { return L"Failed to create directory \"%ls\""; }

DirectoryResult CreateDirectoryAt(const wchar_t* path) {
    if (CreateDirectoryW(path, nullptr)) return DirectoryResult::Created;
    // Any error other than the name being taken, such as a missing parent, is a plain failure.
    if (GetLastError() != ERROR_ALREADY_EXISTS) return DirectoryResult::Failed;
    // The name exists; only a directory makes the tree complete.
    return IsDirectory(path) ? DirectoryResult::AlreadyThere : DirectoryResult::InTheWay;
}

DirectoryResult CreateDirectoryIn(HANDLE parent, const wchar_t* name, Znapi::FileHandle* held) {
    bool nameTaken = false;
    Znapi::FileHandle directory =
        OpenEntryIn(parent, name, EntryKind::Directory, EntryDisposition::CreateNew, &nameTaken);
    if (directory.IsValid()) {
        *held = std::move(directory);
        return DirectoryResult::Created;
    }
    // When the create attempt did not report the name as taken, the failure has nothing to do with
    // an existing entry.
    if (!nameTaken) return DirectoryResult::Failed;
    // The name exists; only a plain directory of its own makes the tree
    // complete: a link would take the files wherever it points.
    directory =
        OpenEntryIn(parent, name, EntryKind::Directory, EntryDisposition::OpenExisting, nullptr);
    // Either the entry cannot be opened as a directory or it is not the parent's own entry; both
    // count as blocked, and *held is left as it was.
    if (!directory.IsValid() || !IsOwnEntry(parent, name, directory.Get())) {
        return DirectoryResult::InTheWay;
    }
    *held = std::move(directory);
    return DirectoryResult::AlreadyThere;
}

void CreateDirectoryOrExit(const wchar_t* path) {
    const DirectoryResult result = CreateDirectoryAt(path);
    // Only these two outcomes return; InTheWay and Failed both end the process.
    if (result == DirectoryResult::Created || result == DirectoryResult::AlreadyThere) return;
    ReportFailureAndExit(TempString(DirectoryFailureFormat(), path).Text());
}
