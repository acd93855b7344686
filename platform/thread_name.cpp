#include "platform/thread_name.h"

#include <cstring>

namespace Znapi {
namespace {

using GetThreadIdFunction = DWORD(WINAPI*)(HANDLE);

// Ends the naming exception when no debugger took it. Registered last, so
// that the process's own handlers see the exception first.
LONG CALLBACK ContinueAfterThreadName(EXCEPTION_POINTERS* info) {
    return info->ExceptionRecord->ExceptionCode == kThreadNameException
               ? EXCEPTION_CONTINUE_EXECUTION
               : EXCEPTION_CONTINUE_SEARCH;
}

GetThreadIdFunction FindGetThreadId() {
    const HMODULE kernel = GetModuleHandleA("kernel32.dll");
    if (kernel == nullptr) return nullptr;
    return reinterpret_cast<GetThreadIdFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(kernel, "GetThreadId")));
}

}  // namespace

ResultCode NameThreadForDebugger(HANDLE thread, const char* name) {
    const GetThreadIdFunction getThreadId = FindGetThreadId();
    if (getThreadId == nullptr) return ResultNotSupported;

    ThreadNameRecord record = {kThreadNameRecordType, name, getThreadId(thread), 0};
    static_assert(sizeof(record) % sizeof(ULONG_PTR) == 0, "the record is whole words");
    ULONG_PTR arguments[kThreadNameArgumentCount];
    memcpy(arguments, &record, sizeof(record));

    // No __try/__except here: a vectored handler ends the exception instead,
    // since an unhandled one would end the process.
    void* handler = AddVectoredExceptionHandler(0, &ContinueAfterThreadName);
    if (handler == nullptr) return ResultSystemError;
    RaiseException(kThreadNameException, 0, kThreadNameArgumentCount, arguments);
    RemoveVectoredExceptionHandler(handler);
    return ResultOk;
}

}  // namespace Znapi
