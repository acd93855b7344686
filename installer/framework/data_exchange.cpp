/*
 * Binds a dialog control to its member once; a member already holding a window is skipped.
 */
#include "installer/framework/data_exchange.h"

#include "installer/framework/wnd.h"

void DDX_Control(CDataExchange* exchange, int id, CWnd& control) {
    if (control.GetSafeHwnd() != nullptr) return;
    control.SubclassWindow(GetDlgItem(exchange->m_pDlgWnd->GetSafeHwnd(), id));
}
