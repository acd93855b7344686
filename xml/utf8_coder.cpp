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
