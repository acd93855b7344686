/*
 * Encodes and decodes single UTF-8 characters, checks blocks for strictly well-formed UTF-8, and
 * widens such blocks to UTF-16. DecodeUtf8Char is lenient, so the strict paths first run every
 * multi-byte sequence through CheckSequence, which applies the second-byte ranges that depend on
 * the lead, and only then decode it. IsStrictUtf8 and ConvertWellFormedUtf8 walk the bytes the
 * same way, so text that passes the first with nothing following converts in the second without
 * -1.
 */
#include "xml/utf8_coder.h"

#include <emmintrin.h>

namespace Znapi {

int DecodeUtf8Char(const unsigned char*& cursor, const unsigned char* end) {
    // The lead is consumed even when the result is -1.
    const unsigned char lead = *cursor++;
    if (lead < 0x80) return lead;

    int further;
    int value;
    if (!(lead & 0x20)) {
        further = 1;
        value = lead & 0x1F;
    } else if (!(lead & 0x10)) {
        further = 2;
        value = lead & 0x0F;
    } else if (!(lead & 0x08)) {
        further = 3;
        value = lead & 0x07;
    } else {
        return -1;
    }
    for (int i = 0; i < further; ++i) {
        if (cursor == end || *cursor < 0x80) return -1;
        // Example: C3 A9 takes the two-byte branch with value 0x03, then (0x03 << 6) | 0x29 =
        // 0xE9.
        value = (value << 6) | (*cursor++ & 0x3F);
    }
    return value;
}

void EncodeUtf8Char(unsigned codePoint, unsigned char* output, size_t& count) {
    unsigned char bytes[4];
    size_t length;
    if (codePoint < 0x80) {
        bytes[0] = static_cast<unsigned char>(codePoint);
        length = 1;
    } else if (codePoint < 0x800) {
        bytes[0] = static_cast<unsigned char>(0xC0 | (codePoint >> 6));
        bytes[1] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
        length = 2;
    } else if (codePoint <= 0xFFFF) {
        // Example: U+20AC gives E2 82 AC: 0xE0 | 0x2, 0x80 | 0x02, 0x80 | 0x2C.
        bytes[0] = static_cast<unsigned char>(0xE0 | ((codePoint >> 12) & 0x0F));
        bytes[1] = static_cast<unsigned char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes[2] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
        length = 3;
    } else {
        bytes[0] = static_cast<unsigned char>(0xF0 | ((codePoint >> 18) & 0x07));
        bytes[1] = static_cast<unsigned char>(0x80 | ((codePoint >> 12) & 0x3F));
        bytes[2] = static_cast<unsigned char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes[3] = static_cast<unsigned char>(0x80 | (codePoint & 0x3F));
        length = 4;
    }
    if (output) {
        // Bytes go at output + count, after what earlier calls wrote.
        for (size_t i = 0; i < length; ++i) output[count + i] = bytes[i];
    }
    count += length;
}

int Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xC0) return 0;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    // Leads 0xF5 to 0xF7 still report 4 here; CheckSequence rejects them by their range.
    if (lead < 0xF8) return 4;
    return 0;
}

}  // namespace Znapi

namespace Znapi {

namespace {

enum class Sequence { WellFormed, IllFormed, Cut };

// Checks the sequence of two or more bytes that starts at bytes[i] and sets
// `length` to its length when it is well formed.
Sequence CheckSequence(const unsigned char* bytes, size_t count, size_t i, int& length) {
    const unsigned char lead = bytes[i];
    length = Utf8SequenceLength(lead);
    // lead < 0xC2 also excludes C0 and C1, whose two-byte forms are always overlong.
    if (length < 2 || lead < 0xC2 || lead > 0xF4) return Sequence::IllFormed;
    // The second byte's range rules out overlong forms, surrogates and
    // values beyond U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // Examples: E0 80 80 (overlong U+0000) fails the A0 floor, ED A0 80 (U+D800) fails the 9F
    // ceiling, and F4 90 80 80 (U+110000) fails 8F.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
    for (int k = 1; k < length; ++k) {
        // Cut is reported only when every byte present so far was in range, so a bad byte outranks
        // a short end.
        if (i + k >= count) return Sequence::Cut;
        const unsigned char b = bytes[i + k];
        if (k == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) return Sequence::IllFormed;
    }
    return Sequence::WellFormed;
}

}  // namespace

bool IsStrictUtf8(const unsigned char* bytes, size_t count, bool moreFollows) {
    size_t i = 0;
    while (i < count) {
        if (bytes[i] < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        const Sequence sequence = CheckSequence(bytes, count, i, length);
        // A Cut sequence runs to the end of the bytes, so returning here skips nothing else.
        if (sequence != Sequence::WellFormed) return sequence == Sequence::Cut && moreFollows;
        i += static_cast<size_t>(length);
    }
    return true;
}

// Sixteen bytes at a time while they are ASCII other than NUL, widened in
// place; any other byte is taken one character at a time. The output never
// runs ahead of the input, so a whole block of sixteen units always fits.
ptrdiff_t ConvertWellFormedUtf8(const unsigned char* bytes, size_t count, wchar_t* output) {
    const __m128i zero = _mm_setzero_si128();
    wchar_t* out = output;
    size_t i = 0;
    while (i < count) {
        if (count - i >= 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
            // Bit n is set where byte n is non-ASCII or NUL.
            const unsigned stops = static_cast<unsigned>(_mm_movemask_epi8(block)) |
                                   static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, zero)));
            // All sixteen units are stored even past a stop; out advances only past the plain
            // ones, and later writes overwrite the rest. Since out never passes output + i and
            // count - i is at least 16, the store stays inside the output.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(block, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(block, zero));
            // Example: a stop at byte 3 gives plain = 3, and byte 3 is handled below.
            const size_t plain = stops == 0 ? 16 : static_cast<size_t>(__builtin_ctz(stops));
            out += plain;
            i += plain;
            if (plain == 16) continue;
        }
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            // Dropping NUL is what lets out fall behind i.
            if (lead != 0) *out++ = static_cast<wchar_t>(lead);
            ++i;
            continue;
        }
        int length = 0;
        // Checked first because DecodeUtf8Char would accept overlong and surrogate forms.
        if (CheckSequence(bytes, count, i, length) != Sequence::WellFormed) return -1;
        const unsigned char* cursor = bytes + i;
        const unsigned value = static_cast<unsigned>(DecodeUtf8Char(cursor, bytes + count));
        // Two or three bytes yield one unit and four yield two, so the output never runs ahead of
        // the input.
        if (value < 0x10000) {
            *out++ = static_cast<wchar_t>(value);
        } else {
            *out++ = static_cast<wchar_t>(0xD800 + ((value - 0x10000) >> 10));
            *out++ = static_cast<wchar_t>(0xDC00 + (value & 0x3FF));
        }
        i += static_cast<size_t>(length);
    }
    return out - output;
}

}  // namespace Znapi
