#include "platform/bounded_format.h"

#include <cstdio>
#include <cwchar>

namespace Znapi {
namespace {

// The MinGW C99 formatters return the full length the text needs (or a
// negative value) and always terminate; the run time's own _vsnprintf family
// returns -1 for both overflow and failure and may leave no terminator.
FormatResult Classify(int needed, size_t capacity) {
    if (needed < 0) return {FormatOutcome::Failed, 0};
    const size_t length = static_cast<size_t>(needed);
    if (length >= capacity) return {FormatOutcome::Cut, capacity - 1};
    return {FormatOutcome::Fits, length};
}

}  // namespace

FormatResult FormatBounded(char* dst, size_t capacity, const char* format, va_list args) {
    const FormatResult result = Classify(__mingw_vsnprintf(dst, capacity, format, args), capacity);
    dst[result.length] = '\0';
    return result;
}

FormatResult FormatBounded(wchar_t* dst, size_t capacity, const wchar_t* format, va_list args) {
    const FormatResult result = Classify(__mingw_vsnwprintf(dst, capacity, format, args), capacity);
    dst[result.length] = L'\0';
    return result;
}

}  // namespace Znapi
