/*
 * Creates and owns one GDI font, sized in points for the screen's vertical resolution, and deletes
 * it with the object.
 */
#include "installer/framework/font.h"

#include <cwchar>

CFont::~CFont() {
    if (m_font != nullptr) DeleteObject(m_font);
}

BOOL CFont::CreatePointFont(int tenthsOfPoint, const wchar_t* faceName) {
    if (m_font != nullptr) return FALSE;
    HDC screen = GetDC(nullptr);
    const int pixelsPerInch = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen != nullptr) ReleaseDC(nullptr, screen);

    LOGFONTW description = {};
    // A negative height asks for the character height without leading.
    description.lfHeight = -MulDiv(tenthsOfPoint, pixelsPerInch, 720);
    description.lfCharSet = DEFAULT_CHARSET;
    // The description starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the face
    // name stays terminated.
    wcsncpy(description.lfFaceName, faceName, LF_FACESIZE - 1);

    m_font = CreateFontIndirectW(&description);
    return m_font != nullptr;
}
