// CMFCEditBrowseCtrl: an edit field with a browse button at its right end.
// In folder mode, pressing the button opens the shell's folder picker (see
// CShellManager) at the field's folder; the folder picked becomes the field's
// text, which the field reports to its dialog as EN_CHANGE like any change.
//
// Dialog templates name the window class kEditBrowseClassName for such a
// field; it is an edit control until a CMFCEditBrowseCtrl is bound to it. The
// dialog's initialisation data can set the mode with the text
// "<MFCEditBrowse_Mode>N</MFCEditBrowse_Mode>": 0 for none, 2 for folders.
#pragma once

#include <cstddef>
#include <string>

#include "installer/framework/controls.h"

inline constexpr wchar_t kEditBrowseClassName[] = L"MfcEditBrowse";

class CMFCEditBrowseCtrl : public CEdit {
public:
    // Registers the window class, once per program, so that dialogs that
    // hold such a field can be created.
    CMFCEditBrowseCtrl();

    // Shows the browse button in folder mode: the picker gets `title` (may be
    // null) and the BIF_* `flags`.
    void EnableFolderBrowseButton(const wchar_t* title, UINT flags);

protected:
    LRESULT OnControlInit(WPARAM byteCount, LPARAM bytes);
    LRESULT OnNcCalcSize(WPARAM, LPARAM);
    LRESULT OnNcPaint(WPARAM, LPARAM);
    LRESULT OnNcHitTest(WPARAM, LPARAM);
    LRESULT OnNcLButtonDown(WPARAM, LPARAM);
    LRESULT OnMouseMove(WPARAM, LPARAM);
    LRESULT OnLButtonUp(WPARAM, LPARAM);
    LRESULT OnCaptureChanged(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    enum class Mode { None, Folder };

    void SetMode(Mode mode);
    void OnBrowse();
    RECT ButtonScreenRect() const;
    bool IsOnButton(POINT screenPoint) const;
    void DrawButton() const;
    void RedrawButton() const;

    Mode m_mode = Mode::None;
    std::wstring m_browseTitle;
    bool m_hasBrowseTitle = false;
    UINT m_browseFlags = 0;
    int m_buttonWidth = 0;
    bool m_tracking = false;   // the button was pressed and the mouse is captured
    bool m_pressed = false;    // ... and the mouse is over it
};

// The mode number of an initialisation text, or -1 when the text is not one.
int ParseEditBrowseMode(const unsigned char* text, size_t size);
