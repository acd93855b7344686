#include "installer/extraction.h"

#include <string>
#include <vector>

#include "installer/directories.h"
#include "installer/extract_folder.h"
#include "installer/failure_report.h"
#include "installer/folder_preview.h"
#include "installer/payload_table.h"
#include "installer/resource_loader.h"
#include "installer/temp_string.h"
#include "installer/write_file.h"

namespace {

// The tree's directories that something else stands in place of. Nothing is
// created or written in them or below them.
class BlockedDirectories {
public:
    // `entry` as kInstallDirs writes it, with its trailing backslash.
    void Add(const wchar_t* entry) { m_entries.emplace_back(entry); }

    // True when the tree directory `relative` (with or without its trailing
    // backslash) is a blocked one or lies below one.
    bool Cover(const std::wstring& relative) const {
        const std::wstring directory =
            relative.empty() || relative.back() != L'\\' ? relative + L'\\' : relative;
        for (const std::wstring& entry : m_entries) {
            if (directory.compare(0, entry.size(), entry) == 0) return true;
        }
        return false;
    }

private:
    std::vector<std::wstring> m_entries;
};

// Creates the tree's directories. A file or a link standing where a
// directory belongs is recorded, the directories below it are left out, and
// the extraction goes on; any other failure ends it at once.
void CreateInstallDirs(const std::wstring& folder, BlockedDirectories& blocked,
                       std::vector<std::wstring>& failures) {
    for (const wchar_t* entry : kInstallDirs) {
        if (blocked.Cover(entry)) continue;  // its blocked parent is reported
        TempString path(L"%ls\\%ls", folder.c_str(), entry);
        const DirectoryResult result = CreateDirectoryAt(path.Text());
        if (result == DirectoryResult::Failed) {
            ReportFailureAndExit(TempString(DirectoryFailureFormat(), path.Text()).Text());
        }
        // A link already there would take the files wherever it points.
        const bool usable = result == DirectoryResult::Created ||
                            (result == DirectoryResult::AlreadyThere && !IsReparsePoint(path.Text()));
        if (!usable) {
            blocked.Add(entry);
            failures.push_back(TempString(DirectoryFailureFormat(), path.Text()).Text());
        }
    }
}

bool WritePayloadFile(const wchar_t* path, const PayloadEntry& entry) {
    // Loaded before the file is opened, so a missing resource leaves no
    // empty file behind.
    const ResourceBytes payload = LoadFileResource(entry.resourceId, entry.scrambled);
    return WriteWholeFile(path, payload.data.get(), static_cast<size_t>(payload.size));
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

    BlockedDirectories blocked;
    std::vector<std::wstring> failures;
    CreateInstallDirs(folder, blocked, failures);

    for (const PayloadEntry& entry : kPayloadFiles) {
        TempString path(L"%ls\\%ls\\%ls", folder.c_str(), entry.subDir, entry.fileName);
        if (blocked.Cover(entry.subDir) || !WritePayloadFile(path.Text(), entry)) {
            failures.push_back(TempString(L"Failed to write file \"%ls\"", path.Text()).Text());
        }
    }
    if (!failures.empty()) ReportFailures(failures);
}
