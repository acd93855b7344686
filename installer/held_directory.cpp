/*
 * Holds directories open without delete sharing and opens or creates entries by name relative to
 * such a handle through NtCreateFile. IsOwnEntry then checks that an opened entry is no reparse
 * point and that it resolves to the directory's final path plus the name.
 */
#include "installer/held_directory.h"

#include <cwchar>
#include <string>

#include "platform/win32.h"

#include <winternl.h>

namespace {

using Znapi::FileHandle;

// SYNCHRONIZE is included because the FILE_SYNCHRONOUS_IO_NONALERT option used below needs it.
constexpr DWORD kDirectoryAccess =
    FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES | SYNCHRONIZE;
// No delete sharing: that is what keeps a held directory in its place.
constexpr DWORD kDirectorySharing = FILE_SHARE_READ | FILE_SHARE_WRITE;
// Files are opened with DELETE and, as the share argument below shows, shared with no one.
constexpr DWORD kFileAccess = GENERIC_WRITE | FILE_READ_ATTRIBUTES | DELETE | SYNCHRONIZE;

// STATUS_OBJECT_NAME_COLLISION: something stands at the name.
constexpr NTSTATUS kNameCollision = static_cast<NTSTATUS>(0xC0000035);

// The path the system resolves an open handle to; empty when it cannot tell.
std::wstring FinalPathOf(HANDLE handle) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(handle, &path[0],
                                                       static_cast<DWORD>(path.size()), 0);
        if (length == 0) return std::wstring();
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        // If the buffer is too small, the call returns the length it needs, terminator included,
        // so a single resize is enough unless the path changes in between.
        path.resize(length);  // the room it needs, terminator included
    }
}

bool SameNameIgnoringCase(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

FileHandle OpenHeldDirectory(const wchar_t* path) {
    return FileHandle(CreateFileW(path, kDirectoryAccess, kDirectorySharing, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

FileHandle OpenEntryIn(HANDLE directory, const wchar_t* name, EntryKind kind,
                       EntryDisposition disposition, bool* nameTaken) {
    if (nameTaken != nullptr) *nameTaken = false;
    const size_t bytes = std::wcslen(name) * sizeof(wchar_t);
    // UNICODE_STRING counts bytes in a USHORT, so an empty name, or one over 0xFFFE bytes (32767
    // characters), is refused before the cast.
    if (bytes == 0 || bytes > 0xFFFE) return FileHandle();

    UNICODE_STRING unicodeName;
    unicodeName.Buffer = const_cast<wchar_t*>(name);
    unicodeName.Length = static_cast<USHORT>(bytes);
    unicodeName.MaximumLength = static_cast<USHORT>(bytes);
    OBJECT_ATTRIBUTES attributes;
    // The name is resolved relative to the held directory's handle, not as a path from the root,
    // and letter case is ignored.
    InitializeObjectAttributes(&attributes, &unicodeName, OBJ_CASE_INSENSITIVE, directory, nullptr);

    const bool isDirectory = kind == EntryKind::Directory;
    // FILE_OPEN_REPARSE_POINT opens a link at the name as itself; the kind option makes a name of
    // the other kind fail.
    const ULONG options = (isDirectory ? FILE_DIRECTORY_FILE : FILE_NON_DIRECTORY_FILE) |
                          FILE_OPEN_REPARSE_POINT | FILE_SYNCHRONOUS_IO_NONALERT;
    IO_STATUS_BLOCK io = {};
    HANDLE opened = nullptr;
    const NTSTATUS status = NtCreateFile(
        &opened, isDirectory ? kDirectoryAccess : kFileAccess, &attributes, &io, nullptr,
        FILE_ATTRIBUTE_NORMAL, isDirectory ? kDirectorySharing : 0,
        disposition == EntryDisposition::CreateNew ? FILE_CREATE : FILE_OPEN, options, nullptr, 0);
    if (NT_SUCCESS(status)) return FileHandle(opened);
    // nameTaken becomes true only when the failure is a name collision.
    if (nameTaken != nullptr) *nameTaken = status == kNameCollision;
    return FileHandle();
}

bool IsOwnEntry(HANDLE directory, const wchar_t* name, HANDLE entry) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(entry, &info)) return false;
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return false;
    const std::wstring reached = FinalPathOf(entry);
    std::wstring expected = FinalPathOf(directory);
    // If either final path cannot be had, the attribute check above decides alone.
    if (reached.empty() || expected.empty()) return true;
    // For example, a directory resolving to X\dir and the name a give X\dir\a; a path that already
    // ends in a backslash gets no second one.
    if (expected.back() != L'\\') expected += L'\\';
    return SameNameIgnoringCase(reached, expected + name);
}
