// The record of one device or service event, as the device monitor and the
// local-service client produce it and the event watchers hand it on.
#pragma once

#include <cstdint>

namespace Znapi {

// Event types that the device monitor reports (bits, so that a watcher can
// test them against its callbacks' masks).
constexpr int kZnEventArrival = 1;
constexpr int kZnEventRemoval = 2;

// ZnEventArgs::Kind: which family of driver interfaces the device speaks.
constexpr int32_t kZnEventKindClassAB = 0;     // classes A and B
constexpr int32_t kZnEventKindClassCBb2 = 1;   // classes C and Bb2
constexpr int32_t kZnEventKindService = 3;     // an event of the local service

struct ZnEventArgs {
    int32_t Kind;
    int32_t Reserved0;
    uint64_t Serial;
    int32_t Reserved1;
    int32_t Reserved2;
    // Written by the watcher before each callback: the callback's own context.
    void* Context;
    int32_t Reserved3;
};

// The record the 32-bit library has always handed on.
static_assert(sizeof(void*) != 4 || sizeof(ZnEventArgs) == 32, "ZnEventArgs is 32 bytes on 32-bit");

}  // namespace Znapi
