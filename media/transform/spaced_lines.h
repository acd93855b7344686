// Line positions under the pitch rule of the quadrant and sub-image
// operations: a Pitch of -1 selects the operation's default line distance,
// and every other value, zero and negative included, is the distance as it
// stands. Line i lies at Data + i * distance.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/transform/mx_plane_descr.h"

namespace Znapi {
namespace Qlx1_0 {

struct SpacedLines {
    uint8_t* data;
    ptrdiff_t distance;

    uint8_t* Line(ptrdiff_t i) const { return data + i * distance; }
};

inline ptrdiff_t LineDistance(const MxPlaneDescr& plane, ptrdiff_t defaultDistance) {
    return plane.Pitch == -1 ? defaultDistance : plane.Pitch;
}

inline SpacedLines LinesOf(const MxPlaneDescr& plane, ptrdiff_t defaultDistance) {
    return SpacedLines{plane.Data, LineDistance(plane, defaultDistance)};
}

// Entry k of a vector of quadrants or line sets whose line distance entry 0
// gives for all of them: of the other entries only Data is read, so a caller
// may leave their other fields as they are.
inline SpacedLines EntryLinesOf(const std::vector<MxPlaneDescr>& entries, size_t k,
                                ptrdiff_t defaultDistance) {
    return SpacedLines{entries[k].Data, LineDistance(entries[0], defaultDistance)};
}

}  // namespace Qlx1_0
}  // namespace Znapi
