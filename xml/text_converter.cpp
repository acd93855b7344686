/*
 * Converts a block between UTF-32, UTF-16, UTF-8 and the system code pages, and finds where a
 * block read in pieces may be cut between characters. Convert maps both encoding names to code
 * pages, with the ANSI page for unknown names. It sends the UTF-32 pairs to hand-written loops and
 * the rest to the system conversions, going through UTF-16 when neither side is UTF-16. One field
 * carries the output capacity in and the produced count out, so SetCapacity must come before each
 * Convert. FindCutPoint picks its search by source page: a surrogate check, a UTF-8 lead scan, a
 * UTF-7 run scan, or trial conversions for multibyte pages.
 */
#include "xml/text_converter.h"

#include <climits>
#include <cstring>
#include <new>

#include "xml/encoding_names.h"
#include "xml/utf8_coder.h"
#include "platform/win32.h"

namespace Znapi {
namespace {

// Written in place of unpaired surrogates, values beyond U+10FFFF and undecodable UTF-8;
// m_replaced counts it on the UTF-32 and UTF-16 source paths only.
constexpr unsigned kReplacement = 63;  // "?"

bool IsScalarValue(unsigned c) {
    // Scalar values are U+0000 to U+10FFFF without the surrogate range, so 0xD800 and 0x110000
    // both fail.
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

bool IsHighSurrogate(unsigned u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(unsigned u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The system conversion to UTF-16; 0 when the page is unknown to the system
// or the output is too small.
int MultiByteToUtf16(int codePage, const char* bytes, size_t count, wchar_t* output, size_t capacity) {
    // The system call fails on a zero length, and sizes above INT_MAX would not survive the casts
    // to int; with capacity 0 it returns the units needed instead of writing.
    if (count == 0 || count > INT_MAX || capacity > INT_MAX) return 0;
    return MultiByteToWideChar(static_cast<UINT>(codePage), 0, bytes, static_cast<int>(count), output,
                               static_cast<int>(capacity));
}

// Pages whose characters may take more than one byte, so that the end of a
// block needs a search for a character boundary.
bool IsMultiBytePage(int codePage) {
    // A page not listed is treated as one byte per character, so FindCutPoint cuts nothing for it.
    switch (codePage) {
    case 874: case 932: case 936: case 949: case 950: case 1361:
    case 10001: case 10002: case 10003: case 10008: case 10021:
    case 20000: case 20001: case 20002: case 20003: case 20004:
    case 20833: case 20932: case 20936: case 20949:
    case 50220: case 50221: case 50222: case 50225: case 50227:
    case 50930: case 50931: case 50933: case 50935: case 50937: case 50939:
    case 51932: case 51936: case 51949: case 52936: case 54936:
        return true;
    default:
        return false;
    }
}

}  // namespace

TextConverter::TextConverter(const wchar_t* sourceName, const void* source, size_t sourceLength)
    : m_sourceName(sourceName ? sourceName : L""), m_source(source), m_sourceLength(sourceLength) {}

size_t TextConverter::UnitWidth(int codePage) {
    if (codePage == kCodePageUtf32) return 4;
    if (codePage == kCodePageUtf16) return 2;
    return 1;
}

int TextConverter::Convert(void* output, const wchar_t* targetName) {
    // The target name persists, so a later Convert with a null name reuses the last one.
    if (targetName) m_targetName = targetName;
    int sourcePage = EncodingCodePage(m_sourceName.c_str());
    int targetPage = EncodingCodePage(m_targetName.c_str());
    // FindCutPoint reads the source page without this fallback.
    if (sourcePage == kCodePageUnknown) sourcePage = kCodePageAnsi;
    if (targetPage == kCodePageUnknown) targetPage = kCodePageAnsi;
    // Both reports cover this call only; Utf16ToMultiByte may set m_usedDefault through a BOOL
    // pointer.
    m_usedDefault = 0;
    m_replaced = 0;

    int produced;
    // A UTF-32 source reaches only UTF-8 and UTF-16. A UTF-16 source reaches UTF-32 by hand and
    // any other page through the system. A byte source reaches UTF-16 directly, other byte pages
    // through UTF-16, and UTF-32 only from UTF-8. Every other pair yields 0.
    if (sourcePage == kCodePageUtf32) {
        if (targetPage == kCodePageUtf8) {
            produced = Utf32ToUtf8(static_cast<unsigned char*>(output));
        } else if (targetPage == kCodePageUtf16) {
            produced = Utf32ToUtf16(static_cast<wchar_t*>(output));
        } else {
            produced = 0;
        }
    } else if (sourcePage == kCodePageUtf16) {
        if (targetPage == kCodePageUtf32) {
            produced = Utf16ToUtf32(static_cast<unsigned*>(output));
        } else {
            produced = Utf16ToMultiByte(targetPage, static_cast<const wchar_t*>(m_source), m_sourceLength,
                                        static_cast<char*>(output));
        }
    } else if (targetPage == kCodePageUtf16) {
        produced = MultiByteToUtf16(sourcePage, static_cast<const char*>(m_source), m_sourceLength,
                                    static_cast<wchar_t*>(output), output ? m_capacityOrResult : 0);
    } else if (targetPage != kCodePageUtf32) {
        produced = MultiByteToOther(sourcePage, targetPage, static_cast<char*>(output));
    } else if (sourcePage == kCodePageUtf8) {
        produced = Utf8ToUtf32(static_cast<unsigned*>(output));
    } else {
        produced = 0;
    }
    // The result replaces the capacity, so a second Convert without SetCapacity takes the previous
    // result as its room.
    m_capacityOrResult = static_cast<size_t>(produced);
    return produced;
}

// Each character is measured before it is written, so one that would overrun the capacity is never
// partly written; the call then returns 0 rather than a partial count.
int TextConverter::Utf32ToUtf8(unsigned char* output) {
    const unsigned* source = static_cast<const unsigned*>(m_source);
    size_t count = 0;
    for (size_t i = 0; i < m_sourceLength; ++i) {
        unsigned c = source[i];
        if (!IsScalarValue(c)) {
            c = kReplacement;
            ++m_replaced;
        }
        size_t needed = count;
        // With a null output this only advances needed by the character's length.
        EncodeUtf8Char(c, nullptr, needed);
        if (output && needed > m_capacityOrResult) return 0;
        EncodeUtf8Char(c, output, count);
    }
    return count > INT_MAX ? 0 : static_cast<int>(count);
}

int TextConverter::Utf32ToUtf16(wchar_t* output) {
    const unsigned* source = static_cast<const unsigned*>(m_source);
    size_t count = 0;
    for (size_t i = 0; i < m_sourceLength; ++i) {
        unsigned c = source[i];
        if (!IsScalarValue(c)) {
            c = kReplacement;
            ++m_replaced;
        }
        const size_t units = c < 0x10000 ? 1 : 2;
        if (output) {
            if (count + units > m_capacityOrResult) return 0;
            if (units == 1) {
                output[count] = static_cast<wchar_t>(c);
            } else {
                // Example: U+1F600 gives 0xD800 + (0xF600 >> 10) = 0xD83D, then 0xDC00 + 0x200 =
                // 0xDE00.
                output[count] = static_cast<wchar_t>(0xD800 + (((c - 0x10000) >> 10) & 0x3FF));
                output[count + 1] = static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
            }
        }
        count += units;
    }
    return count > INT_MAX ? 0 : static_cast<int>(count);
}

int TextConverter::Utf16ToUtf32(unsigned* output) {
    const wchar_t* source = static_cast<const wchar_t*>(m_source);
    size_t count = 0;
    for (size_t i = 0; i < m_sourceLength; ++i) {
        unsigned c = static_cast<unsigned short>(source[i]);
        if (IsHighSurrogate(c) && i + 1 < m_sourceLength &&
            IsLowSurrogate(static_cast<unsigned short>(source[i + 1]))) {
            // Example: for 0xD83D 0xDE00, (0xD83D << 10) & 0xFFFFF leaves 0x3D << 10 = 0xF400;
            // adding 0x200 and 0x10000 gives U+1F600.
            c = ((c << 10) & 0xFFFFF) + (static_cast<unsigned short>(source[i + 1]) & 0x3FF) + 0x10000;
            // The low surrogate is consumed with its pair.
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // An unpaired surrogate; whatever follows it stays a character of its own.
            c = kReplacement;
            ++m_replaced;
        }
        if (output) {
            if (count >= m_capacityOrResult) return 0;
            output[count] = c;
        }
        ++count;
    }
    return count > INT_MAX ? 0 : static_cast<int>(count);
}

int TextConverter::Utf8ToUtf32(unsigned* output) {
    const unsigned char* cursor = static_cast<const unsigned char*>(m_source);
    const unsigned char* end = cursor + m_sourceLength;
    size_t count = 0;
    while (cursor < end) {
        // The cursor advances at least one byte each time, so the loop ends. Overlong forms and
        // surrogate values pass through as decoded, and only -1 becomes the replacement.
        const int c = DecodeUtf8Char(cursor, end);
        if (output) {
            if (count >= m_capacityOrResult) return 0;
            output[count] = c < 0 ? kReplacement : static_cast<unsigned>(c);
        }
        ++count;
    }
    return count > INT_MAX ? 0 : static_cast<int>(count);
}

int TextConverter::Utf16ToMultiByte(int targetPage, const wchar_t* source, size_t units, char* output) {
    // A capacity above INT_MAX is refused even in counting mode, because the int parameters cannot
    // hold it.
    if (units == 0 || units > INT_MAX || m_capacityOrResult > INT_MAX) return 0;
    const int capacity = output ? static_cast<int>(m_capacityOrResult) : 0;
    // The used-default flag is asked for only where NeedsNoDefaultCharFlag is false; the system
    // call fails for UTF-7 and UTF-8 targets when given one.
    BOOL* usedDefault = NeedsNoDefaultCharFlag(targetPage) ? nullptr : reinterpret_cast<BOOL*>(&m_usedDefault);
    return WideCharToMultiByte(static_cast<UINT>(targetPage), 0, source, static_cast<int>(units), output, capacity,
                               nullptr, usedDefault);
}

int TextConverter::MultiByteToOther(int sourcePage, int targetPage, char* output) {
    if (m_sourceLength == 0) return 0;
    // The intermediate buffer holds one UTF-16 unit per source byte; if the system conversion
    // needs more, it returns 0 and so does this call.
    wchar_t* wide = new (std::nothrow) wchar_t[m_sourceLength];
    if (!wide) return 0;
    const int units = MultiByteToUtf16(sourcePage, static_cast<const char*>(m_source), m_sourceLength, wide,
                                       m_sourceLength);
    const int produced = units > 0 ? Utf16ToMultiByte(targetPage, wide, static_cast<size_t>(units), output) : 0;
    delete[] wide;
    return produced;
}

bool TextConverter::FindCutPoint(size_t& cutBytes) {
    cutBytes = 0;
    int codePage = EncodingCodePage(m_sourceName.c_str());
    if (codePage == kCodePageUtf16) {
        const wchar_t* units = static_cast<const wchar_t*>(m_source);
        // The 0xF800 mask matches every unit from 0xD800 to 0xDFFF; such a last unit is held back
        // as 2 bytes.
        if (m_sourceLength > 0 && (units[m_sourceLength - 1] & 0xF800) == 0xD800) cutBytes = 2;
        return true;
    }
    if (codePage == kCodePageUtf8) {
        cutBytes = FindUtf8Cut();
        return true;
    }
    if (codePage == kCodePageUtf7) {
        cutBytes = FindUtf7Cut();
        return true;
    }
    if (codePage == kCodePageAnsi) codePage = static_cast<int>(GetACP());
    // UTF-32, single-byte pages and an empty block succeed with no cut.
    if (!IsMultiBytePage(codePage) || m_sourceLength == 0) return true;
    return FindMultiByteCut(codePage, cutBytes);
}

// A character is split only when the block ends inside a sequence that its
// lead byte announces: look back over at most three continuation bytes.
size_t TextConverter::FindUtf8Cut() const {
    const unsigned char* bytes = static_cast<const unsigned char*>(m_source);
    const size_t n = m_sourceLength;
    // Example: a block ending E2 82 skips the continuation 82 at back 1, finds lead E2 at back 2
    // announcing 3 bytes, and cuts 2; ending E2 82 AC gives length 3, not above back 3, so it cuts
    // 0.
    for (size_t back = 1; back <= 4 && back <= n; ++back) {
        const unsigned char b = bytes[n - back];
        if ((b & 0xC0) == 0x80) continue;
        const int length = Utf8SequenceLength(b);
        return (length > 0 && static_cast<size_t>(length) > back) ? back : 0;
    }
    return 0;  // no lead byte close enough: not a sequence that more bytes could complete
}

// UTF-7 writes other characters as runs of base64 that start with "+" and
// end with "-" or with any character that is not base64 ("+-" is a plus
// sign). A block is cut only outside a run: a run that the block does not end
// goes to the next block whole, from its "+". Blocks start outside a run.
size_t TextConverter::FindUtf7Cut() const {
    const unsigned char* bytes = static_cast<const unsigned char*>(m_source);
    const size_t n = m_sourceLength;
    const auto isBase64 = [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
               c == '/';
    };
    size_t boundary = 0;  // just after the last whole character
    for (size_t i = 0; i < n;) {
        // Bytes outside a run are whole characters, so each moves the boundary past itself.
        if (bytes[i] != '+') {
            boundary = ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < n && isBase64(bytes[end])) ++end;
        // Example: "a+AbCd" (6 bytes) breaks here with boundary 1, so 5 bytes are cut and the next
        // block starts at "+"; with "-b" appended the run closes at "-", the boundary reaches 8,
        // and nothing is cut.
        if (end == n) break;                // the block ends inside the run
        // "+-" also lands here: the run holds no base64 bytes and "-" closes it.
        if (bytes[end] == '-') ++end;       // the run's end mark is part of it
        boundary = i = end;
    }
    return n - boundary;
}

// A tail whose own UTF-16 matches the end of the whole block's conversion starts on a boundary. On
// the third such tail, the first split point j at which both pieces convert separately to that
// same text is taken, and the k - j bytes after it are dropped.
bool TextConverter::FindMultiByteCut(int codePage, size_t& cutBytes) const {
    constexpr size_t kLongestTail = 40;
    constexpr size_t kTailRoom = 80;
    const char* bytes = static_cast<const char*>(m_source);
    const size_t n = m_sourceLength;
    if (n > INT_MAX / 2) return false;

    wchar_t* reference = new (std::nothrow) wchar_t[2 * n];
    if (!reference) return false;
    // If this conversion fails, referenceUnits is 0 and every tail fails the comparison below, so
    // no cut is found.
    const int referenceUnits = MultiByteToUtf16(codePage, bytes, n, reference, 2 * n);

    bool found = false;
    int agreeing = 0;
    wchar_t tail[kTailRoom];
    wchar_t parts[kTailRoom];
    for (size_t k = 1; k <= kLongestTail && k <= n && !found; ++k) {
        const char* tailBytes = bytes + n - k;
        const int tailUnits = MultiByteToUtf16(codePage, tailBytes, k, tail, kTailRoom);
        // tailUnits > referenceUnits keeps the pointer into the reference from going before its
        // start.
        if (tailUnits <= 0 || tailUnits > referenceUnits ||
            std::wmemcmp(tail, reference + referenceUnits - tailUnits, tailUnits) != 0) {
            continue;
        }
        // The first two agreeing tails are passed over without a split search.
        if (++agreeing < 3) continue;
        for (size_t j = 1; j < k; ++j) {
            const int first = MultiByteToUtf16(codePage, tailBytes, j, parts, kTailRoom);
            if (first <= 0) continue;
            const int second =
                MultiByteToUtf16(codePage, tailBytes + j, k - j, parts + first, kTailRoom - first);
            if (second > 0 && first + second == tailUnits && std::wmemcmp(parts, tail, tailUnits) == 0) {
                // Example: with k = 3 and the first match at j = 1, the last 2 bytes go to the
                // next block.
                cutBytes = k - j;
                found = true;
                break;
            }
        }
    }
    delete[] reference;
    // False when nothing matched within 40 bytes, the block exceeded INT_MAX / 2, or allocation
    // failed.
    return found;
}

}  // namespace Znapi
