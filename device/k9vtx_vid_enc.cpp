// The field table of the video encoder structure.
#include "device/k9vtx_field_table.h"

namespace Znapi {
namespace {

using namespace K9VtxFieldTable;

// Value lists keep their order and repeats: the profile and level lists hold
// the values of two codecs one after the other.
constexpr int32_t kClosedCaptions[] = {-1, 0, 1, 3, 5, 6};
// OneOf counts every entry in numValues, so this list allows 10 values, 0 included. kProfiles
// gives 9 and kLevels 12, repeats counted.
constexpr int32_t kHorizontalRescales[] = {0, 352, 480, 528, 544, 640, 704, 960, 1280, 1440};
constexpr int32_t kProfiles[] = {0, 3, 4, 6, 7, 0, 3, 4, 5};
constexpr int32_t kLevels[] = {0, 30, 31, 32, 40, 41, 0, 2, 4, 5, 6, 8};
// These hold the same values as the video capture file's lists of the same name, but they are
// separate arrays.
constexpr int32_t kAfdBars[] = {0, 1, 3};
constexpr int32_t kPixelDepths[] = {0, 2};

// 27 parameters and 8 status fields make 38 fields with the header. Flags 9, 17 and 33 put a
// parameter in class 1, 2 or 3 alongside K9VtxInParams. RATE_CONTROL_MODE's range of 0 to 0 admits
// only 0.
constexpr Row kVidEncRows[] = {
    {"PID", 16, 9, Unsigned(16, 8190)},
    {"STREAM_ID", 20, 17, Signed(-1, 255)},
    {"ENC_TYPE", 24, 9, Unsigned(0, 1)},
    {"CLOSED_CAP", 28, 33, OneOf(kClosedCaptions)},
    {"CHROMA_SAMPLING", 36, 9, Unsigned(0, 2)},
    {"ASPECT_RATIO", 40, 33, Unsigned(0, 3)},
    {"HORZ_RESCALE", 48, 17, OneOf(kHorizontalRescales)},
    {"INV_TELECINE_DETECT", 56, 17, Boolean()},
    {"WEIGHTED_PREDICTION", 88, 17, Boolean()},
    {"GOP_STRUCTURE", 104, 17, Unsigned(0, 4)},
    {"GOP_SIZE", 108, 33, Unsigned(0, 300)},
    {"CLOSED_GOP", 112, 33, Boolean()},
    {"PROFILE", 124, 17, OneOf(kProfiles)},
    {"LEVEL", 128, 33, OneOf(kLevels)},
    {"ADAPTIVE_QUANTIZATION", 132, 17, Boolean()},
    {"QUANTIZATION_TABLE", 140, 17, Unsigned(0, 4)},
    {"CODING_MODE", 144, 9, Unsigned(0, 3)},
    {"RATE_CONTROL_MODE", 148, 17, Unsigned(0, 0)},
    {"VIDEO_BITRATE", 152, 33, Unsigned(256000, 80000000)},
    {"VBR_MAX_BITRATE", 156, 17, Unsigned(256000, 80000000)},
    {"CVBR_TARGET_QP", 164, 33, Unsigned(1, 51)},
    {"IDR_FREQUENCY", 168, 33, Unsigned(0, 255)},
    {"VBV_MAX_DELAY", 184, 33, Unsigned(0, 1000)},
    {"AFDBAR", 188, 17, OneOf(kAfdBars)},
    {"VITC", 192, 17, Boolean()},
    {"PIXEL_DEPTH", 196, 9, OneOf(kPixelDepths)},
    {"SYNC_LOSS_IMAGE", 212, 17, Unsigned(0, 1)},
    Status("CUR_WIDTH", 4),
    Status("CUR_HEIGHT", 8),
    Status("NUM_FRAMES", 12),
    Status("NUM_BYTES_H", 16),
    Status("NUM_BYTES_L", 20),
    Status("CUR_PROFILE", 24),
    Status("CUR_LEVEL", 28),
    Status("CUR_FRAMEQP", 32),
};

constexpr auto kVidEnc = WithHeader(kVidEncRows);

}  // namespace

// Defines kK9VtxVidEnc; entry 3 of its FieldNames is PID, the first name after the three header
// names.
ZN_DEFINE_K9VTX_STRUCT_DESCR(K9VtxVidEnc, kVidEnc);

}  // namespace Znapi
