/*
 * Widens stored single-byte agreement text one byte per character; a zero or negative size gives
 * empty text.
 */
#include "installer/agreement_text.h"

std::wstring WidenAgreementText(const unsigned char* bytes, int size) {
    std::wstring text;
    if (size <= 0) return text;
    text.reserve(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i) text += static_cast<wchar_t>(bytes[i]);
    return text;
}
