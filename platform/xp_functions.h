// Small platform functions for the rest of the device library.
//
// Formats follow C99 in both the narrow and the wide functions: %s is narrow
// text and %ls wide text. Bounded functions always leave dst zero-terminated
// (cut to fit) when dstSize is positive, and report:
//   ResultInvalidArg   dst, format or src missing, or a negative size;
//   ResultBufTooSmall  the text with its terminator does not fit, or the
//                      formatting or conversion fails.
#pragma once

#include <cstdint>

#include "platform/result_code.h"

namespace Znapi {

void XpSleep(int milliseconds);

[[nodiscard]] ResultCode XpSPrintF(char* dst, int dstSize, const char* format, ...)
    __attribute__((format(gnu_printf, 3, 4)));
[[nodiscard]] ResultCode XpSwPrintF(wchar_t* dst, int dstSize, const wchar_t* format, ...);

// Converted with the C library's current locale (LC_CTYPE).
[[nodiscard]] ResultCode XpNarrowToWide(wchar_t* dst, const char* src, int dstSize);
[[nodiscard]] ResultCode XpWideToNarrow(char* dst, const wchar_t* src, int dstSize);

// Case-insensitive comparison of at most n characters, like _strnicmp.
int XpStrNICmp(const char* a, const char* b, int n);

// Atomically stores value with a full barrier; returns the previous value.
int32_t XpInterlockedExchange(volatile int32_t* target, int32_t value);

}  // namespace Znapi
