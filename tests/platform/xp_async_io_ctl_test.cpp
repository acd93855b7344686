// Overlapped requests against a simulated device: start, wait, cancel, reuse.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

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

// The tests only check that this code reaches the device unchanged, through the recorded request's
// code.
constexpr int kCode = 0xB0917526;

using Request = std::unique_ptr<IXpAsyncIoCtl>;

// Builds a request with kCode, the input copied into its in-buffer and an out-buffer of outSize.
// Sizing failures are recorded as test failures, not returned.
Request NewRequest(int outSize, Bytes input = {}) {
    Request request(Xp::NewAsyncIoCtl());
    request->SetIoCtlCode(kCode);
    EXPECT_EQ(request->ResizeInBuffer(static_cast<int>(input.size())), ResultOk);
    int size = 0;
    // Empty input skips the copy, since an empty in-buffer's pointer is null, as AsyncIoCtlBuffers
    // shows.
    if (!input.empty()) std::copy(input.begin(), input.end(), request->GetInBuffer(&size));
    EXPECT_EQ(request->ResizeOutBuffer(outSize), ResultOk);
    return request;
}

// Gives the out-buffer's current contents as bytes. After a wait its size is the number of bytes
// the device returned, so 2 bytes sent into a 9-byte buffer read back as those 2.
Bytes Output(IXpAsyncIoCtl& request) {
    int size = 0;
    const uint8_t* bytes = request.GetOutBuffer(&size);
    return bytes == nullptr ? Bytes() : Bytes(bytes, bytes + size);
}

class AsyncTest : public ::testing::Test {
protected:
    // The second Open argument asks for an overlapped handle;
    // ASynchronousHandleRefusesOverlappedRequests opens with 0 and AsyncIoCtl then fails.
    void SetUp() override { ASSERT_EQ(driver.Open("\\\\?\\sim#0", 1), ResultOk); }

    zntest::SimulatedDevice device;
    // device is declared before driver, so it is constructed before the driver that is given it
    // and destroyed after it.
    XpDriverWindows driver{DevClassDescBb2, device};
};

TEST(AsyncIoCtlBuffers, ResizeZeroFillsAndReportsSizes) {
    Request request(Xp::NewAsyncIoCtl());
    ASSERT_NE(request, nullptr);
    int size = -1;
    EXPECT_EQ(request->GetInBuffer(&size), nullptr);
    EXPECT_EQ(size, 0);
    ASSERT_EQ(request->ResizeOutBuffer(9), ResultOk);
    uint8_t* out = request->GetOutBuffer(&size);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(size, 9);
    EXPECT_EQ(Bytes(out, out + 9), Bytes(9, 0));
    // A negative size is refused rather than treated as zero.
    EXPECT_EQ(request->ResizeInBuffer(-1), ResultInvalidArg);
}

TEST_F(AsyncTest, ARequestThatCompletesAtOnceIsCollectedByTheWait) {
    Request request = NewRequest(9, {0x09, 0x02, 0x00});
    // The reply is 5 bytes against a 9-byte out-buffer, so the check after the wait shows that the
    // buffer is cut to what was returned.
    device.replies.push_back(Returns({0, 2, 0, 0, 0}));
    EXPECT_EQ(driver.AsyncIoCtl(request.get()), ResultOk);
    EXPECT_EQ(driver.AsyncWait(request.get()), ResultOk);
    EXPECT_EQ(Output(*request), (Bytes{0, 2, 0, 0, 0})) << "exactly the bytes returned";
    const auto sent = device.Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, DWORD(kCode));
    EXPECT_EQ(sent[0].input, (Bytes{0x09, 0x02, 0x00}));
    EXPECT_EQ(sent[0].outSize, 9u);
}

TEST_F(AsyncTest, StateRulesOfStartWaitAndCancel) {
    Request request = NewRequest(4);
    EXPECT_EQ(driver.AsyncCancel(request.get()), ResultAsyncState) << "idle";
    int index = -1;
    // Neither a cancel nor a wait is accepted for a request that was never started.
    EXPECT_EQ(driver.AsyncWaitAny({request.get()}, &index), ResultAsyncState) << "idle";

    device.replies.push_back(Pends());
    ASSERT_EQ(driver.AsyncIoCtl(request.get()), ResultPending);
    EXPECT_EQ(driver.AsyncIoCtl(request.get()), ResultAsyncState) << "already running";
    Request idle = NewRequest(4);
    EXPECT_EQ(driver.AsyncWaitAny({request.get(), idle.get()}, &index), ResultAsyncState)
        << "one idle request refuses the whole wait, without waiting";
    // The refused wait leaves index untouched.
    EXPECT_EQ(index, -1);

    // Request 0 is the first IoControl this device has seen; Complete counts every request the
    // device received, in order.
    device.Complete(0, zntest::kStatusSuccess, {7});
    EXPECT_EQ(driver.AsyncWait(request.get()), ResultOk);
    EXPECT_EQ(driver.AsyncCancel(request.get()), ResultAsyncState) << "idle again";
}

TEST_F(AsyncTest, ASynchronousHandleRefusesOverlappedRequests) {
    XpDriverWindows synchronous(DevClassDescBb2, device);
    ASSERT_EQ(synchronous.Open("\\\\?\\sim#0", 0), ResultOk);
    Request request = NewRequest(4);
    EXPECT_EQ(synchronous.AsyncIoCtl(request.get()), ResultSystemError);
}

TEST_F(AsyncTest, AFailedStartReportsTheFailure) {
    struct Case {
        uint32_t error;
        ResultCode result;
    };
    // Each failing start maps the Windows error to a result code and leaves the request idle, so
    // the following cancel is refused.
    for (const Case& c : {Case{0xE0000004, ResultInvalidArg}, Case{ERROR_GEN_FAILURE, ResultIoError},
                          Case{ERROR_NO_SYSTEM_RESOURCES, ResultNoResources},
                          Case{ERROR_OPERATION_ABORTED, ResultIoError}}) {
        Request request = NewRequest(4);
        device.replies.push_back(FailsWith(c.error));
        EXPECT_EQ(driver.AsyncIoCtl(request.get()), c.result) << std::hex << c.error;
        EXPECT_EQ(driver.AsyncCancel(request.get()), ResultAsyncState) << "not running";
    }
}

TEST_F(AsyncTest, AFinishedRequestReportsItsStatusAndTheBytesTransferred) {
    struct Case {
        uint32_t status;
        Bytes data;
        ResultCode result;
    };
    const Case cases[] = {
        {zntest::kStatusSuccess, {1, 2, 3, 4, 5, 6, 7, 8, 9}, ResultOk},
        {zntest::kStatusSuccess, {1, 2}, ResultOk},
        {0xE0000007, {}, ResultTimeout},
        {0xE0000014, {1, 2, 3}, ResultBufTooSmall},
        {zntest::kStatusUnsuccessful, {}, ResultIoError},
    };
    // started follows the device's request index, one per pass, because Complete addresses
    // requests in the order they reached the device.
    size_t started = 0;
    for (const Case& c : cases) {
        Request request = NewRequest(9);
        device.replies.push_back(Pends());
        ASSERT_EQ(driver.AsyncIoCtl(request.get()), ResultPending);
        // Data shorter than the 9-byte buffer, or none, checks that only the transferred bytes
        // remain, even with a failing status such as the buffer-too-small case with 3 bytes.
        device.Complete(started++, c.status, c.data);
        EXPECT_EQ(driver.AsyncWait(request.get()), c.result) << std::hex << c.status;
        EXPECT_EQ(Output(*request), c.data) << std::hex << c.status;
    }
}

TEST_F(AsyncTest, WaitAnyReportsWhichRequestFinished) {
    // Up to and beyond what one system wait holds (two handles a request).
    for (size_t count : {size_t{3}, size_t{32}, size_t{33}, size_t{40}}) {
        zntest::SimulatedDevice sim;
        XpDriverWindows d(DevClassDescBb2, sim);
        ASSERT_EQ(d.Open("\\\\?\\sim#0", 1), ResultOk);
        std::vector<Request> owned;
        std::vector<IXpAsyncIoCtl*> requests;
        for (size_t i = 0; i < count; ++i) {
            owned.push_back(NewRequest(4));
            requests.push_back(owned.back().get());
            sim.replies.push_back(Pends());
            ASSERT_EQ(d.AsyncIoCtl(requests.back()), ResultPending);
        }
        // The wait runs on its own thread, so a hang fails only this test; it must still be
        // blocked after 30 ms, when nothing has finished.
        Background<ResultCode> nothingYet([&] {
            int index = -1;
            return d.AsyncWaitAny(requests, &index);
        });
        EXPECT_FALSE(nothingYet.FinishesWithin(30ms)) << count;

        const size_t last = count - 1;
        // Finishing the last request checks that one at the end of a long list still wakes the
        // wait.
        sim.Complete(last, zntest::kStatusSuccess, {static_cast<uint8_t>(last)});
        ASSERT_TRUE(nothingYet.Finishes()) << count;
        EXPECT_EQ(nothingYet.Get(), ResultOk) << count;
        EXPECT_EQ(Output(*requests[last]), Bytes{static_cast<uint8_t>(last)});

        // The others still run; the collected one may start again.
        requests.erase(requests.begin() + static_cast<long>(last));
        sim.Complete(1, zntest::kStatusSuccess, {1});
        int index = -1;
        // Request 1 has already completed, so this wait returns at once and can run on the test
        // thread.
        EXPECT_EQ(d.AsyncWaitAny(requests, &index), ResultOk);
        EXPECT_EQ(index, 1) << count;
        EXPECT_EQ(Output(*requests[1]), Bytes{1});
    }
}

TEST_F(AsyncTest, CancellingOneRequestLeavesItsSiblingRunning) {
    Request first = NewRequest(4);
    Request second = NewRequest(4);
    // Two pending replies, so both starts stay running.
    device.replies = {Pends(), Pends()};
    ASSERT_EQ(driver.AsyncIoCtl(first.get()), ResultPending);
    ASSERT_EQ(driver.AsyncIoCtl(second.get()), ResultPending);

    // cancelBehaviour is the default kCancels here, so request 0 finishes with the cancelled
    // status at once.
    ASSERT_EQ(driver.AsyncCancel(first.get()), ResultOk);
    int index = -1;
    // The cancelled request comes back as ResultAborted at index 0, with nothing written to its
    // output.
    EXPECT_EQ(driver.AsyncWaitAny({first.get(), second.get()}, &index), ResultAborted);
    EXPECT_EQ(index, 0);
    EXPECT_TRUE(Output(*first).empty());

    const auto sent = device.Requests();
    EXPECT_TRUE(sent[0].cancelRequested);
    EXPECT_FALSE(sent[1].cancelRequested);
    EXPECT_FALSE(sent[1].finished) << "the sibling was not cancelled";
    // No cancel-everything call was made on the handle; that call would have ended the sibling
    // too.
    EXPECT_EQ(device.cancelAll, 0);

    device.Complete(1, zntest::kStatusSuccess, {5, 6});
    EXPECT_EQ(driver.AsyncWait(second.get()), ResultOk);
    EXPECT_EQ(Output(*second), (Bytes{5, 6}));
}

TEST_F(AsyncTest, ATransferThatCompletesAsTheCancelArrivesCounts) {
    device.cancelBehaviour = zntest::CancelBehaviour::kCompletedInRace;
    device.raceData = {0, 1, 0, 0, 0};
    Request request = NewRequest(9);
    device.replies.push_back(Pends());
    ASSERT_EQ(driver.AsyncIoCtl(request.get()), ResultPending);
    ASSERT_EQ(driver.AsyncCancel(request.get()), ResultOk);
    // The completion wins: the wait reports success and the race data rather than an abort.
    EXPECT_EQ(driver.AsyncWait(request.get()), ResultOk);
    EXPECT_EQ(Output(*request), (Bytes{0, 1, 0, 0, 0}));
}

TEST_F(AsyncTest, TheWaitAfterACancelLastsUntilTheRequestHasEnded) {
    device.cancelBehaviour = zntest::CancelBehaviour::kCancelsLater;
    Request request = NewRequest(9);
    device.replies.push_back(Pends());
    ASSERT_EQ(driver.AsyncIoCtl(request.get()), ResultPending);
    // The wait runs on a second thread so the test can cancel while it is blocked.
    Background<ResultCode> waiter([&] { return driver.AsyncWait(request.get()); });
    EXPECT_FALSE(waiter.FinishesWithin(20ms));
    ASSERT_EQ(driver.AsyncCancel(request.get()), ResultOk) << "from another thread";
    EXPECT_FALSE(waiter.FinishesWithin(50ms)) << "the driver has not let the request go yet";
    // The device finally ends the request as cancelled with 3 bytes moved; the wait then returns
    // ResultAborted and the output keeps those bytes.
    device.Complete(0, zntest::kStatusCancelled, {4, 4, 4});
    ASSERT_TRUE(waiter.Finishes());
    EXPECT_EQ(waiter.Get(), ResultAborted);
    EXPECT_EQ(Output(*request), (Bytes{4, 4, 4})) << "the part that was transferred";
}

TEST_F(AsyncTest, ARequestStartsAfreshAfterACancel) {
    Request request = NewRequest(4);
    device.replies = {Pends(), Pends()};
    ASSERT_EQ(driver.AsyncIoCtl(request.get()), ResultPending);
    ASSERT_EQ(driver.AsyncCancel(request.get()), ResultOk);
    ASSERT_EQ(driver.AsyncWait(request.get()), ResultAborted);

    // The aborted run left an empty out-buffer, so it is sized to 4 again before the restart.
    ASSERT_EQ(request->ResizeOutBuffer(4), ResultOk);
    ASSERT_EQ(driver.AsyncIoCtl(request.get()), ResultPending);
    Background<ResultCode> waiter([&] { return driver.AsyncWait(request.get()); });
    EXPECT_FALSE(waiter.FinishesWithin(50ms)) << "the earlier cancel must not end this wait";
    device.Complete(1, zntest::kStatusSuccess, {1, 2, 3, 4});
    ASSERT_TRUE(waiter.Finishes());
    EXPECT_EQ(waiter.Get(), ResultOk);
    EXPECT_EQ(Output(*request), (Bytes{1, 2, 3, 4}));
    // The second IoControl carries no cancel mark, so nothing from the first run's cancel carried
    // over.
    EXPECT_FALSE(device.Requests()[1].cancelRequested);
}

}  // namespace
