/*
 * Adds a browse button to an edit field, drawn in the field's non-client area, on a window class
 * copied from the standard edit control. The template's init data text chooses the mode, which
 * turns the button on (folder) or off. WM_NCCALCSIZE takes the button's width off the client
 * rectangle, WM_NCPAINT draws it, and hit testing turns clicks on it into non-client messages. A
 * press captures the mouse, moves switch the pressed look on and off, and a release over the
 * button opens the shell's folder browser and writes the chosen folder into the field.
 */
#include "installer/framework/edit_browse_ctrl.h"

#include <shlobj.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>

#include "installer/framework/dialog_init_data.h"
#include "installer/framework/shell_manager.h"

namespace {

// The mode value sits between these two tags inside the init data bytes.
const char kModeOpenTag[] = "<MFCEditBrowse_Mode>";
const char kModeCloseTag[] = "</MFCEditBrowse_Mode>";
constexpr int kModeNone = 0;
constexpr int kModeFolder = 2;

void RegisterEditBrowseClass() {
    // Registration runs once per process; a failed registration is remembered and never retried.
    static const bool registered = [] {
        // A copy of the edit control's class under the template's name.
        WNDCLASSEXW editClass = {};
        editClass.cbSize = sizeof(editClass);
        // Without the edit class's information there is nothing to copy, so the class stays
        // unregistered.
        if (!GetClassInfoExW(nullptr, L"Edit", &editClass)) return false;
        // The copy keeps Edit's window procedure and styles but belongs to this module under the
        // new name.
        editClass.hInstance = GetModuleHandleW(nullptr);
        editClass.lpszClassName = kEditBrowseClassName;
        return RegisterClassExW(&editClass) != 0;
    }();
    (void)registered;
}

// GET_X_LPARAM keeps negative coordinates, which occur on monitors to the left of or above the
// primary one.
POINT PointOf(LPARAM lParam) { return {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

}  // namespace

// Returns -1 when a tag is missing or when the value is empty, longer than four characters or not
// all digits; for example, "<MFCEditBrowse_Mode>2</MFCEditBrowse_Mode>" gives 2.
int ParseEditBrowseMode(const unsigned char* text, size_t size) {
    // Copied into a string of exactly size bytes, because the bytes carry no terminator.
    const std::string data(reinterpret_cast<const char*>(text), size);
    const size_t open = data.find(kModeOpenTag);
    if (open == std::string::npos) return -1;
    const size_t valueStart = open + std::strlen(kModeOpenTag);
    const size_t close = data.find(kModeCloseTag, valueStart);
    // At most four digits, so the mode stays at or below 9999 and cannot overflow.
    if (close == std::string::npos || close == valueStart || close - valueStart > 4) return -1;
    int mode = 0;
    for (size_t i = valueStart; i < close; ++i) {
        if (data[i] < '0' || data[i] > '9') return -1;
        mode = mode * 10 + (data[i] - '0');
    }
    return mode;
}

// Every construction makes sure the class is registered; only the first one does the work.
CMFCEditBrowseCtrl::CMFCEditBrowseCtrl() { RegisterEditBrowseClass(); }

BEGIN_MESSAGE_MAP(CMFCEditBrowseCtrl, CEdit)
    ON_MESSAGE(kControlInitMessage, &CMFCEditBrowseCtrl::OnControlInit)
    ON_MESSAGE(WM_NCCALCSIZE, &CMFCEditBrowseCtrl::OnNcCalcSize)
    ON_MESSAGE(WM_NCPAINT, &CMFCEditBrowseCtrl::OnNcPaint)
    ON_MESSAGE(WM_NCHITTEST, &CMFCEditBrowseCtrl::OnNcHitTest)
    ON_MESSAGE(WM_NCLBUTTONDOWN, &CMFCEditBrowseCtrl::OnNcLButtonDown)
    ON_MESSAGE(WM_MOUSEMOVE, &CMFCEditBrowseCtrl::OnMouseMove)
    ON_MESSAGE(WM_LBUTTONUP, &CMFCEditBrowseCtrl::OnLButtonUp)
    ON_MESSAGE(WM_CAPTURECHANGED, &CMFCEditBrowseCtrl::OnCaptureChanged)
END_MESSAGE_MAP()

void CMFCEditBrowseCtrl::EnableFolderBrowseButton(const wchar_t* title, UINT flags) {
    // A null title is remembered as none, so OnBrowse passes null rather than an empty string.
    m_hasBrowseTitle = title != nullptr;
    m_browseTitle = title != nullptr ? title : L"";
    m_browseFlags = flags;
    SetMode(Mode::Folder);
}

void CMFCEditBrowseCtrl::SetMode(Mode mode) {
    m_mode = mode;
    // The button lives in the non-client area: have it measured again.
    SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Modes other than folder and none, and text that does not parse (-1), leave the current mode as
// it is.
LRESULT CMFCEditBrowseCtrl::OnControlInit(WPARAM byteCount, LPARAM bytes) {
    const int mode = ParseEditBrowseMode(reinterpret_cast<const unsigned char*>(bytes), byteCount);
    if (mode == kModeFolder) {
        EnableFolderBrowseButton(nullptr, BIF_RETURNONLYFSDIRS);
    } else if (mode == kModeNone) {
        SetMode(Mode::None);
    }
    return 0;
}

LRESULT CMFCEditBrowseCtrl::OnNcCalcSize(WPARAM calculateValidRects, LPARAM rects) {
    // The edit's own non-client size is computed first, and the button is taken from what remains.
    const LRESULT result = Default();
    if (m_mode == Mode::None) return result;
    // With calculateValidRects set, lParam points to NCCALCSIZE_PARAMS, whose first rectangle is
    // the proposed client area; otherwise it points to a single RECT.
    RECT* client = calculateValidRects ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(rects)->rgrc[0]
                                       : reinterpret_cast<RECT*>(rects);
    // A button a little wider than high, never wider than the field.
    const int height = client->bottom - client->top;
    // For a field 20 pixels high, the width is the larger of the scroll bar width and 30; it is
    // then clipped to the client width, which gives zero for a collapsed field.
    m_buttonWidth = std::max<int>(GetSystemMetrics(SM_CXVSCROLL), height * 3 / 2);
    m_buttonWidth = std::min<int>(m_buttonWidth, std::max<int>(0, client->right - client->left));
    client->right -= m_buttonWidth;
    return result;
}

// The button lies to the right of the reduced client area, at the same height, in screen
// coordinates; it uses m_buttonWidth from the last WM_NCCALCSIZE.
RECT CMFCEditBrowseCtrl::ButtonScreenRect() const {
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return {client.right, client.top, client.right + m_buttonWidth, client.bottom};
}

bool CMFCEditBrowseCtrl::IsOnButton(POINT screenPoint) const {
    if (m_mode == Mode::None) return false;
    const RECT button = ButtonScreenRect();
    return PtInRect(&button, screenPoint) != FALSE;
}

void CMFCEditBrowseCtrl::DrawButton() const {
    RECT window;
    GetWindowRect(m_hWnd, &window);
    RECT button = ButtonScreenRect();
    // Window DC coordinates start at the window's top-left corner, hence the offset.
    OffsetRect(&button, -window.left, -window.top);

    HDC dc = GetWindowDC(m_hWnd);
    if (dc == nullptr) return;
    UINT state = DFCS_BUTTONPUSH;
    if (m_pressed) state |= DFCS_PUSHED;
    if (!IsWindowEnabled(m_hWnd)) state |= DFCS_INACTIVE;
    DrawFrameControl(dc, &button, DFC_BUTTON, state);

    // The field's font is selected so the label matches the text, and the old font is put back
    // before the DC is released.
    HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    HGDIOBJ oldFont = font != nullptr ? SelectObject(dc, font) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(m_hWnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    // A pressed button shifts its label by one pixel, as a push button does.
    if (m_pressed) OffsetRect(&button, 1, 1);
    DrawTextW(dc, L"...", 3, &button, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (oldFont != nullptr) SelectObject(dc, oldFont);
    ReleaseDC(m_hWnd, dc);
}

void CMFCEditBrowseCtrl::RedrawButton() const {
    // RDW_FRAME is needed because the button is in the frame; RDW_UPDATENOW paints it at once.
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

LRESULT CMFCEditBrowseCtrl::OnNcPaint(WPARAM, LPARAM) {
    const LRESULT result = Default();
    if (m_mode != Mode::None) DrawButton();
    return result;
}

LRESULT CMFCEditBrowseCtrl::OnNcHitTest(WPARAM, LPARAM point) {
    // Any non-client code: the clicks on the button then arrive as WM_NC*.
    if (IsOnButton(PointOf(point))) return HTBORDER;
    return Default();
}

LRESULT CMFCEditBrowseCtrl::OnNcLButtonDown(WPARAM, LPARAM point) {
    // Clicks elsewhere in the frame get the edit's own handling.
    if (!IsOnButton(PointOf(point))) return Default();
    // Like a push button: it acts when released over it.
    SetCapture(m_hWnd);
    m_tracking = true;
    m_pressed = true;
    RedrawButton();
    return 0;
}

LRESULT CMFCEditBrowseCtrl::OnMouseMove(WPARAM, LPARAM clientPoint) {
    // During capture, moves arrive in client coordinates even over the frame, so they are mapped
    // to the screen to test against the button.
    if (!m_tracking) return Default();
    POINT point = PointOf(clientPoint);
    ClientToScreen(m_hWnd, &point);
    const bool over = IsOnButton(point);
    // Redraws only when the pressed look has to change.
    if (over != m_pressed) {
        m_pressed = over;
        RedrawButton();
    }
    return 0;
}

LRESULT CMFCEditBrowseCtrl::OnLButtonUp(WPARAM, LPARAM) {
    if (!m_tracking) return Default();
    // The browser opens only when the release happens over the button, which m_pressed records.
    const bool clicked = m_pressed;
    m_tracking = false;
    m_pressed = false;
    // Tracking is cleared before the capture is released, so the WM_CAPTURECHANGED this sends
    // finds nothing to cancel.
    ReleaseCapture();
    RedrawButton();
    if (clicked) OnBrowse();
    return 0;
}

LRESULT CMFCEditBrowseCtrl::OnCaptureChanged(WPARAM, LPARAM newCapture) {
    // Losing capture to another window cancels the press without opening the browser.
    if (m_tracking && reinterpret_cast<HWND>(newCapture) != m_hWnd) {
        m_tracking = false;
        m_pressed = false;
        RedrawButton();
    }
    return Default();
}

void CMFCEditBrowseCtrl::OnBrowse() {
    const CShellManager* shell = CShellManager::Current();
    // Without a shell manager the button does nothing.
    if (shell == nullptr) return;
    std::wstring folder;
    const std::wstring current = GetWindowText();
    // The field's text is passed along, and the field changes only when the browser returns true.
    if (shell->BrowseForFolder(folder, GetParent(m_hWnd), current.c_str(),
                               m_hasBrowseTitle ? m_browseTitle.c_str() : nullptr,
                               m_browseFlags)) {
        SetWindowText(folder.c_str());
    }
}
