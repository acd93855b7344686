#include "platform/readable_memory.h"

#include <cstdint>

#include "platform/win32.h"

namespace Znapi {
namespace {

bool MayRead(const MEMORY_BASIC_INFORMATION& pages) {
    constexpr DWORD kReadable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY |
                                PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE |
                                PAGE_EXECUTE_WRITECOPY;
    // A guard page faults once on the first touch, whatever else it allows.
    return pages.State == MEM_COMMIT && (pages.Protect & kReadable) != 0 &&
           (pages.Protect & (PAGE_GUARD | PAGE_NOACCESS)) == 0;
}

}  // namespace

size_t ReadableBytesAt(const void* address, size_t wanted) {
    const uintptr_t start = reinterpret_cast<uintptr_t>(address);
    size_t readable = 0;
    // Pages of one allocation may differ in state or protection: walk the
    // runs of alike pages until enough is found or one may not be read.
    while (readable < wanted) {
        MEMORY_BASIC_INFORMATION pages{};
        const auto* at = reinterpret_cast<const void*>(start + readable);
        if (VirtualQuery(at, &pages, sizeof pages) != sizeof pages || !MayRead(pages)) break;
        const uintptr_t end = reinterpret_cast<uintptr_t>(pages.BaseAddress) + pages.RegionSize;
        if (end <= start + readable) break;
        readable = static_cast<size_t>(end - start);
    }
    return readable < wanted ? readable : wanted;
}

}  // namespace Znapi
