/*
 * Shows a message box whose caption and owner come from the application object when there is one.
 */
#include "installer/framework/message_box.h"

#include <string>

#include "installer/framework/program_title.h"
#include "installer/framework/win_app.h"
#include "installer/framework/wnd.h"

int AfxMessageBox(const wchar_t* text, UINT type) {
    CWinApp* app = AfxGetApp();
    const std::wstring caption = app != nullptr ? app->GetTitle() : ProgramTitle();
    // Without an application or a main window, the box has no owner.
    HWND owner = app != nullptr && app->m_pMainWnd != nullptr ? app->m_pMainWnd->GetSafeHwnd()
                                                               : nullptr;
    return MessageBoxW(owner, text, caption.c_str(), type);
}
