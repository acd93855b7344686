// CWinApp: the application object. A program defines exactly one, as a
// static object of a class derived from CWinApp; the framework's WinMain
// initialises it and calls InitInstance, which does the program's work.
// There is no message loop after InitInstance: the program's windows are
// modal dialogs that run their own.
#pragma once

#include <string>

#include "installer/framework/cmd_target.h"

class CWnd;

// The help command.
constexpr UINT ID_HELP = 0xE146;

class CWinApp : public CCmdTarget {
public:
    // The title is the executable's file name without its extension.
    CWinApp();
    ~CWinApp() override;

    // Runs the program. The result tells whether a message loop should
    // follow; the framework runs none, so it only ends the program.
    virtual BOOL InitInstance();

    const wchar_t* GetTitle() const { return m_title.c_str(); }

    // The program's main window, if any. Nothing reads it once the program
    // has begun to end.
    CWnd* m_pMainWnd = nullptr;

    // The help command. No help file ships with the program, so there is
    // nothing to show.
    void OnHelp();

    DECLARE_MESSAGE_MAP()

private:
    std::wstring m_title;
};

// The application object, or null before it is built or after it is gone.
CWinApp* AfxGetApp();
