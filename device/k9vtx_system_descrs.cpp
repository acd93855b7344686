// The field tables of the chip's system, channel and hardware structures and
// of its transport-stream multiplexer.
#include "device/k9vtx_field_table.h"

namespace Znapi {
namespace {

using namespace K9VtxFieldTable;

// COMMAND accepts only these six values, and 1 is not among them; with flags 33 it is a class-3
// parameter.
constexpr int32_t kChannelCommands[] = {0, 2, 3, 4, 5, 6};

constexpr Row kChannelRows[] = {
    {"COMMAND", 16, 33, OneOf(kChannelCommands)},
    Status("STATE", 4),
};

// This structure has only status fields: NumParams 0, NumStatus 2 and NumFields 5, the header
// still included.
constexpr Row kHardwareRows[] = {
    Status("TEMPERATURE1", 20),
    Status("TEMPERATURE2", 24),
};

constexpr int32_t kSystemDelays[] = {150, 200, 350, 650};

// The status offsets 0 to 12 count in the status structure, apart from the parameter offset 16
// that DELAY uses.
constexpr Row kSystemRows[] = {
    {"DELAY", 16, 9, OneOf(kSystemDelays)},
    Status("CUR_STATUS", 0),
    Status("AVAIL_MEM", 4),
    Status("ACTUAL_DELAY", 8),
    Status("ERROR_CODE", 12),
};

// The BITRATE limits, 2500000 and 128000000, and the TS_ID maximum of 65535 all fit a signed
// 32-bit value, so Unsigned keeps them unchanged.
constexpr Row kTsMuxRows[] = {
    {"BITRATE", 16, 33, Unsigned(2500000, 128000000)},
    {"PAT_ITV", 20, 33, Unsigned(1, 100)},
    {"TS_ID", 36, 9, Unsigned(0, 65535)},
    Status("NUM_PIDS", 4),
    Status("NUM_BYTES", 8),
};

// There are only status fields, at 4, 12 and 16, and offset 8 is left undescribed.
constexpr Row kTsPidRows[] = {
    Status("PID", 4),
    Status("NUM_BYTES", 12),
    Status("NUM_FRAMES", 16),
};

// Parameters only: PMT_PID starts at 16 while PCR_PID allows 0.
constexpr Row kTsProgRows[] = {
    {"PMT_PID", 20, 9, Unsigned(16, 8190)},
    {"PCR_PID", 24, 9, Unsigned(0, 8190)},
    {"PMT_ITV", 28, 33, Unsigned(1, 100)},
    {"PCR_ITV", 32, 33, Unsigned(1, 40)},
};

constexpr auto kChannel = WithHeader(kChannelRows);
constexpr auto kHardware = WithHeader(kHardwareRows);
constexpr auto kSystem = WithHeader(kSystemRows);
constexpr auto kTsMux = WithHeader(kTsMuxRows);
constexpr auto kTsPid = WithHeader(kTsPidRows);
constexpr auto kTsProg = WithHeader(kTsProgRows);

}  // namespace

ZN_DEFINE_K9VTX_STRUCT_DESCR(K9VtxChannel, kChannel);
ZN_DEFINE_K9VTX_STRUCT_DESCR(K9VtxHardware, kHardware);
ZN_DEFINE_K9VTX_STRUCT_DESCR(K9VtxSystem, kSystem);
ZN_DEFINE_K9VTX_STRUCT_DESCR(K9VtxTsMux, kTsMux);
ZN_DEFINE_K9VTX_STRUCT_DESCR(K9VtxTsPid, kTsPid);
ZN_DEFINE_K9VTX_STRUCT_DESCR(K9VtxTsProg, kTsProg);

}  // namespace Znapi
