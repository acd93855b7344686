// Scratch folders and file helpers for tests.
#pragma once

#include <string>
#include <vector>

namespace zntest {

// A new empty folder under the system's temporary folder, removed with all
// its contents when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::wstring& Path() const { return m_path; }
    // Path() + L"\\" + relative
    std::wstring operator/(const std::wstring& relative) const;

private:
    std::wstring m_path;
};

void RemoveTree(const std::wstring& path);

bool ReadWholeFile(const std::wstring& path, std::vector<unsigned char>* bytes);
bool WriteWholeFileForTest(const std::wstring& path, const std::vector<unsigned char>& bytes);
bool FileExists(const std::wstring& path);
bool DirectoryExists(const std::wstring& path);

// Every file under `root`, as paths relative to it, sorted.
std::vector<std::wstring> ListFilesRecursively(const std::wstring& root);

// A host path given to the build (such as /work/x) as Wine sees it (Z:\work\x).
std::wstring HostPathToWindows(const char* hostPath);

std::string Narrow(const std::wstring& text);  // UTF-8, for messages

}  // namespace zntest
