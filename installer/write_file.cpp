#include "installer/write_file.h"

#include <string>

#include "installer/held_directory.h"
#include "platform/scoped_handle.h"

namespace {

using Znapi::FileHandle;

constexpr DWORD kLargestWrite = 1u << 30;

// Opens what stands at `name` itself, not what a link there points to: an
// existing file as it is, else a new one. Creating only where nothing stands
// also refuses a link that points nowhere.
FileHandle OpenWithoutFollowing(HANDLE directory, const wchar_t* name) {
    FileHandle file =
        OpenEntryIn(directory, name, EntryKind::File, EntryDisposition::OpenExisting, nullptr);
    if (!file.IsValid()) {
        file = OpenEntryIn(directory, name, EntryKind::File, EntryDisposition::CreateNew, nullptr);
    }
    return file;
}

// Splits `path` into its folder (a root keeps its backslash: "C:\") and the
// last name.
std::wstring FolderOf(const std::wstring& path, std::wstring* name) {
    const size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) {
        *name = path;
        return L".";
    }
    *name = path.substr(slash + 1);
    const bool root = slash == 0 || (slash == 2 && path[1] == L':');
    return path.substr(0, root ? slash + 1 : slash);
}

// True when the open `file` is a plain file standing at `name` in
// `directory` itself and nowhere else: no reparse point, and no other name (a
// hard link, maybe outside the tree) whose contents would change too.
bool IsPlainFileIn(HANDLE directory, const wchar_t* name, HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file, &info)) return false;
    if (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) {
        return false;
    }
    return info.nNumberOfLinks == 1 && IsOwnEntry(directory, name, file);
}

bool WriteAll(HANDLE file, const unsigned char* data, size_t size) {
    while (size > 0) {
        const DWORD chunk = size > kLargestWrite ? kLargestWrite : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(file, data, chunk, &written, nullptr) || written == 0) return false;
        data += written;
        size -= written;
    }
    return true;
}

// Removes the open file when its handle is closed; through the handle, so
// that it is this file whatever its name leads to by then.
void RemoveWhenClosed(HANDLE file) {
    FILE_DISPOSITION_INFO disposition = {TRUE};
    SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

}  // namespace

bool WriteWholeFileIn(HANDLE directory, const wchar_t* name, const unsigned char* data,
                      size_t size) {
    const FileHandle file = OpenWithoutFollowing(directory, name);
    if (!file.IsValid()) return false;
    // Refused as found: nothing is emptied, written or removed through it.
    if (!IsPlainFileIn(directory, name, file.Get())) return false;

    // Each write's own result tells of a full disk; nothing is buffered in
    // between that could fail unseen later.
    const bool written = SetEndOfFile(file.Get()) && WriteAll(file.Get(), data, size);
    if (!written) RemoveWhenClosed(file.Get());
    return written;
}

bool WriteWholeFile(const wchar_t* path, const unsigned char* data, size_t size) {
    std::wstring name;
    const FileHandle folder = OpenHeldDirectory(FolderOf(path, &name).c_str());
    return folder.IsValid() && WriteWholeFileIn(folder.Get(), name.c_str(), data, size);
}
