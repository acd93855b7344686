/*
 * Records the most recently built shell manager and runs the shell's folder picker.
 * BrowseForFolder hands the starting folder to SelectInitialFolder through the picker's lParam;
 * the callback selects that folder once the picker reports it is initialised. The picked item list
 * is then turned into a file-system path.
 */
#include "installer/framework/shell_manager.h"

#include <shlobj.h>

namespace {

CShellManager* g_shellManager = nullptr;

// Opens the picker at the folder the caller had.
int CALLBACK SelectInitialFolder(HWND picker, UINT message, LPARAM, LPARAM initialFolder) {
    const auto* folder = reinterpret_cast<const wchar_t*>(initialFolder);
    if (message == BFFM_INITIALIZED && folder != nullptr && folder[0] != L'\0') {
        SendMessageW(picker, BFFM_SETSELECTIONW, TRUE, initialFolder);
    }
    return 0;
}

}  // namespace

CShellManager::CShellManager() { g_shellManager = this; }

CShellManager::~CShellManager() {
    // The pointer is cleared only while it still names this object, so a manager built later stays
    // current.
    if (g_shellManager == this) g_shellManager = nullptr;
}

CShellManager* CShellManager::Current() { return g_shellManager; }

BOOL CShellManager::BrowseForFolder(std::wstring& folder, HWND owner, const wchar_t* initialFolder,
                                    const wchar_t* title, UINT flags) const {
    wchar_t displayName[MAX_PATH] = L"";
    BROWSEINFOW browse = {};
    browse.hwndOwner = owner;
    browse.pszDisplayName = displayName;
    browse.lpszTitle = title;
    browse.ulFlags = flags;
    browse.lpfn = &SelectInitialFolder;
    browse.lParam = reinterpret_cast<LPARAM>(initialFolder);

    PIDLIST_ABSOLUTE picked = SHBrowseForFolderW(&browse);
    if (picked == nullptr) return FALSE;
    wchar_t path[MAX_PATH] = L"";
    const BOOL hasPath = SHGetPathFromIDListW(picked, path);
    // The item list is freed whether or not a path came from it.
    CoTaskMemFree(picked);
    if (!hasPath) return FALSE;
    folder = path;
    return TRUE;
}
