#include "installer/folder_preview.h"

#include <string_view>

#include "installer/extract_folder.h"
#include "installer/payload_table.h"
#include "installer/temp_string.h"

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// True when `text` ends with `suffix` standing as a whole path component:
// right after a separator, so that "MYRIZEDUZ" does not end with "RIZEDUZ".
bool EndsWithComponent(const std::wstring& text, std::wstring_view suffix) {
    if (text.size() <= suffix.size()) return false;
    const size_t start = text.size() - suffix.size();
    return IsSeparator(text[start - 1]) && text.compare(start, suffix.size(), suffix) == 0;
}

}  // namespace

std::wstring NormaliseFolder(const std::wstring& folder) {
    // Constant data: nothing to destroy at exit, where the agreement font must
    // be the first to go.
    constexpr std::wstring_view kTreeName = L"RIZEDUZ";
    constexpr std::wstring_view kTreeDir = L"RIZEDUZ\\";

    std::wstring result = folder;
    if (EndsWithComponent(result, kTreeName)) {
        result.resize(result.size() - kTreeName.size());
    } else if (EndsWithComponent(result, kTreeDir)) {
        result.resize(result.size() - kTreeDir.size());
    }
    if (!result.empty() && result.back() == L'\\') {
        result.pop_back();
    }
    return result;
}

std::wstring BuildDirectoryPreview() {
    if (g_extractFolder.empty()) return std::wstring();

    const std::wstring folder = NormaliseFolder(g_extractFolder);
    std::wstring preview = L"The following directories will be created:\n";
    // The tree root itself (entry 1) is not listed.
    for (size_t i = 1; i < kInstallDirCount; ++i) {
        preview += TempString(L"%ls\\%ls\n", folder.c_str(), kInstallDirs[i]).Text();
    }
    return preview;
}
