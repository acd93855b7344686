/*
 * Windows versions of sleeping and atomic exchange. The exchange uses the GCC builtin with
 * sequentially consistent ordering.
 */
#include "platform/xp_functions.h"

#include "platform/win32.h"

namespace Znapi {

void XpSleep(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }

int32_t XpInterlockedExchange(volatile int32_t* target, int32_t value) {
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}

}  // namespace Znapi
