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

// Creates the tree's directories. A file standing where a directory belongs
// is recorded and the extraction goes on; any other failure ends it at once.
void CreateInstallDirs(const std::wstring& folder, std::vector<std::wstring>& failures) {
    for (const wchar_t* entry : kInstallDirs) {
        TempString path(L"%ls\\%ls", folder.c_str(), entry);
        switch (CreateDirectoryAt(path.Text())) {
            case DirectoryResult::Created:
            case DirectoryResult::AlreadyThere:
                break;
            case DirectoryResult::FileInTheWay:
                failures.push_back(TempString(DirectoryFailureFormat(), path.Text()).Text());
                break;
            case DirectoryResult::Failed:
                ReportFailureAndExit(TempString(DirectoryFailureFormat(), path.Text()).Text());
        }
    }
}

bool WritePayloadFile(const std::wstring& folder, const PayloadEntry& entry,
                      std::wstring* writtenPath) {
    TempString path(L"%ls\\%ls\\%ls", folder.c_str(), entry.subDir, entry.fileName);
    *writtenPath = path.Text();
    // Loaded before the file is opened, so a missing resource leaves no
    // empty file behind.
    const ResourceBytes payload = LoadFileResource(entry.resourceId, entry.scrambled);
    return WriteWholeFile(path.Text(), payload.data.get(), static_cast<size_t>(payload.size));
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

    std::vector<std::wstring> failures;
    CreateInstallDirs(folder, failures);

    for (const PayloadEntry& entry : kPayloadFiles) {
        std::wstring path;
        if (!WritePayloadFile(folder, entry, &path)) {
            failures.push_back(TempString(L"Failed to write file \"%ls\"", path.c_str()).Text());
        }
    }
    if (!failures.empty()) ReportFailures(failures);
}
