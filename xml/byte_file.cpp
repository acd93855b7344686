/*
 * Wraps a Win32 file handle for whole-buffer reads and writes in three modes. Read and Append open
 * the path directly, while Replace opens nothing at the target and instead creates a new, uniquely
 * named file in the target's folder. Close flushes that file, closes it and renames it over the
 * target, deleting it if any step failed. The destructor abandons a file that is still open,
 * deleting an unrenamed temporary, so a replacement survives only through Close. Each failure is
 * reported through the thread's last error.
 */
#include "xml/byte_file.h"

#include <cwchar>

#include "platform/win32.h"

namespace Znapi {
namespace {

// Caps each ReadFile or WriteFile request, because a size_t count may exceed what a DWORD holds. A
// count of 3·2^30 bytes goes as three requests of 2^30 bytes each.
constexpr DWORD kLargestTransfer = 1u << 30;

HANDLE AsHandle(void* handle) {
    return static_cast<HANDLE>(handle);
}

// The folder part of `path` as it stands before the name ("C:\",
// "\\?\C:\x\", "C:"), empty for a name in the current folder.
std::wstring FolderPartOf(const std::wstring& path) {
    // "C:\x\a.xml" gives "C:\x\" and "C:a.xml" gives "C:", so the temporary stays on the same
    // drive and folder that the target names. A bare "a.xml" gives an empty folder, which is the
    // current one.
    const size_t slash = path.find_last_of(L"\\/");
    if (slash != std::wstring::npos) return path.substr(0, slash + 1);
    return path.size() >= 2 && path[1] == L':' ? path.substr(0, 2) : std::wstring();
}

// Creates a new file for the replacement of `target` in the target's own
// folder, so that it can take the target's name by a rename. The name is made
// as long as that folder needs, for any path the target may have: "\\?\"
// paths beyond MAX_PATH among them.
HANDLE CreateTemporaryBeside(const std::wstring& target, std::wstring* temporary) {
    // Bounds the loop, so a folder full of earlier leftovers cannot make the search run forever.
    constexpr int kAttempts = 100;
    static volatile LONG counter = 0;
    const std::wstring folder = FolderPartOf(target);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        wchar_t name[40];
        // The name joins the process id and a counter, both in hex. The counter is shared by every
        // thread and bumped atomically, so two calls in one process never build the same name. At
        // most 3+8+1+8+4 characters plus a NUL are needed, which fits in 40.
        swprintf(name, 40, L"xml%lx-%lx.tmp", GetCurrentProcessId(),
                 static_cast<unsigned long>(InterlockedIncrement(&counter)));
        *temporary = folder + name;
        // CREATE_NEW fails instead of truncating a file that already has the name, and share mode
        // 0 keeps any other opener out while the replacement is written.
        const HANDLE handle = CreateFileW(temporary->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) return handle;
        // A name left by an earlier run is passed over; anything else ends it.
        if (GetLastError() != ERROR_FILE_EXISTS) break;
    }
    // Leaves no temporary name behind on failure, so Close and Abandon see no replacement to
    // rename or delete.
    temporary->clear();
    return INVALID_HANDLE_VALUE;
}

}  // namespace

ByteFile::~ByteFile() {
    // Abandon rather than Close, so destruction never renames a replacement that may be
    // incomplete.
    if (m_handle) Abandon();
}

bool ByteFile::Open(const wchar_t* path, Mode mode) {
    // Refuses to reopen an object whose handle is still set, and refuses a null or empty path.
    if (m_handle || !path || !*path) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    HANDLE handle;
    if (mode == Mode::Read) {
        handle = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                             nullptr);
    } else if (mode == Mode::Append) {
        // With only FILE_APPEND_DATA, every write lands at the end of the file. OPEN_ALWAYS
        // creates the file when it is missing.
        handle = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                             nullptr);
    } else {
        // The target is only remembered here and not opened, so it stays as it was until Close
        // renames the temporary over it.
        m_target = path;
        handle = CreateTemporaryBeside(m_target, &m_temporary);
    }
    // The last error is left as the failing CreateFileW call set it, including after the last of
    // the temporary-name attempts.
    if (handle == INVALID_HANDLE_VALUE) return false;
    m_handle = handle;
    return true;
}

bool ByteFile::Size(int64_t* size) const {
    LARGE_INTEGER value;
    if (!GetFileSizeEx(AsHandle(m_handle), &value)) return false;
    *size = value.QuadPart;
    return true;
}

bool ByteFile::Seek(int64_t position) {
    LARGE_INTEGER target;
    target.QuadPart = position;
    // The position counts from the start of the file; nullptr means the new position is not
    // returned.
    return SetFilePointerEx(AsHandle(m_handle), target, nullptr, FILE_BEGIN) != 0;
}

bool ByteFile::Read(void* data, size_t count) {
    unsigned char* bytes = static_cast<unsigned char*>(data);
    while (count > 0) {
        const DWORD chunk = count > kLargestTransfer ? kLargestTransfer : static_cast<DWORD>(count);
        DWORD done = 0;
        // ReadFile may deliver fewer bytes than asked for, so the loop goes on from where the last
        // read stopped.
        if (!ReadFile(AsHandle(m_handle), bytes, chunk, &done, nullptr)) return false;
        // A successful read of zero bytes means the end of the file. Bytes already read stay in
        // `data`, and the file position has moved past them.
        if (done == 0) {
            SetLastError(ERROR_HANDLE_EOF);
            return false;
        }
        bytes += done;
        count -= done;
    }
    return true;
}

bool ByteFile::Write(const void* data, size_t count) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    while (count > 0) {
        const DWORD chunk = count > kLargestTransfer ? kLargestTransfer : static_cast<DWORD>(count);
        DWORD done = 0;
        if (!WriteFile(AsHandle(m_handle), bytes, chunk, &done, nullptr)) return false;
        // A zero-byte write is reported as a failure so that the loop cannot spin forever.
        if (done == 0) {
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        bytes += done;
        count -= done;
    }
    return true;
}

bool ByteFile::Close() {
    // Closing an unopened or already closed file succeeds and does nothing.
    if (!m_handle) return true;
    HANDLE handle = AsHandle(m_handle);
    // The handle is cleared before anything can fail, so neither a second Close nor the destructor
    // touches it again.
    m_handle = nullptr;
    // Only Replace mode has a temporary name.
    const bool writing = !m_temporary.empty();
    // The flush puts the new contents on disk before the rename makes them the target.
    bool ok = !writing || FlushFileBuffers(handle) != 0;
    // The error is captured at once because the calls that follow overwrite it; the first failure
    // is the one reported.
    DWORD error = ok ? 0 : GetLastError();
    if (!CloseHandle(handle) && ok) {
        ok = false;
        error = GetLastError();
    }
    if (writing) {
        // The rename runs only when flush and close both succeeded. MOVEFILE_REPLACE_EXISTING lets
        // it take the name of an existing target.
        if (ok && !MoveFileExW(m_temporary.c_str(), m_target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
            ok = false;
            error = GetLastError();
        }
        // After any failure, the partial file is deleted and the target is left untouched. A
        // failed delete is ignored, and the saved error is restored below.
        if (!ok) DeleteFileW(m_temporary.c_str());
        m_temporary.clear();
    }
    if (!ok) SetLastError(error);
    return ok;
}

// Closes and deletes without flushing or renaming, ignoring every error; the destructor reaches it
// only for a file still open.
void ByteFile::Abandon() {
    CloseHandle(AsHandle(m_handle));
    m_handle = nullptr;
    if (!m_temporary.empty()) {
        DeleteFileW(m_temporary.c_str());
        m_temporary.clear();
    }
}

}  // namespace Znapi
