#include "media/mx_anc_toc.h"

namespace Znapi {

// Room for a frame's worth of entries up front, so that filling the lists
// does not reallocate while data arrives.
MxAncToc::MxAncToc() {
    first.reserve(kReservedEntries);
    second.reserve(kReservedEntries);
}

}  // namespace Znapi
