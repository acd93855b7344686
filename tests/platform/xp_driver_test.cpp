// The driver object against a simulated device (tests/platform/simulated_device.h).
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include "platform/driver_classes.h"
#include "platform/xp.h"
#include "platform/xp_driver_windows.h"
#include "tests/platform/simulated_device.h"
#include "tests/platform/wait_helpers.h"

namespace {

using namespace Znapi;
using namespace std::chrono_literals;
using zntest::Background;
using zntest::Bytes;
using zntest::FailsWith;
using zntest::Pends;
using zntest::Returns;

// Control code sent with every request in these tests; the tests only check that it reaches the
// simulated device unchanged.
constexpr int kCode = 0x00222004;
constexpr const char* kDevicePath = "\\\\?\\sim#device#0";

// Each test gets a fresh simulated device and a driver bound to it. The driver's system calls go
// to the simulation, and the tests inspect what it recorded: opens, requests, reads, writes and
// the number of system calls.
class DriverTest : public ::testing::Test {
protected:
    zntest::SimulatedDevice device;
    // Declared after device, so the device already exists when the driver is constructed with it,
    // because members are built in declaration order.
    XpDriverWindows driver{DevClassDescA, device};

    // Mode 0 opens a synchronous handle and mode 1 an overlapped one, as the first test checks.
    // The ASSERT inside a void helper ends only the helper, not the calling test.
    void OpenInMode(int mode) { ASSERT_EQ(driver.Open(kDevicePath, mode), ResultOk); }
};

// --- opening ---------------------------------------------------------------

TEST_F(DriverTest, OpenUsesSharedReadWriteAndTheModesFlag) {
    struct Case {
        int mode;
        DWORD flags;
    };
    // Mode 0 gives plain FILE_ATTRIBUTE_NORMAL. Mode 1 adds FILE_FLAG_OVERLAPPED. Access and
    // sharing are the same in both modes.
    for (const Case& c : {Case{0, FILE_ATTRIBUTE_NORMAL},
                          Case{1, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED}}) {
        // Cleared on each pass so that size 1 counts only this pass's open, even though the same
        // driver stays open from the pass before.
        device.opens.clear();
        ASSERT_EQ(driver.Open(kDevicePath, c.mode), ResultOk);
        ASSERT_EQ(device.opens.size(), 1u);
        EXPECT_EQ(device.opens[0].path, kDevicePath);
        EXPECT_EQ(device.opens[0].access, GENERIC_READ | GENERIC_WRITE);
        EXPECT_EQ(device.opens[0].share, FILE_SHARE_READ | FILE_SHARE_WRITE);
        EXPECT_EQ(device.opens[0].flags, c.flags) << c.mode;
        std::string path;
        EXPECT_EQ(driver.GetPath(path), ResultOk);
        EXPECT_EQ(path, kDevicePath);
    }
    // Only modes 0 and 1 exist; any other mode is refused with ResultInvalidArg.
    EXPECT_EQ(driver.Open(kDevicePath, 2), ResultInvalidArg);
}

// 255 characters plus the terminator fit. 256 characters plus the terminator (257 bytes) are
// refused by both Open and OpenSerial.
TEST_F(DriverTest, PathsOf256BytesWithTheTerminatorDoNotFit) {
    const std::string longest(255, 'p');
    EXPECT_EQ(driver.Open(longest.c_str(), 0), ResultOk);
    const std::string tooLong(256, 'p');
    // Counted after the successful open, so the comparison below shows that the refused opens made
    // no system open at all.
    const size_t opensBefore = device.opens.size();
    EXPECT_EQ(driver.Open(tooLong.c_str(), 0), ResultBufTooSmall);
    EXPECT_EQ(driver.OpenSerial(tooLong.c_str()), ResultBufTooSmall);
    EXPECT_EQ(device.opens.size(), opensBefore) << "nothing opened";
    // Filled in advance so the test can see GetPath overwrite it.
    std::string path = "stale";
    EXPECT_EQ(driver.GetPath(path), ResultOk);
    // The refused open still closed the 255-character device before it checked the length. After
    // it the path is empty and requests report ResultNotInitialised.
    EXPECT_EQ(path, "") << "the earlier device was closed first";
    EXPECT_EQ(driver.IoCtl(kCode, nullptr, 0, nullptr, nullptr, nullptr), ResultNotInitialised);
}

TEST_F(DriverTest, AMissingDeviceLeavesTheObjectClosed) {
    // The simulated open of this path fails with the mapped system error. File-not-found becomes
    // ResultAccessFailed.
    device.openErrors[kDevicePath] = ERROR_FILE_NOT_FOUND;
    EXPECT_EQ(driver.Open(kDevicePath, 1), ResultAccessFailed);
    char path[IXpDriver::kPathSize];
    // Filled with 'x' so that the check below proves GetPath writes every byte of the array, not
    // just the string.
    std::memset(path, 'x', sizeof path);
    driver.GetPath(path);
    for (char c : path) ASSERT_EQ(c, '\0') << "an empty, zero-padded path";
    EXPECT_EQ(driver.IoCtl(kCode, nullptr, 0, nullptr, nullptr, nullptr), ResultNotInitialised);
}

TEST_F(DriverTest, GetPathIntoAnArrayIsZeroPadded) {
    OpenInMode(0);
    char path[IXpDriver::kPathSize];
    std::memset(path, 'x', sizeof path);
    driver.GetPath(path);
    EXPECT_STREQ(path, kDevicePath);
    // Every byte from the end of the string to the end of the array must be zero.
    for (size_t i = std::strlen(kDevicePath); i < sizeof path; ++i) ASSERT_EQ(path[i], '\0') << i;
}

TEST_F(DriverTest, OpenByIndexPicksThePresentInterfaceByIndexAndFriendlyName) {
    device.interfaces = {{"\\\\?\\dev#0", true, "ZN Capture 2"},
                         {"\\\\?\\dev#1", true, "ZN Output 1"},
                         {"\\\\?\\dev#2", false, ""}};
    struct Case {
        int index;
        const char* prefix;
        ResultCode result;
        const char* path;
    };
    // Index picks one interface from the whole list, and a prefix must then match that interface's
    // friendly name. So index 1 with "ZN Cap" fails, because dev#1 is "ZN Output 1". The
    // comparison is case-sensitive, an empty prefix matches anything, a prefix never matches an
    // empty name, and an index out of range, either way, gives ResultNotFound.
    const Case cases[] = {
        {1, nullptr, ResultOk, "\\\\?\\dev#1"},
        {2, nullptr, ResultOk, "\\\\?\\dev#2"},
        {0, "ZN Cap", ResultOk, "\\\\?\\dev#0"},
        {1, "ZN Cap", ResultNotFound, ""},
        {0, "zn cap", ResultNotFound, ""},   // the prefix is compared case by case
        {2, "ZN", ResultNotFound, ""},       // no friendly name at all
        {0, "", ResultOk, "\\\\?\\dev#0"},
        {50, nullptr, ResultNotFound, ""},
        {-1, nullptr, ResultNotFound, ""},
    };
    for (const Case& c : cases) {
        std::string pathOut = "untouched";
        // The same driver is reused across cases. An empty path after a failing case shows that
        // the failure also closed the device opened in the case before.
        const ResultCode result = driver.OpenByIndex(c.index, 0, true, c.prefix, &pathOut);
        EXPECT_EQ(result, c.result) << c.index << " " << (c.prefix ? c.prefix : "(none)");
        std::string path;
        EXPECT_EQ(driver.GetPath(path), ResultOk);
        EXPECT_EQ(path, c.path);
        // pathOut is only checked on success; the failing cases leave its content unchecked.
        if (result == ResultOk) {
            EXPECT_EQ(pathOut, c.path);
        }
    }
}

// With share false the open asks for no sharing. The mode still decides whether the handle is
// overlapped.
TEST_F(DriverTest, OpenByIndexSharesOnlyWhenAsked) {
    device.interfaces = {{"\\\\?\\dev#0", false, ""}};
    ASSERT_EQ(driver.OpenByIndex(0, 1, false, nullptr, nullptr), ResultOk);
    EXPECT_EQ(device.opens.back().share, 0u);
    EXPECT_EQ(device.opens.back().flags, DWORD{FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED});
    ASSERT_EQ(driver.OpenByIndex(0, 0, true, nullptr, nullptr), ResultOk);
    EXPECT_EQ(device.opens.back().share, DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE});
}

TEST_F(DriverTest, OpenByIndexReportsWhatStopsIt) {
    // When the interface list itself cannot be read, the result is ResultSystemError.
    device.classListFails = true;
    EXPECT_EQ(driver.OpenByIndex(0, 0, true, nullptr, nullptr), ResultSystemError);
    device.classListFails = false;

    // A 256-character interface path is too long. The length check comes before pathOut is
    // written, so it keeps "untouched".
    device.interfaces = {{std::string(256, 'd'), false, ""}, {"\\\\?\\absent", false, ""}};
    std::string pathOut = "untouched";
    EXPECT_EQ(driver.OpenByIndex(0, 0, true, nullptr, &pathOut), ResultBufTooSmall);
    EXPECT_EQ(pathOut, "untouched");

    // Here the order is the other way round: pathOut is already set when the open then fails with
    // access denied.
    device.openErrors["\\\\?\\absent"] = ERROR_ACCESS_DENIED;
    EXPECT_EQ(driver.OpenByIndex(1, 0, true, nullptr, &pathOut), ResultAccessFailed);
    EXPECT_EQ(pathOut, "\\\\?\\absent") << "the path is handed out before the open";
}

// Duplicate opens the same path again in the given mode and keeps read/write sharing. An
// asynchronous request on the copy works only because the copy is overlapped.
TEST_F(DriverTest, DuplicateReopensThePathInTheGivenMode) {
    OpenInMode(0);
    std::unique_ptr<IXpDriver> copy(driver.Duplicate(1));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(device.opens.size(), 2u);
    EXPECT_EQ(device.opens[1].path, kDevicePath);
    EXPECT_EQ(device.opens[1].share, DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE});
    EXPECT_EQ(device.opens[1].flags, DWORD{FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OVERLAPPED});
    std::unique_ptr<IXpAsyncIoCtl> request(Xp::NewAsyncIoCtl());
    EXPECT_EQ(copy->AsyncIoCtl(request.get()), ResultOk) << "the copy is overlapped";
    EXPECT_EQ(copy->AsyncWait(request.get()), ResultOk);

    // When the reopen fails, Duplicate still returns an object, but a closed one. The caller
    // learns of the failure only from a refused request.
    device.openErrors[kDevicePath] = ERROR_SHARING_VIOLATION;
    std::unique_ptr<IXpDriver> failed(driver.Duplicate(0));
    ASSERT_NE(failed, nullptr) << "returned even when its open fails";
    EXPECT_EQ(failed->IoCtl(kCode, nullptr, 0, nullptr, nullptr, nullptr), ResultNotInitialised);
}

// --- the serial port ---------------------------------------------------------

TEST_F(DriverTest, OpenSerialConfiguresThePortAndKeepsItsOtherSettings) {
    // A serial port is opened exclusively (share 0) and never overlapped.
    ASSERT_EQ(driver.OpenSerial("COM7"), ResultOk);
    EXPECT_EQ(device.opens.back().share, 0u);
    EXPECT_EQ(device.opens.back().flags, DWORD{FILE_ATTRIBUTE_NORMAL});

    // An interval timeout of MAXDWORD with zero total read timeouts makes a Win32 read return at
    // once with whatever is buffered; the Read test below relies on this.
    ASSERT_TRUE(device.timeoutsSet);
    EXPECT_EQ(device.timeouts.ReadIntervalTimeout, MAXDWORD);
    EXPECT_EQ(device.timeouts.ReadTotalTimeoutMultiplier, 0u);
    EXPECT_EQ(device.timeouts.ReadTotalTimeoutConstant, 0u);
    EXPECT_EQ(device.timeouts.WriteTotalTimeoutMultiplier, 0u);
    EXPECT_EQ(device.timeouts.WriteTotalTimeoutConstant, 0u);

    // The state written is 115200 baud, 8 data bits, no parity, one stop bit. DTR and RTS are
    // enabled, and the DSR, XON/XOFF and abort-on-error options are off.
    ASSERT_TRUE(device.stateSet);
    const DCB& s = device.stateWritten;
    EXPECT_EQ(s.BaudRate, 115200u);
    EXPECT_EQ(s.ByteSize, 8);
    EXPECT_EQ(s.Parity, NOPARITY);
    EXPECT_EQ(s.StopBits, ONESTOPBIT);
    EXPECT_EQ(s.XonLim, 2048);
    EXPECT_EQ(s.XoffLim, 1024);
    EXPECT_TRUE(s.fBinary && s.fParity);
    EXPECT_EQ(s.fDtrControl, unsigned{DTR_CONTROL_ENABLE});
    EXPECT_EQ(s.fRtsControl, unsigned{RTS_CONTROL_ENABLE});
    EXPECT_FALSE(s.fOutxDsrFlow || s.fOutX || s.fInX || s.fAbortOnError);
    // Read from the port and left as they were.
    EXPECT_EQ(s.DCBlength, sizeof(DCB));
    // The simulated port starts with these values, so finding them unchanged shows the driver
    // reads the current state and edits it, rather than building a new one.
    EXPECT_TRUE(s.fOutxCtsFlow);
    EXPECT_TRUE(s.fNull);
    EXPECT_EQ(s.EofChar, 'Z');

    // The event mask is set to received-character events only.
    EXPECT_EQ(device.mask, DWORD{EV_RXCHAR});
}

// Each case names a configuration step and points to the simulation flag that makes that step
// fail.
TEST_F(DriverTest, OpenSerialClosesThePortWhenAStepFails) {
    struct Case {
        const char* step;
        bool zntest::SimulatedDevice::*failure;
    };
    for (const Case& c : {Case{"timeouts", &zntest::SimulatedDevice::setTimeoutsFails},
                          Case{"get state", &zntest::SimulatedDevice::getStateFails},
                          Case{"set state", &zntest::SimulatedDevice::setStateFails},
                          Case{"mask", &zntest::SimulatedDevice::setMaskFails}}) {
        // A fresh port and driver for each step, so one case's failure cannot leave state for the
        // next.
        zntest::SimulatedDevice port;
        port.*c.failure = true;
        XpDriverWindows serial(DevClassDescA, port);
        EXPECT_EQ(serial.OpenSerial("COM7"), ResultSystemError) << c.step;
        // A refused Write shows the port was closed after the failed step.
        EXPECT_EQ(serial.Write("x", 1), ResultNotInitialised) << c.step;
        // If reading the port state fails, writing the state is never attempted.
        if (c.failure == &zntest::SimulatedDevice::getStateFails) {
            EXPECT_FALSE(port.stateSet) << "a state never read is never written";
        }
    }
    // A failure of the open itself maps to ResultAccessFailed, not to ResultSystemError.
    device.openErrors["COM7"] = ERROR_FILE_NOT_FOUND;
    EXPECT_EQ(driver.OpenSerial("COM7"), ResultAccessFailed);
}

// --- synchronous requests ------------------------------------------------

struct IoCtlCase {
    const char* name;
    // The simulated device's scripted answer to the single request of the case.
    zntest::Reply reply;
    ResultCode result;
    int outSizeAfter;   // the capacity 16 stays on an error
    // Value expected in the driverStatus out-parameter. It is 0 when the failure is a system error
    // rather than a driver status.
    int driverStatus;
};

// The same rules in both modes: a synchronous handle fails the call itself,
// an overlapped one completes with the status.
TEST_F(DriverTest, IoCtlResultsOutputSizeAndDriverStatus) {
    // A driver status is passed out through driverStatus and mapped to a result; one with no
    // mapping gives ResultInternal. Plain system errors leave driverStatus at 0.
    const IoCtlCase cases[] = {
        {"8 bytes back", Returns(Bytes(8, 0xAB)), ResultOk, 8, 0},
        {"no bytes", Returns({}), ResultOk, 0, 0},
        {"driver status", FailsWith(0xE0000006), ResultNotFound, 16, static_cast<int>(0xE0000006)},
        {"unlisted status", FailsWith(0xE0000016), ResultInternal, 16, static_cast<int>(0xE0000016)},
        {"system failure", FailsWith(ERROR_GEN_FAILURE), ResultIoError, 16, 0},
        {"no resources", FailsWith(ERROR_NO_SYSTEM_RESOURCES), ResultNoResources, 16, 0},
        // Only a request's result collected after its wait tells of an abort.
        {"aborted at the start", FailsWith(ERROR_OPERATION_ABORTED), ResultIoError, 16, 0},
    };
    for (int mode : {0, 1}) {
        for (const IoCtlCase& c : cases) {
            // A fresh simulation for each case, so Requests() holds only this call.
            zntest::SimulatedDevice sim;
            XpDriverWindows d(DevClassDescA, sim);
            ASSERT_EQ(d.Open(kDevicePath, mode), ResultOk);
            sim.replies.push_back(c.reply);
            const uint8_t in[3] = {9, 2, 0};
            uint8_t out[16] = {};
            // In: the capacity, 16. Out: the bytes returned, or still 16 when the call fails.
            int outSize = sizeof out;
            // Starts at -1 so the test can see the driver write 0 on success.
            int driverStatus = -1;
            EXPECT_EQ(d.IoCtl(kCode, in, sizeof in, out, &outSize, &driverStatus), c.result)
                << c.name << " mode " << mode;
            EXPECT_EQ(outSize, c.outSizeAfter) << c.name << " mode " << mode;
            EXPECT_EQ(driverStatus, c.driverStatus) << c.name << " mode " << mode;
            const auto requests = sim.Requests();
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0].code, DWORD{kCode});
            EXPECT_EQ(requests[0].input, (Bytes{9, 2, 0}));
            // The full capacity of the output buffer is offered to the device.
            EXPECT_EQ(requests[0].outSize, 16u);
            // The request is overlapped exactly when the handle was opened in mode 1.
            EXPECT_EQ(requests[0].overlapped, mode == 1);
            if (c.result == ResultOk) {
                EXPECT_EQ(Bytes(out, out + outSize), c.reply.data);
            }
        }
    }
}

// With a null output buffer, capacity 0 is offered even though outSize says 64. outSize then comes
// back 0, although the reply had 4 bytes.
TEST_F(DriverTest, IoCtlWithoutAnOutputBufferOffersNoCapacity) {
    OpenInMode(0);
    device.replies.push_back(Returns(Bytes(4, 1)));
    int outSize = 64;
    EXPECT_EQ(driver.IoCtl(kCode, nullptr, 0, nullptr, &outSize, nullptr), ResultOk);
    EXPECT_EQ(device.Requests()[0].outSize, 0u);
    EXPECT_EQ(outSize, 0);
}

// The device's completion status decides the result. A cancelled completion gives ResultAborted,
// unlike an abort reported when the call starts.
TEST_F(DriverTest, OverlappedIoCtlWaitsForTheDriversCompletion) {
    struct Case {
        uint32_t status;
        ResultCode result;
        int driverStatus;
    };
    const Case cases[] = {
        {zntest::kStatusSuccess, ResultOk, 0},
        {0xE000000A, ResultAlreadyExists, static_cast<int>(0xE000000A)},
        {zntest::kStatusUnsuccessful, ResultIoError, 0},
        {zntest::kStatusInsufficientResources, ResultNoResources, 0},
        {zntest::kStatusCancelled, ResultAborted, 0},
    };
    for (const Case& c : cases) {
        zntest::SimulatedDevice sim;
        XpDriverWindows d(DevClassDescA, sim);
        ASSERT_EQ(d.Open(kDevicePath, 1), ResultOk);
        // This request stays pending until the test completes it.
        sim.replies.push_back(Pends());
        uint8_t out[8] = {};
        int outSize = sizeof out;
        int driverStatus = -1;
        // Runs the call on another thread, because it must block until the completion arrives.
        Background<ResultCode> call(
            [&] { return d.IoCtl(kCode, nullptr, 0, out, &outSize, &driverStatus); });
        // Waits until the request has reached the device, so the blocking check below tests the
        // wait and not the start of the call.
        ASSERT_TRUE(sim.WaitForRequests(1));
        EXPECT_FALSE(call.FinishesWithin(30ms)) << "waits for the driver";
        // Completes request 0 with the case's status and three bytes of data.
        sim.Complete(0, c.status, Bytes{1, 2, 3});
        ASSERT_TRUE(call.Finishes());
        EXPECT_EQ(call.Get(), c.result) << std::hex << c.status;
        EXPECT_EQ(driverStatus, c.driverStatus) << std::hex << c.status;
        // 3 bytes on success; on failure the capacity of 8 stays.
        EXPECT_EQ(outSize, c.result == ResultOk ? 3 : 8) << std::hex << c.status;
    }
}

// On a closed object every request is refused before any system call is made, including with an
// empty output.
TEST_F(DriverTest, RequestsOnAClosedObjectAreRefused) {
    std::unique_ptr<IXpAsyncIoCtl> request(Xp::NewAsyncIoCtl());
    int index = -1;
    int bytesRead = -1;
    char buffer[4];
    EXPECT_EQ(driver.IoCtl(kCode, nullptr, 0, nullptr, nullptr, nullptr), ResultNotInitialised);
    EXPECT_EQ(driver.AsyncIoCtl(request.get()), ResultNotInitialised);
    EXPECT_EQ(driver.AsyncWaitAny({request.get()}, &index), ResultNotInitialised);
    EXPECT_EQ(driver.Read(buffer, sizeof buffer, &bytesRead), ResultNotInitialised);
    EXPECT_EQ(driver.Write("abc", 3), ResultNotInitialised);
    EXPECT_EQ(device.systemCalls, 0);
}

// These operations return ResultNotSupported on this platform.
TEST_F(DriverTest, OtherPlatformsOperationsAreNotSupported) {
    EXPECT_EQ(driver.UnsupportedOpA(1, 2, 3, 4), ResultNotSupported);
    EXPECT_EQ(driver.UnsupportedOpB(1, 2), ResultNotSupported);
}

// --- read and write ----------------------------------------------------------

TEST_F(DriverTest, WriteRepeatsUntilEveryByteIsTaken) {
    OpenInMode(0);
    // The device takes 3 bytes, then 5, then up to 100. With 12 bytes to write, that is "012",
    // then "34567", then the remaining 4 bytes "89AB".
    device.writeAccepts = {3, 5, 100};
    const std::string text = "0123456789AB";
    EXPECT_EQ(driver.Write(text.data(), static_cast<int>(text.size())), ResultOk);
    ASSERT_EQ(device.writes.size(), 3u);
    EXPECT_EQ(std::string(device.writes[0].begin(), device.writes[0].end()), "012");
    EXPECT_EQ(std::string(device.writes[1].begin(), device.writes[1].end()), "34567");
    EXPECT_EQ(std::string(device.writes[2].begin(), device.writes[2].end()), "89AB");
}

TEST_F(DriverTest, WriteEndsWhenTheDeviceTakesNothingOrFails) {
    OpenInMode(0);
    // After 2 bytes the device takes 0. A write that makes no progress ends the loop with
    // ResultIoError instead of repeating forever.
    device.writeAccepts = {2, 0};
    EXPECT_EQ(driver.Write("abcd", 4), ResultIoError);
    EXPECT_EQ(device.writes.size(), 2u);
    // A write that fails outright gives ResultSystemError.
    device.writeFails = true;
    EXPECT_EQ(driver.Write("abcd", 4), ResultSystemError);
    const int calls = device.systemCalls;
    EXPECT_EQ(driver.Write("abcd", 0), ResultOk);
    // A zero or negative length returns ResultOk without a system call, even with null data.
    EXPECT_EQ(driver.Write(nullptr, -5), ResultOk);
    EXPECT_EQ(device.systemCalls, calls) << "nothing to write, no call";
}

TEST_F(DriverTest, ReadReturnsWhatHasArrived) {
    OpenInMode(0);
    // Three bytes are buffered. The first read returns them in an 8-byte buffer; the second read
    // finds nothing and returns 0 bytes with ResultOk instead of waiting.
    device.readData = {1, 2, 3};
    uint8_t buffer[8] = {};
    int bytesRead = -1;
    EXPECT_EQ(driver.Read(buffer, sizeof buffer, &bytesRead), ResultOk);
    EXPECT_EQ(bytesRead, 3);
    EXPECT_EQ(Bytes(buffer, buffer + 3), (Bytes{1, 2, 3}));
    EXPECT_EQ(driver.Read(buffer, sizeof buffer, &bytesRead), ResultOk);
    EXPECT_EQ(bytesRead, 0);
}

// On an overlapped handle, Read and Write refuse with ResultSystemError before the device sees any
// read or write.
TEST_F(DriverTest, ReadAndWriteRefuseAnOverlappedHandle) {
    OpenInMode(1);
    uint8_t buffer[8];
    int bytesRead = -1;
    EXPECT_EQ(driver.Read(buffer, sizeof buffer, &bytesRead), ResultSystemError);
    EXPECT_EQ(driver.Write("abc", 3), ResultSystemError);
    EXPECT_EQ(device.reads, 0);
    EXPECT_TRUE(device.writes.empty());
}

}  // namespace
