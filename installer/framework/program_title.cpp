/*
 * Derives the title from the executable's full path by keeping what follows the last backslash,
 * slash or colon and dropping the last extension.
 */
#include "installer/framework/program_title.h"

#include "platform/win32.h"

namespace {

std::wstring ProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
        // If the path cannot be read, the title comes out empty.
        if (length == 0) return std::wstring();
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        // A returned length equal to the buffer size means the path was cut short, so the buffer
        // doubles and the call repeats.
        path.resize(path.size() * 2);   // the name was cut short
    }
}

}  // namespace

std::wstring ProgramTitle() {
    const std::wstring path = ProgramPath();
    const size_t nameStart = path.find_last_of(L"\\/:");
    std::wstring name = path.substr(nameStart == std::wstring::npos ? 0 : nameStart + 1);
    const size_t dot = name.find_last_of(L'.');
    // The check dot > 0 keeps a name that begins with its only dot whole, so ".setup" stays as it
    // is, while "setup.exe" becomes "setup".
    if (dot != std::wstring::npos && dot > 0) name.resize(dot);
    return name;
}
