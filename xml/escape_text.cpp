/*
 * Prepares text for writing into XML. EscapeText turns markup characters into references and can
 * leave existing references alone through ReferenceLength. MakeCDataSection wraps text in CDATA
 * sections. The remaining helpers grow strings in place and check for characters XML cannot hold.
 */
#include "xml/escape_text.h"

namespace Znapi {
namespace {

bool IsAsciiLetter(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

bool StartsReferenceName(wchar_t c) {
    return IsAsciiLetter(c) || c == L'#' || c == L'_' || c == L':' || c >= 128;
}

bool ContinuesReferenceName(wchar_t c) {
    return IsAsciiLetter(c) || (c >= L'0' && c <= L'9') || c == L'_' || c == L':' || c == L'-' || c == L'.' ||
           c >= 128;
}

// Length of the reference at `at` (its "&"), or 0 when none starts there.
size_t ReferenceLength(const std::wstring& text, size_t at) {
    size_t i = at + 1;
    if (i >= text.size() || !StartsReferenceName(text[i])) return 0;
    ++i;
    while (i < text.size() && ContinuesReferenceName(text[i])) ++i;
    // For "&amp;x" at 0, the name runs to the ";" at 4, giving 5. "& x", or a name with no ";",
    // gives 0, and the "&" is then escaped.
    return (i < text.size() && text[i] == L';') ? i + 1 - at : 0;
}

const wchar_t* Reference(wchar_t c, bool attributeValue) {
    switch (c) {
    case L'<': return L"&lt;";
    case L'&': return L"&amp;";
    case L'>': return L"&gt;";
    default: break;
    }
    if (!attributeValue) return nullptr;
    switch (c) {
    case L'\'': return L"&apos;";
    case L'"': return L"&quot;";
    // A reader normalises literal tabs and line breaks in values to blanks.
    case L'\t': return L"&#9;";
    case L'\n': return L"&#10;";
    case L'\r': return L"&#13;";
    default: return nullptr;
    }
}

}  // namespace

std::wstring EscapeText(const std::wstring& text, unsigned flags) {
    const bool attributeValue = (flags & EscapeAttributeValue) != 0;
    std::wstring out;
    // Leaves about a tenth more room for references, so ordinary text escapes without
    // reallocating.
    out.reserve(text.size() + text.size() / 10 + 7);
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'&' && (flags & EscapeKeepReferences)) {
            const size_t length = ReferenceLength(text, i);
            if (length > 0) {
                out.append(text, i, length);
                // One less, because the loop's ++i moves past the reference's last character.
                i += length - 1;
                continue;
            }
        }
        const wchar_t* reference = Reference(c, attributeValue);
        if (reference) {
            out += reference;
        } else {
            out += c;
        }
    }
    return out;
}

std::wstring MakeCDataSection(const std::wstring& text) {
    std::wstring out = L"<![CDATA[";
    size_t from = 0;
    for (size_t end; (end = text.find(L"]]>", from)) != std::wstring::npos; from = end + 3) {
        out.append(text, from, end - from);
        // "a]]>b" becomes "<![CDATA[a]]]]><![CDATA[>b]]>". The first section ends after "a]]", and
        // the ">" opens the next one.
        out += L"]]]]><![CDATA[>";
    }
    out.append(text, from, std::wstring::npos);
    out += L"]]>";
    return out;
}

void ReplaceRange(std::wstring& text, size_t position, size_t count, const std::wstring& replacement) {
    const size_t length = text.size() - count + replacement.size();
    // `length` is the size after the replacement. Reserving only when capacity falls short lets
    // replace use existing room otherwise.
    if (text.capacity() < length) text.reserve(length + length / 2 + 128);
    text.replace(position, count, replacement);
}

bool IsWritableCharacter(wchar_t c) {
    return c >= 0x20 || c == L'\t' || c == L'\n' || c == L'\r';
}

bool IsWritableValue(const std::wstring& value) {
    for (wchar_t c : value) {
        if (!IsWritableCharacter(c)) return false;
    }
    return true;
}

}  // namespace Znapi
