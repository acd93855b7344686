#include "installer/failure_report.h"

#include <cstdlib>
#include <string>

#include "installer/win32.h"

const wchar_t* ApplicationTitle() {
    static const std::wstring title = [] {
        std::wstring path(MAX_PATH, L'\0');
        for (;;) {
            const DWORD length = GetModuleFileNameW(nullptr, &path[0],
                                                    static_cast<DWORD>(path.size()));
            if (length == 0) return std::wstring();
            if (length < path.size()) {
                path.resize(length);
                break;
            }
            path.resize(path.size() * 2);
        }
        const size_t nameStart = path.find_last_of(L"\\/:");
        std::wstring name = path.substr(nameStart == std::wstring::npos ? 0 : nameStart + 1);
        const size_t dot = name.find_last_of(L'.');
        if (dot != std::wstring::npos && dot > 0) name.resize(dot);
        return name;
    }();
    return title.c_str();
}

void ReportFailureAndExit(const wchar_t* text) {
    MessageBoxW(nullptr, text, ApplicationTitle(), MB_OK);
    std::exit(1);
}
