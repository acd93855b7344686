/*
 * Runs a modal dialog from a template. The object pointer travels to DialogProc through the
 * parameter of DialogBoxParamW, and the window is bound to the object at WM_INITDIALOG. From then
 * on, messages reach WindowProc, which tries the dialog's message maps first, then the
 * application's map for commands that come from no control, then the default handling.
 */
#include "installer/framework/dialog.h"

#include "installer/framework/dialog_init_data.h"
#include "installer/framework/win_app.h"

CDialogEx::CDialogEx(UINT templateId, CWnd* parent)
    : m_templateId(templateId), m_parent(parent) {}

BEGIN_MESSAGE_MAP(CDialogEx, CWnd)
    ON_COMMAND(IDOK, &CDialogEx::OnOK)
    ON_COMMAND(IDCANCEL, &CDialogEx::OnCancel)
END_MESSAGE_MAP()

INT_PTR CDialogEx::DoModal() {
    HWND owner = m_parent != nullptr ? m_parent->GetSafeHwnd() : nullptr;
    // Returns the value passed to EndDialog, including -1 when DialogProc cannot bind the window.
    return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(m_templateId), owner,
                           &CDialogEx::DialogProc, reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK CDialogEx::DialogProc(HWND window, UINT message, WPARAM, LPARAM lParam) {
    // Everything after WM_INITDIALOG reaches the object through its binding;
    // what it leaves to Default() arrives here and gets the standard handling.
    if (message != WM_INITDIALOG) return FALSE;
    CDialogEx* dialog = reinterpret_cast<CDialogEx*>(lParam);
    // If the window cannot be bound, the dialog ends at once with -1, so DoModal returns -1.
    if (!dialog->SubclassWindow(window)) {
        ::EndDialog(window, -1);
        return FALSE;
    }
    // Its return value tells the system whether to set the initial focus.
    return dialog->OnInitDialog();
}

void CDialogEx::EndDialog(int result) const { ::EndDialog(m_hWnd, result); }

BOOL CDialogEx::UpdateData(BOOL saveAndValidate) {
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return TRUE;
}

BOOL CDialogEx::OnInitDialog() {
    // The controls are bound first, so their subclassed handlers are the ones that receive the
    // init records.
    UpdateData(FALSE);
    SendDialogInitData(m_hWnd, GetModuleHandleW(nullptr), m_templateId);
    return TRUE;
}

void CDialogEx::DoDataExchange(CDataExchange*) {}

void CDialogEx::OnOK() { EndDialog(IDOK); }

void CDialogEx::OnCancel() { EndDialog(IDCANCEL); }

void CDialogEx::OnPaint() { Default(); }

LRESULT CDialogEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (DispatchToMessageMap(message, wParam, lParam, &result)) return result;
    // Commands the dialog leaves alone (not control notifications) are the
    // application's, such as help.
    CWinApp* app = AfxGetApp();
    // lParam is zero for menu and accelerator commands and non-zero for notifications from a
    // control, so only the former go to the application.
    if (message == WM_COMMAND && lParam == 0 && app != nullptr &&
        app->DispatchToMessageMap(message, wParam, lParam, &result)) {
        return result;
    }
    return Default();
}
