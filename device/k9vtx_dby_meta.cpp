// The field table of the audio metadata structure.
#include "device/k9vtx_field_table.h"

namespace Znapi {
namespace {

using namespace K9VtxFieldTable;

// All 33 rows are parameters with flags 9 (K9VtxInParams plus K9VtxParamClass1), stepping by 4
// bytes. Offsets 16, 20 and 112 to 124 get no row, so the descriptor lists nothing there. With the
// header this gives NumFields 36, NumParams 33 and NumStatus 0.
constexpr Row kDbyMetaRows[] = {
    {"DIALNORM_INIT", 24, 9, Unsigned(1, 31)},
    {"DC_FILTER", 28, 9, Boolean()},
    {"COMP_CHAR", 32, 9, Unsigned(0, 5)},
    {"DCOMP", 36, 9, Unsigned(0, 7)},
    {"D2COMP", 40, 9, Unsigned(0, 7)},
    {"CCOMP", 44, 9, Unsigned(0, 7)},
    {"C2COMP", 48, 9, Unsigned(0, 7)},
    {"USE_DEEMPH", 52, 9, Boolean()},
    {"BW_FILT_INUSE", 56, 9, Boolean()},
    {"USE_PHASE90", 60, 9, Boolean()},
    {"X_BS_I2_EX", 64, 9, Boolean()},
    {"HEADPHONE_MODE", 68, 9, Unsigned(0, 3)},
    {"AD_CONV_TYPE", 72, 9, Unsigned(0, 1)},
    {"MIXING_LEVEL", 76, 9, Unsigned(0, 31)},
    {"COPYRIGHT_BIT", 80, 9, Boolean()},
    {"ORIGINAL_BS", 84, 9, Boolean()},
    {"BS_MODE", 88, 9, Unsigned(0, 7)},
    {"ROOM_TYPE", 92, 9, Unsigned(0, 2)},
    {"DOLBY_SUR_MODE", 96, 9, Unsigned(0, 3)},
    {"LFE_FILT_INUSE", 100, 9, Boolean()},
    {"X_BS_I1_EX", 104, 9, Boolean()},
    {"ADV_DRC_INUSE", 108, 9, Boolean()},
    {"C_MIX_LEVEL", 128, 9, Unsigned(0, 3)},
    {"SUR_MIX_LEVEL", 132, 9, Unsigned(0, 3)},
    {"D_MIX_MODE", 136, 9, Unsigned(0, 3)},
    {"LT_RT_C_MIX_LEVEL", 140, 9, Unsigned(0, 8)},
    {"LT_RT_SUR_MIX_LEVEL", 144, 9, Unsigned(3, 8)},
    {"LO_RO_C_MIX_LEVEL", 148, 9, Unsigned(0, 8)},
    {"LO_RO_SUR_MIX_LEVEL", 152, 9, Unsigned(3, 8)},
    {"D_SUR_EX_MODE", 156, 9, Unsigned(0, 2)},
    {"SUR_ATT_ON", 160, 9, Boolean()},
    {"AUD_PROD_INFO_FLAG", 164, 9, Boolean()},
    {"LFE_CHANNEL_SWITCH", 168, 9, Boolean()},
};

constexpr auto kDbyMeta = WithHeader(kDbyMetaRows);

}  // namespace

// Defines kK9VtxDbyMeta, whose FieldNames and FieldDescrs are parallel arrays: entry 3 of each is
// DIALNORM_INIT at offset 24, the first row after the header.
ZN_DEFINE_K9VTX_STRUCT_DESCR(K9VtxDbyMeta, kDbyMeta);

}  // namespace Znapi
