#include "installer/extraction.h"

#include <string>
#include <utility>
#include <vector>

#include "installer/directories.h"
#include "installer/extract_folder.h"
#include "installer/failure_report.h"
#include "installer/folder_preview.h"
#include "installer/held_directory.h"
#include "installer/payload_table.h"
#include "installer/resource_loader.h"
#include "installer/temp_string.h"
#include "installer/write_file.h"

namespace {

using Znapi::FileHandle;

// The chosen folder and the tree's directories, each held open from when it
// is made or found until the files are written, so that the files go into
// these very directories: whatever takes one's name meanwhile is never
// followed. A tree directory that something else stands in place of has no
// handle, and neither has any directory below it: nothing is created or
// written there.
class HeldTree {
public:
    explicit HeldTree(FileHandle folder) { m_directories.push_back({L"", std::move(folder)}); }

    // `entry` as kInstallDirs writes it, with its trailing backslash.
    void Add(const wchar_t* entry, FileHandle held) {
        m_directories.push_back({entry, std::move(held)});
    }

    // The handle of the tree directory `entry` (with its trailing backslash;
    // empty for the folder), or null when it has none.
    HANDLE Find(const std::wstring& entry) const {
        for (const Directory& directory : m_directories) {
            if (directory.entry == entry) return directory.handle.Get();
        }
        return nullptr;
    }

private:
    struct Directory {
        std::wstring entry;
        FileHandle handle;
    };
    std::vector<Directory> m_directories;
};

// Splits a kInstallDirs entry into its parent entry (empty for the tree's
// top) and its last name.
std::wstring ParentEntry(const std::wstring& entry, std::wstring* name) {
    const std::wstring directory = entry.substr(0, entry.size() - 1);
    const size_t slash = directory.find_last_of(L'\\');
    *name = slash == std::wstring::npos ? directory : directory.substr(slash + 1);
    return slash == std::wstring::npos ? std::wstring() : directory.substr(0, slash + 1);
}

// Creates the tree's directories, each in its held parent. A file or a link
// standing where a directory belongs is recorded, the directories below it
// are left out, and the extraction goes on; any other failure ends it at
// once.
void CreateInstallDirs(const std::wstring& folder, HeldTree& tree,
                       std::vector<std::wstring>& failures) {
    for (const wchar_t* entry : kInstallDirs) {
        std::wstring name;
        const HANDLE parent = tree.Find(ParentEntry(entry, &name));
        if (parent == nullptr) continue;  // its blocked parent is reported
        TempString path(L"%ls\\%ls", folder.c_str(), entry);
        FileHandle held;
        // A path too long for its text names no directory.
        const DirectoryResult result = path.Text()[0] == L'\0'
                                           ? DirectoryResult::Failed
                                           : CreateDirectoryIn(parent, name.c_str(), &held);
        if (result == DirectoryResult::Failed) {
            ReportFailureAndExit(TempString(DirectoryFailureFormat(), path.Text()).Text());
        }
        if (held.IsValid()) {
            tree.Add(entry, std::move(held));
        } else {
            failures.push_back(TempString(DirectoryFailureFormat(), path.Text()).Text());
        }
    }
}

bool WritePayloadFile(HANDLE directory, const wchar_t* path, const PayloadEntry& entry) {
    // Loaded before the file is opened, so a missing resource leaves no
    // empty file behind.
    const ResourceBytes payload = LoadFileResource(entry.resourceId, entry.scrambled);
    // A path too long for its text names no file.
    if (path[0] == L'\0') return false;
    return WriteWholeFileIn(directory, entry.fileName, payload.data.get(),
                            static_cast<size_t>(payload.size));
}

[[noreturn]] void ReportFailures(const std::vector<std::wstring>& failures) {
    std::wstring text;
    for (const std::wstring& line : failures) {
        if (!text.empty()) text += L'\n';
        text += line;
    }
    ReportFailureAndExit(text.c_str());
}

}  // namespace

void ExtractPayload() {
    const std::wstring folder = NormaliseFolder(g_extractFolder);
    CreateDirectoryOrExit(folder.c_str());
    // The folder as the tree's paths name it, the chosen one followed.
    FileHandle held = OpenHeldDirectory((folder + L"\\").c_str());
    if (!held.IsValid()) {
        ReportFailureAndExit(TempString(DirectoryFailureFormat(), folder.c_str()).Text());
    }

    HeldTree tree(std::move(held));
    std::vector<std::wstring> failures;
    CreateInstallDirs(folder, tree, failures);

    for (const PayloadEntry& entry : kPayloadFiles) {
        TempString path(L"%ls\\%ls\\%ls", folder.c_str(), entry.subDir, entry.fileName);
        const HANDLE directory = tree.Find(std::wstring(entry.subDir) + L"\\");
        if (directory == nullptr || !WritePayloadFile(directory, path.Text(), entry)) {
            failures.push_back(TempString(L"Failed to write file \"%ls\"", path.Text()).Text());
        }
    }
    if (!failures.empty()) ReportFailures(failures);
}
