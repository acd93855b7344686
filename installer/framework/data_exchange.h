// Binding a dialog's controls to the C++ members that stand for them.
#pragma once

#include "platform/win32.h"

class CWnd;

// The record of one data exchange between a dialog and its members.
class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;   // TRUE: controls to members; FALSE: the other way
};

// Binds `control` to the dialog's control `id`, once: later exchanges leave
// the binding as it is. A missing control leaves `control` unbound.
void DDX_Control(CDataExchange* exchange, int id, CWnd& control);
