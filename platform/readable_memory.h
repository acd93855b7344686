// How much of the memory at an address this process can read, as the
// system's own page tables say: for regions that another party (a driver)
// maps into the process without saying how large they are.
#pragma once

#include <cstddef>

namespace Znapi {

// The number of bytes from `address` on, at most `wanted`, that lie in
// committed pages that may be read.
size_t ReadableBytesAt(const void* address, size_t wanted);

}  // namespace Znapi
