#include "xml/utf8_coder.h"

namespace Znapi {

int DecodeUtf8Char(const unsigned char*& cursor, const unsigned char* end) {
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
        for (size_t i = 0; i < length; ++i) output[count + i] = bytes[i];
    }
    count += length;
}

int Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xC0) return 0;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF8) return 4;
    return 0;
}

}  // namespace Znapi

namespace Znapi {

bool IsStrictUtf8(const unsigned char* bytes, size_t count, bool moreFollows) {
    size_t i = 0;
    while (i < count) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const int length = Utf8SequenceLength(lead);
        if (length < 2 || lead < 0xC2 || lead > 0xF4) return false;
        // The second byte's range rules out overlong forms, surrogates and
        // values beyond U+10FFFF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
        for (int k = 1; k < length; ++k) {
            if (i + k >= count) return moreFollows;
            const unsigned char b = bytes[i + k];
            if (k == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) return false;
        }
        i += length;
    }
    return true;
}

}  // namespace Znapi
