// CFont: a font object owned by the program.
#pragma once

#include "platform/win32.h"

class CFont {
public:
    CFont() = default;
    ~CFont();
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    // Creates a font of `tenthsOfPoint` / 10 points for the screen, such as
    // 80 for 8 points. Returns FALSE when the font cannot be created, or when
    // this object holds a font already: windows may be using that one.
    BOOL CreatePointFont(int tenthsOfPoint, const wchar_t* faceName);

    HFONT GetSafeHandle() const { return m_font; }

private:
    HFONT m_font = nullptr;
};
