/*
 * Creates scratch folders named after the process and a counter, and deletes folders depth first.
 * It also provides small whole-file and path helpers for tests. File contents go through stdio in
 * binary mode, and folder walks use the Win32 find functions, skipping the "." and ".." entries.
 */
#include "tests/support/temp_dir.h"

#include <algorithm>
#include <cstdio>

#include "platform/win32.h"

namespace zntest {

TempDir::TempDir() {
    static LONG counter = 0;
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    // Any failed creation, such as an existing folder of the same name, retries with the next
    // counter value; the counter is incremented atomically, so two threads never build the same
    // name.
    for (;;) {
        wchar_t name[64];
        swprintf(name, 64, L"zn-%lu-%ld", GetCurrentProcessId(), InterlockedIncrement(&counter));
        m_path = std::wstring(base) + name;
        if (CreateDirectoryW(m_path.c_str(), nullptr)) break;
    }
}

TempDir::~TempDir() { RemoveTree(m_path); }

std::wstring TempDir::operator/(const std::wstring& relative) const {
    return m_path + L"\\" + relative;
}

void RemoveTree(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return;
    // Clearing the attributes first lets read-only files and folders be deleted; failures of the
    // deletes are not reported.
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        DeleteFileW(path.c_str());
        return;
    }
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((path + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name != L"." && name != L"..") RemoveTree(path + L"\\" + name);
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(path.c_str());
}

bool ReadWholeFile(const std::wstring& path, std::vector<unsigned char>* bytes) {
    // The vector is cleared first, so a failed open leaves it empty; a read error may leave part
    // of the file in it.
    bytes->clear();
    FILE* file = _wfopen(path.c_str(), L"rb");
    if (file == nullptr) return false;
    unsigned char buffer[65536];
    size_t count;
    while ((count = fread(buffer, 1, sizeof(buffer), file)) > 0) {
        bytes->insert(bytes->end(), buffer, buffer + count);
    }
    const bool ok = !ferror(file);
    fclose(file);
    return ok;
}

bool WriteWholeFileForTest(const std::wstring& path, const std::vector<unsigned char>& bytes) {
    FILE* file = _wfopen(path.c_str(), L"wb");
    if (file == nullptr) return false;
    const bool written = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // A failed flush on closing also counts as a failed write; an empty vector writes an empty
    // file.
    return fclose(file) == 0 && written;
}

bool FileExists(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool DirectoryExists(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

namespace {

void CollectFiles(const std::wstring& root, const std::wstring& relative,
                  std::vector<std::wstring>* files) {
    const std::wstring folder = relative.empty() ? root : root + L"\\" + relative;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        // Paths are built relative to the root, so a file b in folder a under the root is listed
        // as a\b.
        const std::wstring path = relative.empty() ? name : relative + L"\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            CollectFiles(root, path, files);
        } else {
            files->push_back(path);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

}  // namespace

std::vector<std::wstring> ListFilesRecursively(const std::wstring& root) {
    std::vector<std::wstring> files;
    CollectFiles(root, L"", &files);
    // Sorted because the order the find functions return depends on the file system.
    std::sort(files.begin(), files.end());
    return files;
}

std::wstring HostPathToWindows(const char* hostPath) {
    std::wstring path = L"Z:";
    for (const char* c = hostPath; *c != '\0'; ++c) {
        // Each byte becomes one wide character of the same value, so /work/x gives Z:\work\x.
        path += *c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(*c));
    }
    return path;
}

std::string Narrow(const std::wstring& text) {
    // An empty string returns early because WideCharToMultiByte treats a zero length as an error;
    // the first call only measures the UTF-8 size.
    if (text.empty()) return std::string();
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string result(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &result[0], size,
                        nullptr, nullptr);
    return result;
}

}  // namespace zntest
