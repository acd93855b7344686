// printf-style formatting into a fixed buffer, the same on every target
// whatever printf the C library and the compiler settings select.
#pragma once

#include <cstdarg>
#include <cstddef>

namespace Znapi {

enum class FormatOutcome {
    Fits,      // the whole text and its terminator are in the buffer
    Cut,       // the text was cut to fit; the buffer is still terminated
    Failed,    // the format or an argument could not be formatted
};

struct FormatResult {
    FormatOutcome outcome;
    size_t length;  // characters written, terminator not counted
};

// C99 conversions (%s narrow, %ls wide). capacity counts characters including
// the terminator and must be at least 1.
FormatResult FormatBounded(char* dst, size_t capacity, const char* format, va_list args);
FormatResult FormatBounded(wchar_t* dst, size_t capacity, const wchar_t* format, va_list args);

}  // namespace Znapi
