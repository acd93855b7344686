// MxTransform: packing and bit-depth conversions between 8-bit, packed 10-bit
// and 16-bit 4:2:2 samples.
//
// Width counts samples (two per pixel). Conversions that keep the sample
// order take any count; those that swap or build pixel pairs take whole pairs.
// Narrowing from 16-bit words keeps the low ten bits of each sample, so no
// sample spills into its neighbours.
#include "media/blocks/packed10_scalar.h"
#include "media/transform/mx_transform.h"
#include "media/transform/pack10_lines.h"
#include "media/transform/plane_lines.h"
#include "media/transform/repack10_lines.h"
#include "media/transform/unpack10_lines.h"

namespace Znapi {
namespace Qlx1_0 {
namespace {

int NonNegative(int n) { return n > 0 ? n : 0; }

unsigned Word(const uint8_t* line, int index) { return LoadLe16(line + 2 * index); }

// Bytes per line: the top eight of the ten bits of words first, first + step,
// first + 2 * step ... of the source line.
void NarrowWordLines(const MxPlaneDescr& src, const MxPlaneDescr& dst, int bytes, int step,
                     int first) {
    PlaneLines in(src), out(dst);
    for (int i = 0; i < dst.NumLines; ++i) {
        for (int j = 0; j < bytes; ++j) {
            out.Line()[j] = static_cast<uint8_t>(Word(in.Line(), step * j + first) >> 2);
        }
        in.Next(2 * static_cast<ptrdiff_t>(step) * bytes);
        out.Next(bytes);
    }
}

}  // namespace

void MxTransform::Yuv422P16ToUyvy10(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst) {
    PackThreePlanes16To10Lines(src, dst, nullptr);
}

void MxTransform::Yuv422P2_16ToUyvy10(const std::vector<MxPlaneDescr>& src,
                                      const MxPlaneDescr& dst) {
    PackTwoPlanes16To10Lines(src, dst, nullptr);
}

void MxTransform::Uyvy10ToYuyv8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    Unpack10To8Lines(src, dst, SampleOrder::PairsSwapped, nullptr);
}

void MxTransform::Uyvy10ToYuyv16(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    Unpack10To16Lines(src, dst, SampleOrder::PairsSwapped, nullptr);
}

void MxTransform::Uyvy16ToY8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    // Dst.Width counts luma samples: the second word of each pair.
    NarrowWordLines(src, dst, NonNegative(dst.Width), 2, 1);
}

void MxTransform::Uyvy16ToUyvy8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    NarrowWordLines(src, dst, NonNegative(src.Width), 1, 0);
}

void MxTransform::Uyvy16ToUyvy10(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    Pack16To10Lines(src, dst, nullptr);
}

void MxTransform::Uyvy10ToUyvy8(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    Unpack10To8Lines(src, dst, SampleOrder::Kept, nullptr);
}

void MxTransform::Uyvy10ToUyvy16(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    Unpack10To16Lines(src, dst, SampleOrder::Kept, nullptr);
}

void MxTransform::Uyvy10LsbToMsb(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    LsbToMsbLines(src, dst, nullptr);
}

void MxTransform::Uyvy10ToYuyv10(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    SwapPairs10Lines(src, dst, nullptr);
}

}  // namespace Qlx1_0
}  // namespace Znapi
