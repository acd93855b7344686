// MxPlaneDescr: one plane of one image that a frame transform reads or writes
// (a frame, a field, a quadrant or one plane of a planar format).
#pragma once

#include <cstdint>

namespace Znapi {
namespace Qlx1_0 {

struct MxPlaneDescr {
    // First byte of the plane's first line. The descriptor does not own it.
    uint8_t* Data = nullptr;
    // Samples per line as the operation counts them: two per pixel for the
    // interleaved 4:2:2 formats, three per pixel for Rgb8.
    int32_t Width = 0;
    int32_t NumLines = 1;
    // Bytes from one line start to the next; each operation says what -1 and
    // the other values below 1 mean for it.
    int32_t Pitch = -1;
    // 1 BT.601, 2 BT.709, any other value BT.2020.
    int32_t Colorimetry = 0;
    // Row order; where a source's and a destination's flags differ, the
    // source's rows are taken bottom-up.
    bool Orientation = true;

    MxPlaneDescr() = default;
};

}  // namespace Qlx1_0
}  // namespace Znapi
