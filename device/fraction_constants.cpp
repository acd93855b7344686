// The fraction constants, built at start-up in this order.
#include "device/fraction_constants.h"

#include "platform/startup_ranks.h"
#include "platform/startup_step.h"

namespace Znapi {

// Three 32-bit words with no padding make 12 bytes; the build stops if the key's size differs from
// that.
static_assert(sizeof(ZnFractionNameKey) == 12, "the name map has a 12-byte key");

const ZnFraction kFraction4600000000Over96 ZN_STARTUP_RANK(ZN_RANK_FRACTION_CONSTANTS)(
    4600000000, 96);
const ZnFraction kFraction45000000 ZN_STARTUP_RANK(ZN_RANK_FRACTION_CONSTANTS)(45000000, 1);
const ZnFractionNames kFractionNames ZN_STARTUP_RANK(ZN_RANK_FRACTION_CONSTANTS);

namespace {
// This step shares the constants' rank and follows them in this file.
const StartupStep kFractionConstantsBuilt ZN_STARTUP_RANK(ZN_RANK_FRACTION_CONSTANTS)(
    "fraction constants");
}  // namespace

}  // namespace Znapi
