// CDialogEx: a modal dialog run from a dialog template of the program.
//
// DoModal creates the dialog and runs it until EndDialog. The object is bound
// to the dialog window from WM_INITDIALOG on, so the message maps of the
// derived classes see every message after that. IDOK and IDCANCEL commands
// (the buttons, Enter on the default button, Esc) end the dialog through
// OnOK and OnCancel unless a derived map handles them first.
#pragma once

#include "installer/framework/data_exchange.h"
#include "installer/framework/wnd.h"

class CDialogEx : public CWnd {
public:
    // `parent` becomes the dialog's owner; without one the dialog has none.
    explicit CDialogEx(UINT templateId, CWnd* parent = nullptr);

    // The value given to EndDialog, or -1 when the dialog cannot be created.
    INT_PTR DoModal();
    void EndDialog(int result) const;

    // Runs DoDataExchange: FALSE binds members to controls, TRUE reads them back.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

protected:
    // Binds the controls (DoDataExchange) and sends them the template's
    // initialisation data. Returns TRUE: the system sets the initial focus.
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* exchange);
    virtual void OnOK();       // ends the dialog with IDOK
    virtual void OnCancel();   // ends the dialog with IDCANCEL
    void OnPaint();            // the dialog's own painting

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    UINT m_templateId;
    CWnd* m_parent;
};
