#include "installer/temp_string.h"

#include <cstdarg>
#include <cstdio>

TempString::TempString(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    // The run time's own _vsnwprintf reads %s in a wide format as a wide string
    // (the MinGW replacement printf would read it as narrow). It returns -1 on
    // overflow, or exactly kCapacity when the text fits without its terminator.
    const int length = _vsnwprintf(m_text, kCapacity, format, args);
    va_end(args);
    if (length < 0 || length >= kCapacity) {
        m_text[0] = L'\0';
    }
}
