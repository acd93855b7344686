/*
 * Checks whether a wide string is an XML name by walking it one code point at a time, joining
 * surrogate pairs, and testing the first code point against the name-start ranges and each later
 * one against the name-character ranges.
 */
#include "xml/xml_names.h"

namespace Znapi {
namespace {

bool IsNameStart(unsigned c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
           (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(unsigned c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// The code point at `p`, advancing past it; 0xFFFFFFFF for an unpaired
// surrogate.
unsigned NextCodePoint(const wchar_t*& p) {
    const unsigned unit = static_cast<unsigned short>(*p++);
    if (unit < 0xD800 || unit > 0xDFFF) return unit;
    // When a high surrogate ends the string, this reads the terminator, which fails the
    // low-surrogate test.
    const unsigned next = static_cast<unsigned short>(*p);
    if (unit > 0xDBFF || next < 0xDC00 || next > 0xDFFF) return 0xFFFFFFFFu;
    ++p;
    // For example, 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    return 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00);
}

}  // namespace

bool IsXmlName(const wchar_t* name) {
    if (!name || !*name) return false;
    const wchar_t* p = name;
    if (!IsNameStart(NextCodePoint(p))) return false;
    while (*p) {
        if (!IsNameChar(NextCodePoint(p))) return false;
    }
    return true;
}

}  // namespace Znapi
