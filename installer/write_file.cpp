#include "installer/write_file.h"

#include <string>

#include "platform/scoped_handle.h"
#include "platform/win32.h"

namespace {

using Znapi::FileHandle;

constexpr DWORD kLargestWrite = 1u << 30;
constexpr DWORD kFileAccess = GENERIC_WRITE | FILE_READ_ATTRIBUTES;
constexpr DWORD kWithoutFollowing = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opens what stands at `path` itself, not what a link there points to: an
// existing file as it is, else a new one. Creating only where nothing stands
// also refuses a link that points nowhere.
FileHandle OpenWithoutFollowing(const wchar_t* path) {
    FileHandle file(
        CreateFileW(path, kFileAccess, 0, nullptr, OPEN_EXISTING, kWithoutFollowing, nullptr));
    if (!file.IsValid() && GetLastError() == ERROR_FILE_NOT_FOUND) {
        file.Reset(
            CreateFileW(path, kFileAccess, 0, nullptr, CREATE_NEW, kWithoutFollowing, nullptr));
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
        path.resize(length);  // the room it needs, terminator included
    }
}

bool SameNameIgnoringCase(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// True when the open `file` is a plain file standing at `path` itself and
// nowhere else. A reparse point opened as itself shows in its attributes; a
// file with more than one link has another name, maybe outside the tree,
// whose contents would change too. Some systems follow
// a link to a file even when asked not to; the file reached must then still be
// its folder's own entry of that name. Where the system cannot name the final
// paths, the attributes decide.
bool IsPlainFileAt(HANDLE file, const std::wstring& path) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file, &info)) return false;
    if (info.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) {
        return false;
    }
    if (info.nNumberOfLinks != 1) return false;
    std::wstring name;
    const FileHandle folder(CreateFileW(FolderOf(path, &name).c_str(), FILE_READ_ATTRIBUTES,
                                        kShareAll, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    const std::wstring reached = FinalPathOf(file);
    std::wstring expected = folder.IsValid() ? FinalPathOf(folder.Get()) : std::wstring();
    if (reached.empty() || expected.empty()) return true;
    if (expected.back() != L'\\') expected += L'\\';
    return SameNameIgnoringCase(reached, expected + name);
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

}  // namespace

bool WriteWholeFile(const wchar_t* path, const unsigned char* data, size_t size) {
    FileHandle file = OpenWithoutFollowing(path);
    if (!file.IsValid()) return false;
    // Refused as found: nothing is emptied, written or removed through it.
    if (!IsPlainFileAt(file.Get(), path)) return false;

    // Each write's own result tells of a full disk; nothing is buffered in
    // between that could fail unseen later.
    const bool written = SetEndOfFile(file.Get()) && WriteAll(file.Get(), data, size);
    file.Reset();
    if (!written) DeleteFileW(path);
    return written;
}
