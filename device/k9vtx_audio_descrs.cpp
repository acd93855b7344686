// The field tables of the audio encoder and audio capture structures.
#include "device/k9vtx_field_table.h"

namespace Znapi {
namespace {

using namespace K9VtxFieldTable;

// By K9VtxFieldFlag, flags 17 are K9VtxInParams plus K9VtxParamClass2, and 9 is K9VtxInParams plus
// K9VtxParamClass1. Parameter offsets start at 16, after the header fields that WithHeader adds at
// 0, 4 and 8.
constexpr Row kAacEncRows[] = {
    {"CONTAINER", 16, 17, Unsigned(0, 1)},
    {"PROFILE", 20, 17, Unsigned(0, 2)},
    {"CRC_MODE", 24, 17, Boolean()},
    {"ENC_VERSION", 28, 17, Unsigned(0, 1)},
    {"ALG_MODE", 32, 17, Unsigned(0, 1)},
};

constexpr Row kAc3EncRows[] = {
    {"LFE_CHANNEL", 20, 17, Boolean()},
    {"LFE_FILTER", 24, 17, Boolean()},
    {"DYN_RANGE_CTRL1", 28, 17, Boolean()},
    {"DYN_RANGE_CTRL2", 32, 17, Boolean()},
    {"SURROUND_DELAY", 36, 17, Boolean()},
};

constexpr Row kAesEncRows[] = {
    {"BITS_PER_SAMP", 16, 17, Unsigned(0, 2)},
};

// The status row comes last, as WithHeader requires, and its offset counts in the status
// structure. This table gives NumParams 2, NumStatus 1 and NumFields 6.
constexpr Row kAudCapRows[] = {
    {"SAMP_RATE", 16, 9, Unsigned(1, 3)},
    {"CAP_MODE", 20, 9, Unsigned(0, 10)},
    Status("NUM_SAMPS", 4),
};

// Value lists keep their order and repeats: the chip reads them as listed.
constexpr int32_t kAudEncEncoderTypes[] = {0, 1, 2, 3, 7, 14, 15, 17};
constexpr int32_t kAudEncBitrates[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17, 15, 18};

// Flags 33 are K9VtxInParams plus K9VtxParamClass3. The range of ADJUST_MANTISSA, 1073741824 to
// 2147483647, fits a signed 32-bit value, so Unsigned stores it unchanged. The rows give 11
// parameters, 2 status fields and 16 fields in all.
constexpr Row kAudEncRows[] = {
    {"PID", 16, 9, Unsigned(16, 8190)},
    {"STREAM_ID", 20, 9, Signed(-1, 255)},
    {"ENCODER_TYPE", 24, 9, OneOf(kAudEncEncoderTypes)},
    {"PASS_THROUGH", 28, 9, Boolean()},
    {"VOLUME_ADJUSTMENT", 32, 9, Boolean()},
    {"ADJUST_MANTISSA", 36, 33, Unsigned(1073741824, 2147483647)},
    {"ADJUST_EXPONENT", 40, 33, Unsigned(127, 130)},
    {"BITRATE", 44, 9, OneOf(kAudEncBitrates)},
    {"AUDIO_DELAY", 48, 33, Signed(-100, 400)},
    {"STEREO_MODE", 52, 9, Signed(0, 3)},
    {"ALIGNED_PES", 56, 9, Boolean()},
    Status("NUM_SAMPS", 4),
    Status("NUM_FRAMES", 8),
};

constexpr Row kMpaEncRows[] = {
    {"CRC", 16, 17, Boolean()},
};

// The three header fields come before each table's own rows but are not counted in numParams, so
// kAacEnc has 8 fields and 5 parameters.
constexpr auto kAacEnc = WithHeader(kAacEncRows);
constexpr auto kAc3Enc = WithHeader(kAc3EncRows);
constexpr auto kAesEnc = WithHeader(kAesEncRows);
constexpr auto kAudCap = WithHeader(kAudCapRows);
constexpr auto kAudEnc = WithHeader(kAudEncRows);
constexpr auto kMpaEnc = WithHeader(kMpaEncRows);

}  // namespace

ZN_DEFINE_K9VTX_STRUCT_DESCR(K9VtxAacEnc, kAacEnc);
ZN_DEFINE_K9VTX_STRUCT_DESCR(K9VtxAc3Enc, kAc3Enc);
ZN_DEFINE_K9VTX_STRUCT_DESCR(K9VtxAesEnc, kAesEnc);
ZN_DEFINE_K9VTX_STRUCT_DESCR(K9VtxAudCap, kAudCap);
ZN_DEFINE_K9VTX_STRUCT_DESCR(K9VtxAudEnc, kAudEnc);
ZN_DEFINE_K9VTX_STRUCT_DESCR(K9VtxMpaEnc, kMpaEnc);

}  // namespace Znapi
