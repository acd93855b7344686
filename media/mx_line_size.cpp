// The line-size functions of MxUtility.
#include <climits>
#include <cstdint>

#include "media/mx_utility.h"

namespace Znapi {
namespace {

// Bytes of an unaligned line of n >= 0 pixels, in 64-bit arithmetic so that
// no width can overflow.
int64_t UnalignedLineBytes(MxPixelFormat format, int plane, int64_t n) {
    using namespace MxPixelFormats;
    switch (format) {
        case Uyvy8:
        case Yuyv8:
            return 2 * n;
        case Uyvy10:
        case Uyvy10Alt:
        case Yuyv10:
            return (20 * n + 7) / 8;  // 2n packed 10-bit samples
        case Uyvy16:
        case Yuyv16:
            return 4 * n;
        case Y8:
            return n;
        case Y16:
            return 2 * n;
        case Yuv422P8:
            return plane == 0 ? n : (n + 1) / 2;
        case Yuv422P16:
            return plane == 0 ? 2 * n : 2 * ((n + 1) / 2);
        case Yuv422P2_8:
        case Yuv420P2_8:
            return n;
        case Yuv422P2_16:
            return 2 * n;
        case Rgb8:
            return 3 * n;
        case V210:
            return 4 * ((2 * n + 2) / 3);  // words of three samples, not rounded to blocks
        default:
            return 0;  // Raw8, the unsized codes and unknown values
    }
}

int64_t AlignUp64(int64_t n, int64_t align) {
    if (align <= 0) return n;
    const int64_t end = n + align - 1;
    return end - end % align;
}

}  // namespace

int MxUtility::AlignUp(int n, int align) {
    const int64_t aligned = AlignUp64(n, align);
    return aligned > INT_MAX ? static_cast<int>(INT_MAX - INT_MAX % align)
                             : static_cast<int>(aligned);
}

int MxUtility::LineNumBytes(MxPixelFormat format, int plane, int n, int align) {
    if (n < 0) return 0;
    const int64_t aligned = AlignUp64(UnalignedLineBytes(format, plane, n), align);
    if (aligned <= INT_MAX) return static_cast<int>(aligned);
    return align > 0 ? INT_MAX - INT_MAX % align : INT_MAX;
}

}  // namespace Znapi
