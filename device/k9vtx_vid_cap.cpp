// The field table of the video capture structure.
#include "device/k9vtx_field_table.h"

namespace Znapi {
namespace {

using namespace K9VtxFieldTable;

// These lists sit in this file's unnamed namespace, so the same-named lists in the video encoder
// file are separate arrays, and changing one leaves the other as it is.
constexpr int32_t kWidths[] = {720, 1280, 1920};
constexpr int32_t kHeights[] = {480, 576, 720, 1080};
constexpr int32_t kClosedCaptions[] = {-1, 0, 1, 3, 5, 6};
constexpr int32_t kAfdBars[] = {0, 1, 3};
constexpr int32_t kPixelDepths[] = {0, 2};

// 14 parameters and 24 status fields give NumFields 41. The PTS_OFFSET_L maximum of 4294967295 is
// stored as -1, which K9VtxUnsignedRange reads back as unsigned. The ten CAPT_PTS_H and ten
// CAPT_PTS_L status fields step by 4 from offsets 12 and 52.
constexpr Row kVidCapRows[] = {
    {"WIDTH", 16, 9, OneOf(kWidths)},
    {"HEIGHT", 20, 9, OneOf(kHeights)},
    {"FRAME_RATE", 24, 9, Unsigned(0, 8)},
    {"FORMAT", 28, 9, Unsigned(0, 1)},
    {"DITHERMODE", 32, 9, Unsigned(0, 1)},
    {"CLOSED_CAP", 36, 33, OneOf(kClosedCaptions)},
    {"AFDBAR", 40, 33, OneOf(kAfdBars)},
    {"VBI_CAP_FORMAT", 44, 33, Unsigned(0, 1)},
    {"VIDEO_INDEX_AFD", 52, 33, Boolean()},
    {"VITC", 56, 33, Boolean()},
    {"PTS_OFFSET_H", 60, 33, Unsigned(0, 1)},
    {"PTS_OFFSET_L", 64, 33, Unsigned(0, 4294967295u)},
    {"PIXEL_DEPTH", 68, 9, OneOf(kPixelDepths)},
    {"VBI_SOURCE", 84, 33, Signed(-1, 2)},
    Status("CUR_STATUS", 0),
    Status("NUM_FRAMES", 4),
    Status("CUR_CAPT", 8),
    Status("CAPT_PTS_H_0", 12),
    Status("CAPT_PTS_H_1", 16),
    Status("CAPT_PTS_H_2", 20),
    Status("CAPT_PTS_H_3", 24),
    Status("CAPT_PTS_H_4", 28),
    Status("CAPT_PTS_H_5", 32),
    Status("CAPT_PTS_H_6", 36),
    Status("CAPT_PTS_H_7", 40),
    Status("CAPT_PTS_H_8", 44),
    Status("CAPT_PTS_H_9", 48),
    Status("CAPT_PTS_L_0", 52),
    Status("CAPT_PTS_L_1", 56),
    Status("CAPT_PTS_L_2", 60),
    Status("CAPT_PTS_L_3", 64),
    Status("CAPT_PTS_L_4", 68),
    Status("CAPT_PTS_L_5", 72),
    Status("CAPT_PTS_L_6", 76),
    Status("CAPT_PTS_L_7", 80),
    Status("CAPT_PTS_L_8", 84),
    Status("CAPT_PTS_L_9", 88),
    Status("DELTA_PTS", 92),
};

// Every status row follows the parameter rows, as the compile-time check in WithHeader requires.
constexpr auto kVidCap = WithHeader(kVidCapRows);

}  // namespace

ZN_DEFINE_K9VTX_STRUCT_DESCR(K9VtxVidCap, kVidCap);

}  // namespace Znapi
