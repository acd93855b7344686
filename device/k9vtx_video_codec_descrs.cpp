// The field tables of the two video codec structures.
#include "device/k9vtx_field_table.h"

namespace Znapi {
namespace {

using namespace K9VtxFieldTable;

// Rows of the H.264 encoder structure; their second numbers rise row by row, and each row's last
// part gives its kind, a boolean or an unsigned range such as 0 to 1000.
constexpr Row kH264EncRows[] = {
    {"TRANSF_8X8", 20, 33, Boolean()},
    {"CABAC", 24, 33, Boolean()},
    {"VBV_DELAY_MAX", 56, 17, Unsigned(0, 1000)},
    {"INTRA_SCORE_AVG", 60, 33, Boolean()},
    {"CHROMA_SCALING_LIST", 64, 17, Boolean()},
};

// VBV_DELAY_MAX recurs here with its own range, 0 to 728, separate from the H.264 table's.
constexpr Row kMp2vEncRows[] = {
    {"INTRA_DC_PRECISION", 16, 33, Unsigned(0, 4)},
    {"QSCALE_TYPE", 20, 33, Unsigned(0, 1)},
    {"INTRA_VLC_FMT", 24, 33, Unsigned(0, 1)},
    {"ALTERNATE_SCAN", 28, 33, Boolean()},
    {"VBV_DELAY_MAX", 44, 17, Unsigned(0, 728)},
    {"LOW_DELAY_FLAG", 48, 17, Boolean()},
};

constexpr auto kH264Enc = WithHeader(kH264EncRows);
constexpr auto kMp2vEnc = WithHeader(kMp2vEncRows);

}  // namespace

ZN_DEFINE_K9VTX_STRUCT_DESCR(K9VtxH264Enc, kH264Enc);
ZN_DEFINE_K9VTX_STRUCT_DESCR(K9VtxMp2vEnc, kMp2vEnc);

}  // namespace Znapi
