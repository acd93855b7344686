#include "media/mx_data_buf_anc.h"

#include <algorithm>
#include <climits>

#include "media/mx_utility.h"

namespace Znapi {
namespace {

// Sizes come from caller-set counts: a negative product holds nothing, and
// one beyond the int range is capped rather than wrapped.
int ClampToSize(int64_t bytes) {
    return static_cast<int>(std::min<int64_t>(std::max<int64_t>(bytes, 0), INT_MAX));
}

constexpr int kTrParsAlignment = 32;  // symbol-count transfers, whatever the buffer's

// Bytes of `count` symbols as the transfer moves them.
int64_t SymbolBytes(int64_t count, int32_t dataFormat) {
    return dataFormat == ZnFrameBufTrPars::kDataFormatPacked10 ? (count * 10 + 7) / 8 : count * 2;
}

}  // namespace

MxDataBufAnc::MxDataBufAnc() : MxDataBuf(kKindAnc) {}

int MxDataBufAnc::RegionsInUse() const { return std::clamp(numRegions, 0, kMaxRegions); }

int32_t MxDataBufAnc::RegionSize(int index) const {
    if (index < 0 || index >= kMaxRegions) return 0;
    const int64_t lines = std::max(numLines, 0);
    const MxAncRegion& region = regions[index];
    if (region.LineBytes > 0) {
        return MxUtility::AlignUp(ClampToSize(region.LineBytes * lines), alignment);
    }
    // An unset count of symbols (-1) stays as it is: for Y8 that is -1 pixel
    // a line, which the extra pixels can outweigh. A sum below 0 sizes nothing.
    const int64_t symbols = symbolsPerLine;
    const int64_t pixelsPerLine = pixelFormat == MxPixelFormats::Y8 ? symbols : symbols / 2;
    const int64_t pixels = pixelsPerLine * lines + (extraPixels != 0 ? 4 : 0);
    // The region is sized as one long line of its plane.
    return MxUtility::LineNumBytes(pixelFormat, index, ClampToSize(pixels), alignment);
}

ResultCode MxDataBufAnc::PlaceRegions(uint32_t base, int enable) {
    if (state != MxDataBufState::Placeable) return ResultNotInitialised;
    const bool place = base != 0 && enable != 0;
    for (int i = 0; i < RegionsInUse(); ++i) {
        MxAncRegion& region = regions[i];
        if (place) {
            region.Addr = base;
            region.Size = RegionSize(i);
            base += static_cast<uint32_t>(region.Size);
        } else {
            region.Addr = 0;
            region.Size = 0;
            region.Count = 0;
        }
    }
    return ResultOk;
}

ResultCode MxDataBufAnc::FillTrPars(ZnFrameBufTrPars* pars, bool symbolMode) {
    if (state != MxDataBufState::Fillable) return ResultNotInitialised;
    auto* anc = dynamic_cast<ZnFrameBufTrParsAnc2*>(pars);
    if (anc == nullptr || anc->Kind != ZnFrameBufTrPars::kKindAnc) return ResultInvalidTrPars;

    const bool twoRegions = RegionsInUse() == 2;
    anc->ExtraPixels = extraPixels;
    anc->Addr = regions[0].Addr;
    anc->TwoRegions = twoRegions;
    anc->Addr2 = twoRegions ? regions[1].Addr : 0;
    if (symbolMode) {
        const int64_t bytes = SymbolBytes(std::max(regions[0].Count, 0), anc->DataFormat);
        anc->Size = MxUtility::AlignUp(ClampToSize(bytes), kTrParsAlignment);
        return ResultOk;  // Size2 stays as it was
    }
    anc->Size = twoRegions ? RegionSize(0) : regions[0].Size;
    anc->Size2 = twoRegions ? RegionSize(1) : 0;
    return ResultOk;
}

}  // namespace Znapi
