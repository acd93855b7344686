// The process-wide utility object and its CRC-8 table.
#include "media/mx_utility.h"

#include "platform/startup_ranks.h"
#include "platform/startup_step.h"
#include "platform/xp.h"

namespace Znapi {
namespace {

constexpr uint8_t kCrc8Generator = 0x1D;  // x^8 + x^4 + x^3 + x^2 + 1

std::array<uint8_t, 256> MakeCrc8Table() {
    std::array<uint8_t, 256> table{};
    for (int i = 0; i < 256; ++i) {
        uint8_t remainder = static_cast<uint8_t>(i);
        for (int bit = 0; bit < 8; ++bit) {
            const bool carry = (remainder & 0x80) != 0;
            remainder = static_cast<uint8_t>(remainder << 1);
            if (carry) remainder ^= kCrc8Generator;
        }
        table[i] = remainder;
    }
    return table;
}

// Built on first use, and at start-up at the latest through this call,
// so that a static object elsewhere that asks for it early gets a whole one.
const StartupCall g_builtAtStartUp ZN_STARTUP_RANK(ZN_RANK_MEDIA_UTILITY)(
    [] { MxUtility::Instance(); });
const StartupStep g_utilityBuilt ZN_STARTUP_RANK(ZN_RANK_MEDIA_UTILITY)("media utility");

}  // namespace

MxUtility& MxUtility::Instance() {
    static MxUtility utility;
    return utility;
}

MxUtility::MxUtility() : lock(Xp::NewCritSec()), crc8Table(MakeCrc8Table()) {
    if (lock != nullptr && IsError(lock->Init())) lock.reset();
}

MxUtility::~MxUtility() = default;

}  // namespace Znapi
