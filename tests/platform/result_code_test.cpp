/*
 * Pins the numeric value of each named result code and checks IsError, which counts a value as an
 * error from 4096 upward.
 */
#include "platform/result_code.h"

#include <gtest/gtest.h>

namespace {

using namespace Znapi;

// Peers and stored data carry these numbers: each must keep its value.
TEST(ResultCode, NamedValuesKeepTheirNumbers) {
    // Each case carries its name, so a mismatch reports which code changed; the numbers alone
    // would not say.
    struct Case {
        const char* name;
        ResultCode value;
        int expected;
    };
    // Every value listed is 0, 2 or at least 4096, so inside the loop only ResultOk and
    // ResultPending exercise the non-error side of IsError.
    const Case cases[] = {
        {"ResultOk", ResultOk, 0},
        {"ResultPending", ResultPending, 2},
        {"ResultBufTooSmall", ResultBufTooSmall, 4097},
        {"ResultInternal", ResultInternal, 4098},
        {"ResultDrvStatus24", ResultDrvStatus24, 4099},
        {"ResultAlreadyExists", ResultAlreadyExists, 4104},
        {"ResultDrvStatus1C", ResultDrvStatus1C, 4108},
        {"ResultDrvStatus22", ResultDrvStatus22, 4111},
        {"ResultNoDriver", ResultNoDriver, 4112},
        {"ResultNotFound", ResultNotFound, 4118},
        {"ResultNotSupported", ResultNotSupported, 4119},
        {"ResultDrvStatus03", ResultDrvStatus03, 4121},
        {"ResultDrvStatus13", ResultDrvStatus13, 4125},
        {"ResultSystemError", ResultSystemError, 4126},
        {"ResultOutOfMemory", ResultOutOfMemory, 4127},
        {"ResultInvalidArg", ResultInvalidArg, 4140},
        {"ResultNoAdapter", ResultNoAdapter, 4141},
        {"ResultResolveFailed", ResultResolveFailed, 4142},
        {"ResultDrvStatus19", ResultDrvStatus19, 4147},
        {"ResultDrvStatus09", ResultDrvStatus09, 4156},
        {"ResultTimeout", ResultTimeout, 4157},
        {"ResultIoError", ResultIoError, 4166},
        {"ResultInvalidTrPars", ResultInvalidTrPars, 4191},
        {"ResultNoService", ResultNoService, 4212},
        {"ResultServiceTooOld", ResultServiceTooOld, 4215},
        {"ResultNotInitialised", ResultNotInitialised, 4223},
        {"ResultUnlockFailed", ResultUnlockFailed, 4224},
        {"ResultAccessFailed", ResultAccessFailed, 4225},
        {"ResultAborted", ResultAborted, 4226},
        {"ResultNoResources", ResultNoResources, 4227},
        {"ResultDrvStatus0C", ResultDrvStatus0C, 4230},
        {"ResultDrvStatus11", ResultDrvStatus11, 4244},
        {"ResultAsyncState", ResultAsyncState, 4245},
        {"ResultNotImplemented", ResultNotImplemented, 4250},
        {"ResultDrvStatus15", ResultDrvStatus15, 4255},
        {"ResultDrvStatus18", ResultDrvStatus18, 4266},
        {"ResultAddressNotFound", ResultAddressNotFound, 4273},
        {"ResultIpv6NotAvailable", ResultIpv6NotAvailable, 4275},
        {"ResultConfigQueryFailed", ResultConfigQueryFailed, 4278},
        {"ResultWmiFailed", ResultWmiFailed, 4279},
        {"ResultAdapterUnknown", ResultAdapterUnknown, 4284},
        {"ResultNoAddress", ResultNoAddress, 4285},
        {"ResultInvalidRequest", ResultInvalidRequest, 4289},
        {"ResultDrvStatus0F", ResultDrvStatus0F, 4312},
        {"ResultDrvStatus17", ResultDrvStatus17, 4318},
        {"ResultDrvStatus25", ResultDrvStatus25, 4378},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value, c.expected) << c.name;
        // The expected flag is derived from the number rather than written per case: 4097 gives
        // true and 2 gives false.
        EXPECT_EQ(IsError(c.value), c.expected >= 4096) << c.name;
    }
}

TEST(ResultCode, OnlyValuesFrom4096AreErrors) {
    EXPECT_FALSE(IsError(ResultPending));
    // 4095 and 4096 sit on either side of the boundary, so moving it by one in either direction
    // fails here.
    EXPECT_FALSE(IsError(4095));
    EXPECT_TRUE(IsError(4096));
    EXPECT_FALSE(IsError(-1)) << "negative values are below the error range";
}

}  // namespace
