// A buffer object describing memory that receives data from a device. Users
// of the buffer move it through its states: 0 new, 1 regions may be placed,
// 2 transfer parameters may be filled.
#pragma once

#include <cstdint>
#include <vector>

#include "media/mx_ref_count_object.h"
#include "media/zn_frame_buf_tr_pars.h"
#include "platform/result_code.h"

namespace Znapi {

namespace MxDataBufState {
constexpr int32_t New = 0;
constexpr int32_t Placeable = 1;
constexpr int32_t Fillable = 2;
}  // namespace MxDataBufState

// An entry of a buffer's item list; its content belongs to the buffer's users.
struct MxDataBufItem {
    uint32_t words[3];
};

class MxDataBuf : public MxRefCountObject {
public:
    static constexpr int32_t kKindAnc = 4;

    ~MxDataBuf() override = default;
    // Fills `pars` with where the regions lie and what to move;
    // ResultNotInitialised outside state 2, ResultInvalidTrPars for
    // parameters of another kind.
    [[nodiscard]] virtual ResultCode FillTrPars(ZnFrameBufTrPars* pars, bool symbolMode) = 0;
    // Lays the regions out from `base`, or clears them when base or enable is
    // 0; ResultNotInitialised outside state 1.
    [[nodiscard]] virtual ResultCode PlaceRegions(uint32_t base, int enable) = 0;

    int32_t kind;
    int32_t state = MxDataBufState::New;
    int32_t reserved = 0;
    int32_t alignment = 32;  // byte alignment of region sizes
    std::vector<MxDataBufItem> items;

protected:
    explicit MxDataBuf(int32_t kind) : kind(kind) {}
};

}  // namespace Znapi
