// MxUtility: the media code's process-wide utility object.
#pragma once

#include "media/mx_pixel_format.h"

namespace Znapi {

class MxUtility {
public:
    // Line sizes read no state of the object: they may be called before
    // start-up, directly or through Instance().

    // The smallest multiple of `align` not below n; n itself when align is -1.
    // An alignment of 0 or below -1 also leaves n unchanged.
    static int AlignUp(int n, int align);

    // Bytes of one line of n pixels of the given plane (0 luma, other values
    // chroma; it matters for the planar 4:2:2 formats only), aligned. Formats
    // without a size (Raw8, codes from 17 up, negative codes) and negative
    // widths give 0; a size beyond the int range is capped at its largest
    // aligned value.
    static int LineNumBytes(MxPixelFormat format, int plane, int n, int align);
};

}  // namespace Znapi
