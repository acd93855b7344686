/*
 * Ties BeginPaint to construction and EndPaint to destruction for one window.
 */
#include "installer/framework/paint_dc.h"

#include "installer/framework/wnd.h"

CPaintDC::CPaintDC(CWnd* window)
    : m_window(window->GetSafeHwnd()), m_hDC(BeginPaint(m_window, &m_paint)) {}

CPaintDC::~CPaintDC() { EndPaint(m_window, &m_paint); }
