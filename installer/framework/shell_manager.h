// CShellManager: the program's access to the shell's folder picker. A program
// that shows browse fields creates one for as long as they may be used.
#pragma once

#include <string>

#include "platform/win32.h"

class CShellManager {
public:
    CShellManager();   // becomes the program's shell manager
    ~CShellManager();
    CShellManager(const CShellManager&) = delete;
    CShellManager& operator=(const CShellManager&) = delete;

    // The shell manager that exists, or null.
    static CShellManager* Current();

    // Shows the folder picker over `owner`, starting at `initialFolder` when
    // that names a folder, with `title` (may be null) and BIF_* `flags`.
    // Returns TRUE and sets `folder` when the user picks a folder that has a
    // file-system path; FALSE when the user cancels.
    BOOL BrowseForFolder(std::wstring& folder, HWND owner, const wchar_t* initialFolder,
                         const wchar_t* title, UINT flags) const;
};
