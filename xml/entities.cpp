/*
 * Decodes character references. DecodeEntities finds each "&...;" of at most nine ASCII
 * characters, sends "#" forms to NumericReferenceValue and other names to NamedEntityValue's
 * bucket lookup, and writes the result as UTF-16 through AppendCodePoint. A result of 0 means
 * there is no valid reference: only the "&" is copied, and scanning resumes at the next character.
 */
#include "xml/entities.h"

#include <cwchar>

#include "xml/ascii.h"
#include "xml/entity_table.h"

namespace Znapi {
namespace {

constexpr int kLongestReference = 9;  // characters between "&" and ";"

int DigitValue(wchar_t c, int base) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (base == 16 && c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (base == 16 && c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// Digits only, no sign or blank; reading stops at the first other character,
// as in "&#65x;". 0 when there is no digit or the value is not a character.
unsigned NumericReferenceValue(const wchar_t* digits, int length, int base) {
    unsigned value = 0;
    int i = 0;
    for (; i < length; ++i) {
        const int d = DigitValue(digits[i], base);
        if (d < 0) break;
        value = value * base + d;
        // Stopping once past 0x10FFFF keeps value * base from overflowing on long runs of digits.
        if (value > 0x10FFFF) return 0;
    }
    // No digits, as in "&#x;", or a surrogate code point yields 0, the same as "&#0;", so each is
    // left as written.
    if (i == 0 || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    return value;
}

bool HasCapital(const wchar_t* name, int length) {
    for (int i = 0; i < length; ++i) {
        if (name[i] >= L'A' && name[i] <= L'Z') return true;
    }
    return false;
}

void AppendCodePoint(std::wstring& out, unsigned c) {
    if (c >= 0x10000) {
        // Splits into a surrogate pair. For 0x1F600 the subtraction gives 0xF600, so 0xD800 + 0x3D
        // = 0xD83D, then 0xDC00 + 0x200 = 0xDE00.
        out += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
        out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
    } else {
        out += static_cast<wchar_t>(c);
    }
}

}  // namespace

unsigned NamedEntityValue(const wchar_t* name, int length) {
    unsigned hash = 0;
    for (int i = 0; i < length; ++i) hash += FoldAscii(name[i]);
    unsigned folded = 0;
    for (const wchar_t* const* entry = kEntityBuckets[hash % kEntityBucketCount]; **entry; ++entry) {
        const wchar_t* e = *entry;
        if (DecimalField(e, 1) != length) continue;
        const wchar_t* entryName = e + 5;
        if (std::wmemcmp(entryName, name, length) == 0) return DecimalField(e + 1, 4);
        bool same = true;
        for (int i = 0; i < length && same; ++i) same = FoldAscii(entryName[i]) == FoldAscii(name[i]);
        // Only a later case-insensitive match that contains a capital replaces the first one
        // found, so the capitalised name wins whatever its place in the bucket.
        if (same && (folded == 0 || HasCapital(entryName, length))) folded = DecimalField(e + 1, 4);
    }
    return folded;
}

std::wstring DecodeEntities(const wchar_t* text, int length) {
    std::wstring out;
    if (!text) return out;
    const size_t n = length < 0 ? std::wcslen(text) : static_cast<size_t>(length);
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        if (text[i] != L'&') {
            out += text[i];
            continue;
        }
        size_t end = i + 1;
        while (end < n && text[end] != L';' && text[end] < 128 && end - i - 1 < kLongestReference + 1) ++end;
        const int nameLength = static_cast<int>(end - i - 1);
        if (end >= n || text[end] != L';' || nameLength > kLongestReference) {
            out += text[i];
            continue;
        }
        const wchar_t* name = text + i + 1;
        unsigned value;
        if (nameLength >= 2 && name[0] == L'#' && (name[1] == L'x' || name[1] == L'X')) {
            value = NumericReferenceValue(name + 2, nameLength - 2, 16);
        } else if (nameLength >= 1 && name[0] == L'#') {
            value = NumericReferenceValue(name + 1, nameLength - 1, 10);
        } else {
            value = nameLength > 0 ? NamedEntityValue(name, nameLength) : 0;
        }
        if (value == 0) {
            out += text[i];
            continue;
        }
        AppendCodePoint(out, value);
        // The loop's increment then moves past the ";".
        i = end;
    }
    return out;
}

}  // namespace Znapi
