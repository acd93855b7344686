// The result of every fallible operation of the device library. 0 is success,
// values below 4096 are success of some kind (2: a request still running),
// every value of 4096 or more is an error. Test with IsError, never with != 0.
#pragma once

#include <cstdint>

namespace Znapi {

using ResultCode = int32_t;

constexpr ResultCode ResultOk = 0;
constexpr ResultCode ResultPending = 2;
constexpr ResultCode ResultErrorBase = 0x1000;

constexpr ResultCode ResultBufTooSmall = 0x1001;
constexpr ResultCode ResultInternal = 0x1002;
constexpr ResultCode ResultDrvStatus24 = 0x1003;
constexpr ResultCode ResultAlreadyExists = 0x1008;
constexpr ResultCode ResultDrvStatus1C = 0x100C;
constexpr ResultCode ResultDrvStatus22 = 0x100F;
constexpr ResultCode ResultNoDriver = 0x1010;
constexpr ResultCode ResultNotFound = 0x1016;
constexpr ResultCode ResultNotSupported = 0x1017;
constexpr ResultCode ResultDrvStatus03 = 0x1019;
constexpr ResultCode ResultDrvStatus13 = 0x101D;
constexpr ResultCode ResultSystemError = 0x101E;
constexpr ResultCode ResultOutOfMemory = 0x101F;
constexpr ResultCode ResultInvalidArg = 0x102C;
constexpr ResultCode ResultNoAdapter = 0x102D;
constexpr ResultCode ResultResolveFailed = 0x102E;
constexpr ResultCode ResultDrvStatus19 = 0x1033;
constexpr ResultCode ResultDrvStatus09 = 0x103C;
constexpr ResultCode ResultTimeout = 0x103D;
constexpr ResultCode ResultIoError = 0x1046;
constexpr ResultCode ResultInvalidTrPars = 0x105F;
constexpr ResultCode ResultNoService = 0x1074;
constexpr ResultCode ResultServiceTooOld = 0x1077;
constexpr ResultCode ResultNotInitialised = 0x107F;
constexpr ResultCode ResultUnlockFailed = 0x1080;
constexpr ResultCode ResultAccessFailed = 0x1081;
constexpr ResultCode ResultAborted = 0x1082;
constexpr ResultCode ResultNoResources = 0x1083;
constexpr ResultCode ResultDrvStatus0C = 0x1086;
constexpr ResultCode ResultDrvStatus11 = 0x1094;
constexpr ResultCode ResultAsyncState = 0x1095;
constexpr ResultCode ResultNotImplemented = 0x109A;
constexpr ResultCode ResultDrvStatus15 = 0x109F;
constexpr ResultCode ResultDrvStatus18 = 0x10AA;
constexpr ResultCode ResultAddressNotFound = 0x10B1;
constexpr ResultCode ResultIpv6NotAvailable = 0x10B3;
constexpr ResultCode ResultConfigQueryFailed = 0x10B6;
constexpr ResultCode ResultWmiFailed = 0x10B7;
constexpr ResultCode ResultAdapterUnknown = 0x10BC;
constexpr ResultCode ResultNoAddress = 0x10BD;
constexpr ResultCode ResultInvalidRequest = 0x10C1;
constexpr ResultCode ResultDrvStatus0F = 0x10D8;
constexpr ResultCode ResultDrvStatus17 = 0x10DE;
constexpr ResultCode ResultDrvStatus25 = 0x111A;

constexpr bool IsError(ResultCode result) { return result >= ResultErrorBase; }

}  // namespace Znapi

// Ends the calling function with the result of `expression` when that is an
// error; a success of any kind goes on to the next statement.
#define ZN_RETURN_IF_ERROR(expression)                       \
    do {                                                     \
        const ::Znapi::ResultCode zn_result_ = (expression); \
        if (::Znapi::IsError(zn_result_)) return zn_result_; \
    } while (false)
