// Gives a thread a name that an attached debugger shows.
#pragma once

#include "platform/result_code.h"
#include "platform/win32.h"

namespace Znapi {

// ResultNotSupported when the system cannot tell a thread's identifier;
// otherwise ResultOk, whether or not a debugger is attached.
[[nodiscard]] ResultCode NameThreadForDebugger(HANDLE thread, const char* name);

// The exception that carries the name, and its record.
constexpr DWORD kThreadNameException = 0x406D1388;
constexpr DWORD kThreadNameRecordType = 0x1000;

struct ThreadNameRecord {
    DWORD type;        // kThreadNameRecordType
    const char* name;
    DWORD threadId;
    DWORD flags;       // 0
};

// The exception's arguments are the record itself, in pointer-sized words.
constexpr DWORD kThreadNameArgumentCount = sizeof(ThreadNameRecord) / sizeof(ULONG_PTR);

}  // namespace Znapi
