// Bounded formatting, narrow/wide conversion and comparison of texts.
#include <climits>
#include <cstdarg>
#include <cstring>
#include <cwchar>

#include "platform/bounded_format.h"
#include "platform/xp_functions.h"

namespace Znapi {
namespace {

// Both printf variants share this body. A zero-sized buffer cannot hold even the terminator, so it
// is refused before formatting, and any FormatBounded outcome other than Fits reports
// ResultBufTooSmall.
template <typename Char>
[[nodiscard]] ResultCode FormatInto(Char* dst, int dstSize, const Char* format, va_list args) {
    if (dst == nullptr || format == nullptr || dstSize < 0) return ResultInvalidArg;
    if (dstSize == 0) return ResultBufTooSmall;
    const FormatResult result = FormatBounded(dst, static_cast<size_t>(dstSize), format, args);
    return result.outcome == FormatOutcome::Fits ? ResultOk : ResultBufTooSmall;
}

// The checks common to both conversions; ResultOk means "go ahead".
template <typename To, typename From>
[[nodiscard]] ResultCode CheckConversion(To* dst, const From* src, int dstSize) {
    if (dst == nullptr || src == nullptr || dstSize < 0) return ResultInvalidArg;
    if (dstSize == 0) return ResultBufTooSmall;
    return ResultOk;
}

}  // namespace

ResultCode XpSPrintF(char* dst, int dstSize, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const ResultCode result = FormatInto(dst, dstSize, format, args);
    va_end(args);
    return result;
}

ResultCode XpSwPrintF(wchar_t* dst, int dstSize, const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    const ResultCode result = FormatInto(dst, dstSize, format, args);
    va_end(args);
    return result;
}

ResultCode XpNarrowToWide(wchar_t* dst, const char* src, int dstSize) {
    const ResultCode checked = CheckConversion(dst, src, dstSize);
    if (checked != ResultOk) return checked;
    std::mbstate_t state{};
    const char* const end = src + std::strlen(src);
    int written = 0;
    ResultCode result = ResultOk;
    while (src < end) {
        wchar_t wide = 0;
        const size_t used = std::mbrtowc(&wide, src, static_cast<size_t>(end - src), &state);
        // The invalid and incomplete results of mbrtowc, (size_t)-1 and (size_t)-2, are larger
        // than any remaining byte count, so this one test catches both.
        if (used == 0 || used > static_cast<size_t>(end - src)) {
            result = ResultBufTooSmall;  // an invalid or incomplete character
            break;
        }
        // Adding 1 keeps a slot for the terminator: with dstSize 4, three characters are stored
        // and the fourth stops the loop.
        if (written + 1 >= dstSize) {
            result = ResultBufTooSmall;
            break;
        }
        dst[written++] = wide;
        src += used;
    }
    // The output is terminated even on failure and then holds what was converted so far.
    // CheckConversion guaranteed dstSize >= 1, so this index is always inside the buffer.
    dst[written] = L'\0';
    return result;
}

ResultCode XpWideToNarrow(char* dst, const wchar_t* src, int dstSize) {
    const ResultCode checked = CheckConversion(dst, src, dstSize);
    if (checked != ResultOk) return checked;
    std::mbstate_t state{};
    int written = 0;
    ResultCode result = ResultOk;
    for (; *src != L'\0'; ++src) {
        char bytes[MB_LEN_MAX];
        // The character is encoded into a local buffer first, so one that does not fit is never
        // copied in part.
        const size_t count = std::wcrtomb(bytes, *src, &state);
        if (count == static_cast<size_t>(-1)) {
            result = ResultBufTooSmall;  // the locale has no such character
            break;
        }
        // The >= keeps room for the terminator: with written 5, count 2 and dstSize 7, the test 7
        // >= 7 stops the loop.
        if (written + static_cast<int>(count) >= dstSize) {
            result = ResultBufTooSmall;
            break;
        }
        std::memcpy(dst + written, bytes, count);
        written += static_cast<int>(count);
    }
    dst[written] = '\0';
    return result;
}

int XpStrNICmp(const char* a, const char* b, int n) {
    // A count of zero or less compares nothing and reports equal, and a negative n is never turned
    // into a huge size_t.
    if (n <= 0) return 0;
    return _strnicmp(a, b, static_cast<size_t>(n));
}

}  // namespace Znapi
