// CWnd: a C++ object bound to a window. Binding subclasses the window, so its
// messages reach the object's message map first; what the map does not
// handle, and what a handler passes on with Default(), goes to the window's
// own procedure.
#pragma once

#include <string>

#include "installer/framework/cmd_target.h"
#include "platform/win32.h"

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    ~CWnd() override;

    HWND GetSafeHwnd() const { return m_hWnd; }

    // Binds this object to `window`. Returns false when it is bound already
    // or the window cannot be subclassed. The binding ends by itself when the
    // window is destroyed.
    bool SubclassWindow(HWND window);

    // Thin wrappers of the window functions of the same names.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void SetWindowText(const wchar_t* text) const;
    std::wstring GetWindowText() const;
    BOOL EnableWindow(BOOL enable = TRUE) const;
    BOOL IsIconic() const;
    void GetClientRect(RECT* rect) const;
    HICON SetIcon(HICON icon, BOOL bigIcon) const;
    void SetFont(HFONT font, BOOL redraw = TRUE) const;

    HWND m_hWnd = nullptr;

protected:
    // The handler of every message of the bound window.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Passes the message being handled on to the window's own procedure.
    LRESULT Default();

private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR self);
    void Detach();

    struct CurrentMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    CurrentMessage m_current = {};
};
