// The buffer for ancillary data: one or two regions, one per plane of its
// pixel format, sized by the line-size rule and placed back to back.
#pragma once

#include <cstdint>

#include "media/mx_data_buf.h"
#include "media/mx_pixel_format.h"

namespace Znapi {

struct MxAncRegion {
    uint32_t Addr = 0;      // start in the transfer's address space; 0 when not placed
    int32_t Size = 0;       // bytes
    int32_t Count = 0;      // symbols held, for transfers by symbol count
    int32_t LineBytes = 0;  // bytes per line; 0 or less lets the pixel format decide
};

class MxDataBufAnc : public MxDataBuf {
public:
    static constexpr int kMaxRegions = 2;

    MxDataBufAnc();

    [[nodiscard]] ResultCode FillTrPars(ZnFrameBufTrPars* pars, bool symbolMode) override;
    [[nodiscard]] ResultCode PlaceRegions(uint32_t base, int enable) override;

    // Bytes of region 0 or 1, a multiple of the buffer's alignment; 0 for
    // any other index and for regions of unsized formats.
    int32_t RegionSize(int index) const;

    MxAncRegion regions[kMaxRegions];
    int32_t numRegions = 0;  // regions in use; values above 2 count as 2
    // Region i is plane i of this format; Y8 counts one symbol per pixel,
    // every other format two.
    MxPixelFormat pixelFormat = MxPixelFormats::Uyvy8;
    int32_t reserved1 = 0;  // the reserved fields belong to the buffer's users
    int32_t reserved2 = 0;
    int32_t numLines = 0;      // lines in each region
    int32_t extraPixels = 0;   // non-zero: each region is four pixels longer
    int32_t reserved3 = -1;
    int32_t symbolsPerLine = -1;

private:
    int RegionsInUse() const;
};

}  // namespace Znapi
