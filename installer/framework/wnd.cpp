#include "installer/framework/wnd.h"

#include <commctrl.h>

namespace {

// Identifies this framework's subclass among others on a window.
constexpr UINT_PTR kSubclassId = 0x5A4E;

}  // namespace

CWnd::~CWnd() {
    // A window normally outlives nothing here: it is destroyed, and unbound,
    // before its object. Should it still exist, it must not call a dead object.
    if (m_hWnd != nullptr) Detach();
}

bool CWnd::SubclassWindow(HWND window) {
    if (m_hWnd != nullptr || window == nullptr) return false;
    if (!SetWindowSubclass(window, &CWnd::SubclassProc, kSubclassId,
                           reinterpret_cast<DWORD_PTR>(this))) {
        return false;
    }
    m_hWnd = window;
    return true;
}

void CWnd::Detach() {
    RemoveWindowSubclass(m_hWnd, &CWnd::SubclassProc, kSubclassId);
    m_hWnd = nullptr;
}

LRESULT CALLBACK CWnd::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    UINT_PTR, DWORD_PTR self) {
    CWnd* object = reinterpret_cast<CWnd*>(self);
    if (message == WM_NCDESTROY) {
        // The last message of the window: unbind, then let it finish.
        object->Detach();
        return DefSubclassProc(window, message, wParam, lParam);
    }
    // Handlers may cause nested messages; each restores its caller's.
    const CurrentMessage outer = object->m_current;
    object->m_current = {message, wParam, lParam};
    const LRESULT result = object->WindowProc(message, wParam, lParam);
    object->m_current = outer;
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (DispatchToMessageMap(message, wParam, lParam, &result)) return result;
    return Default();
}

LRESULT CWnd::Default() {
    return DefSubclassProc(m_hWnd, m_current.message, m_current.wParam, m_current.lParam);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

void CWnd::SetWindowText(const wchar_t* text) const { ::SetWindowTextW(m_hWnd, text); }

std::wstring CWnd::GetWindowText() const {
    const int length = ::GetWindowTextLengthW(m_hWnd);
    if (length <= 0) return std::wstring();
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(m_hWnd, &text[0], length + 1);
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

BOOL CWnd::EnableWindow(BOOL enable) const { return ::EnableWindow(m_hWnd, enable); }

BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }

void CWnd::GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) const {
    return reinterpret_cast<HICON>(SendMessage(WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL,
                                               reinterpret_cast<LPARAM>(icon)));
}

void CWnd::SetFont(HFONT font, BOOL redraw) const {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), MAKELPARAM(redraw, 0));
}
