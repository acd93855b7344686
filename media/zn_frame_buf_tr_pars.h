// Transfer parameters: where the device transfer puts the data of a frame
// buffer and how many bytes it moves. Only the fields that the media buffers
// fill are declared here.
#pragma once

#include <cstdint>

namespace Znapi {

class ZnFrameBufTrPars {
public:
    static constexpr int32_t kKindAnc = 3;               // a ZnFrameBufTrParsAnc2
    static constexpr int32_t kDataFormatPacked10 = 64;  // packed 10-bit symbols

    ZnFrameBufTrPars() = default;
    explicit ZnFrameBufTrPars(int32_t kind) : Kind(kind) {}
    virtual ~ZnFrameBufTrPars() = default;

    uint32_t Addr = 0;       // start of the first region in the transfer's address space
    int32_t Size = 0;        // bytes of the first transfer
    int32_t DataFormat = 0;
    int32_t Kind = 0;
};

// Ancillary data in one or two regions.
class ZnFrameBufTrParsAnc2 : public ZnFrameBufTrPars {
public:
    ZnFrameBufTrParsAnc2() : ZnFrameBufTrPars(kKindAnc) {}

    int32_t ExtraPixels = 0;
    bool TwoRegions = false;
    uint32_t Addr2 = 0;  // start of the second region, or 0
    int32_t Size2 = 0;   // bytes of the second region, or 0
};

}  // namespace Znapi
