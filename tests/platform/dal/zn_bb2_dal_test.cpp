// The device-access object: opening, closing, cloning, and the event cycle
// on overlapped requests.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "platform/xp.h"
#include "tests/platform/dal/dal_fixture.h"
#include "tests/platform/wait_helpers.h"

namespace {

using namespace Znapi;
using namespace zntest;
using namespace std::chrono_literals;

// Every part getter must be null. GetDevicePath must fail with ResultInternal; `path` is seeded
// but only the result is checked.
void ExpectClosed(ZnBb2Dal& dal) {
    EXPECT_EQ(dal.GetDriver(), nullptr);
    EXPECT_EQ(dal.GetDevicePart(), nullptr);
    EXPECT_EQ(dal.GetBrpPart(), nullptr);
    EXPECT_EQ(dal.GetEventPart(), nullptr);
    EXPECT_EQ(dal.GetIoConfigPart(), nullptr);
    EXPECT_EQ(dal.GetStreamPart(), nullptr);
    EXPECT_EQ(dal.GetVpdPart(), nullptr);
    std::string path = "stale";
    EXPECT_EQ(dal.GetDevicePath(path), ResultInternal);
}

// A failed Open after a successful one must not leave the object on the earlier device.
TEST(ZnBb2Dal, AFailedOpenLeavesItClosed) {
    SimulatedDevice device;
    ZnBb2Dal dal(DriversOn(device));
    ASSERT_EQ(dal.Open(kBb2Path, 1), ResultOk);
    // openErrors makes the simulated open of that path fail with the given Windows error.
    device.openErrors["\\\\?\\absent"] = ERROR_FILE_NOT_FOUND;
    EXPECT_EQ(dal.Open("\\\\?\\absent", 1), ResultAccessFailed);
    ExpectClosed(dal);
    // The simulated device lists no interfaces, so any index is not found.
    EXPECT_EQ(dal.OpenByIndex(0, 1), ResultNotFound) << "no interfaces present";
    ExpectClosed(dal);
}

// Mode 1 opens with the overlapped flag and shared read and write. Reopening in mode 0 on the same
// object drops the overlapped flag.
TEST(ZnBb2Dal, OpensInTheModeAskedWithAFullSetOfParts) {
    SimulatedDevice device;
    device.interfaces = {{"\\\\?\\dev#0", false, ""}, {"\\\\?\\dev#1", false, ""}};
    ZnBb2Dal dal(DriversOn(device));
    // Index 1 selects the second listed interface, and the expectations below check that its path
    // was opened.
    ASSERT_EQ(dal.OpenByIndex(1, 1), ResultOk);
    EXPECT_EQ(device.opens.back().path, "\\\\?\\dev#1");
    EXPECT_EQ(device.opens.back().share, DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE});
    EXPECT_NE(device.opens.back().flags & FILE_FLAG_OVERLAPPED, 0u);
    std::string path;
    ASSERT_EQ(dal.GetDevicePath(path), ResultOk);
    EXPECT_EQ(path, "\\\\?\\dev#1");
    EXPECT_NE(dal.GetDevicePart(), nullptr);
    EXPECT_NE(dal.GetVpdPart(), nullptr);
    EXPECT_EQ(dal.GetIoConfigPart()->GetIoConfig(nullptr), ResultNotImplemented);
    EXPECT_EQ(dal.GetIoConfigPart()->SetIoConfig(nullptr), ResultNotImplemented);
    // The BRP part refuses to run until SetLimits has been called on it.
    EXPECT_EQ(dal.GetBrpPart()->ExecuteNoReplies({BrpRequest{}}), ResultNotInitialised)
        << "limits unset after an open";

    ASSERT_EQ(dal.Open(kBb2Path, 0), ResultOk);
    EXPECT_EQ(device.opens.back().flags & FILE_FLAG_OVERLAPPED, 0u);
    dal.Close();
    ExpectClosed(dal);
}

// Every call on a never-opened object returns ResultNotInitialised, and no system call reaches the
// simulated device.
TEST(ZnBb2Dal, AClosedObjectRefusesRequestsWithoutTouchingADriver) {
    SimulatedDevice device;
    ZnBb2Dal dal(DriversOn(device));
    std::unique_ptr<IXpAsyncIoCtl> request(Xp::NewAsyncIoCtl());
    int32_t id[4] = {0, 0, 0, 0};
    int index = 0;
    EXPECT_EQ(dal.GetId(id), ResultNotInitialised);
    // GetId overwrites the caller's id with -1 in its first slot even though it fails.
    EXPECT_EQ(id[0], -1);
    EXPECT_EQ(dal.AsyncIoCtl(request.get()), ResultNotInitialised);
    EXPECT_EQ(dal.AsyncCancel(request.get()), ResultNotInitialised);
    EXPECT_EQ(dal.AsyncWait(request.get()), ResultNotInitialised);
    EXPECT_EQ(dal.AsyncWaitAny({request.get()}, &index), ResultNotInitialised);
    IZnDal* clone = nullptr;
    EXPECT_EQ(dal.Clone(&clone, 1), ResultNotInitialised);
    EXPECT_EQ(clone, nullptr);
    EXPECT_EQ(device.systemCalls, 0);
}

// Counts its own deletion, to see what Clone does with the pointer it replaces.
class Watched : public ZnBb2Dal {
public:
    // The base part is default-constructed, so this object never opens anything. `deleted` must
    // outlive it.
    explicit Watched(int* deleted) : m_deleted(deleted) {}
    ~Watched() override { ++*m_deleted; }

private:
    int* m_deleted;
};

// Clone opens its own driver on the source's path in the mode passed, and it deletes whatever
// object the pointer held before.
TEST(ZnBb2Dal, CloneReopensTheSameDeviceInTheGivenMode) {
    SimulatedDevice device;
    ZnBb2Dal dal(DriversOn(device));
    ASSERT_EQ(dal.Open(kBb2Path, 0), ResultOk);
    // Limits set on the source are not carried over: the clone below still reports them unset.
    dal.GetBrpPart()->SetLimits(8, 8);

    int deleted = 0;
    IZnDal* clone = new Watched(&deleted);
    ASSERT_EQ(dal.Clone(&clone, 1), ResultOk);
    EXPECT_EQ(deleted, 1) << "what the pointer held is deleted";
    // The caller owns the new clone.
    std::unique_ptr<IZnDal> owned(clone);
    EXPECT_EQ(device.opens.back().path, kBb2Path);
    EXPECT_NE(device.opens.back().flags & FILE_FLAG_OVERLAPPED, 0u);
    EXPECT_NE(clone->GetDriver(), dal.GetDriver());
    ASSERT_NE(clone->GetBrpPart(), nullptr);
    EXPECT_EQ(clone->GetBrpPart()->ExecuteNoReplies({BrpRequest{}}), ResultNotInitialised)
        << "the clone's limits start unset";
    std::string path;
    ASSERT_EQ(clone->GetDevicePath(path), ResultOk);
    EXPECT_EQ(path, kBb2Path);
    ASSERT_EQ(dal.GetDevicePath(path), ResultOk) << "the source stays open";
}

// When the reopen fails, Clone returns ResultAccessFailed without deleting or replacing what the
// pointer held.
TEST(ZnBb2Dal, AFailedCloneSaysSoAndLeavesThePointerAlone) {
    SimulatedDevice device;
    ZnBb2Dal dal(DriversOn(device));
    ASSERT_EQ(dal.Open(kBb2Path, 0), ResultOk);
    device.openErrors[kBb2Path] = ERROR_SHARING_VIOLATION;

    int deleted = 0;
    // `previous` keeps ownership, because the failed Clone did not take the object.
    std::unique_ptr<IZnDal> previous(new Watched(&deleted));
    IZnDal* clone = previous.get();
    EXPECT_EQ(dal.Clone(&clone, 1), ResultAccessFailed);
    EXPECT_EQ(clone, previous.get());
    EXPECT_EQ(deleted, 0);

    // Cloning into the pointer that holds the object itself would delete it.
    IZnDal* self = &dal;
    EXPECT_EQ(dal.Clone(&self, 1), ResultInvalidArg);
    EXPECT_EQ(self, &dal);
    // A null destination is rejected in the same way as cloning into the object itself.
    EXPECT_EQ(dal.Clone(nullptr, 1), ResultInvalidArg);
    std::string path;
    EXPECT_EQ(dal.GetDevicePath(path), ResultOk);
}

// The event cycle on one request object: prepare, start, wait, parse.
class EventCycleTest : public DalTest {
protected:
    // Mode 1 opens overlapped, so a request the device holds makes AsyncIoCtl return
    // ResultPending.
    void SetUp() override { OpenInMode(1); }

    // Valid only while the object is open; the fixture opens it in SetUp.
    ZnDal_Event& events() { return *dal.GetEventPart(); }

    // Starts the next event request; the device holds it until completed.
    void Start() {
        ASSERT_EQ(events().PrepareEventRequest(request.get()), ResultOk);
        // The count is taken before the request is issued, so it is the index the new request will
        // get, which is what device.Complete expects.
        pending = device.Requests().size();
        ASSERT_EQ(dal.AsyncIoCtl(request.get()), ResultPending);
    }

    // ParseEvent writes a, b and c on failure as well as on success.
    ResultCode Parse() { return events().ParseEvent(request.get(), &a, &b, &c); }

    std::unique_ptr<IXpAsyncIoCtl> request{Xp::NewAsyncIoCtl()};
    size_t pending = 0;
    int a = -1, b = -1, c = -1;
};

TEST_F(EventCycleTest, EventsAbortsFailuresAndStaleReplies) {
    // One held reply is queued for each of the four Start calls below, and they are consumed in
    // order.
    bb2.Program(kDeviceChannel, 0x09, Pends());
    bb2.Program(kDeviceChannel, 0x09, Pends());
    bb2.Program(kDeviceChannel, 0x09, Pends());
    bb2.Program(kDeviceChannel, 0x09, Pends());

    // An event.
    Start();
    EXPECT_EQ(request->GetIoCtlCode(), kDeviceChannel);
    // A 9-byte completion. Its expected parse is a 4, b 2, c 0.
    device.Complete(pending, kStatusSuccess, Hex("00 02 00 00 00 aa bb cc dd"));
    ASSERT_EQ(dal.AsyncWait(request.get()), ResultOk);
    ASSERT_EQ(Parse(), ResultOk);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 0);

    // A short completion is not read as the previous event.
    Start();
    device.Complete(pending, kStatusSuccess, Hex("00 01 00"));
    ASSERT_EQ(dal.AsyncWait(request.get()), ResultOk);
    // A 3-byte reply fails, and a and b are reset to 0 rather than keeping the first event's
    // values.
    EXPECT_EQ(Parse(), ResultInternal);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);

    // An abort from another thread ends the wait with its own result.
    Start();
    // The wait runs on another thread. The next line checks that it is still blocked before the
    // cancel releases it.
    Background<ResultCode> wait([&] { return dal.AsyncWait(request.get()); });
    EXPECT_FALSE(wait.FinishesWithin(20ms));
    ASSERT_EQ(dal.AsyncCancel(request.get()), ResultOk);
    ASSERT_TRUE(wait.Finishes());
    EXPECT_EQ(wait.Get(), ResultAborted);
    EXPECT_EQ(Parse(), ResultInternal);
    EXPECT_EQ(b, 0);

    // A request the device fails reports the driver's status.
    Start();
    // The test expects this driver status to come back from AsyncWait as ResultTimeout.
    device.Complete(pending, 0xE0000007, Hex("00 01 00 00 00"));
    EXPECT_EQ(dal.AsyncWait(request.get()), ResultTimeout);
    EXPECT_EQ(Parse(), ResultInternal);
    EXPECT_EQ(b, 0);
}

TEST_F(EventCycleTest, ARequestThatNeverStartedHasNoEvent) {
    // Returns answers at once, so on this overlapped object AsyncIoCtl completes with ResultOk
    // instead of pending.
    bb2.Program(kDeviceChannel, 0x09, Returns(Hex("00 01 00 00 00 00 00 00 00")));
    ASSERT_EQ(events().PrepareEventRequest(request.get()), ResultOk);
    ASSERT_EQ(dal.AsyncIoCtl(request.get()), ResultOk) << "completed at once";
    ASSERT_EQ(dal.AsyncWait(request.get()), ResultOk);
    ASSERT_EQ(Parse(), ResultOk);
    EXPECT_EQ(b, 1);

    // The device refuses the request outright, so AsyncIoCtl itself reports the failure.
    bb2.Program(kDeviceChannel, 0x09, FailsWith(0xE000000B));
    ASSERT_EQ(events().PrepareEventRequest(request.get()), ResultOk);
    EXPECT_EQ(dal.AsyncIoCtl(request.get()), ResultNoResources);
    // Preparing again discards the earlier reply, so there is nothing left to parse even though
    // the last event was valid.
    EXPECT_EQ(Parse(), ResultInternal) << "the previous event is gone";
    EXPECT_EQ(b, 0);
}

TEST_F(EventCycleTest, ParseReadsStatusAndEventCode) {
    struct Case {
        Bytes reply;
        ResultCode result;
        int a, b;
    };
    // The cases show that a is 4 whenever the reply has at least 5 bytes and starts with 00, and 0
    // for shorter replies or another first byte. b is the event code only on success.
    const Case cases[] = {
        {Hex("00 02 00 00 00 00 00 00 00"), ResultOk, 4, 2},
        {Hex("00 01 00 00 00"), ResultOk, 4, 1},
        {Hex("01 01 00 00 00"), ResultInternal, 0, 0},
        // A device event whose code is neither 1 nor 2 still says where it
        // came from.
        {Hex("00 03 00 00 00 00 00 00 00"), ResultInternal, 4, 0},
        {Hex("00 01 00 00 01"), ResultInternal, 4, 0},
        {Hex("00 00 00 00 00"), ResultInternal, 4, 0},
        {Hex("00 ff ff ff ff"), ResultInternal, 4, 0},
        {Hex("00 01 00 00"), ResultInternal, 0, 0},
        {{}, ResultInternal, 0, 0},
    };
    for (const Case& c : cases) {
        // The out buffer is sized to the case, which for the empty case means zero bytes.
        ASSERT_EQ(request->ResizeOutBuffer(static_cast<int>(c.reply.size())), ResultOk);
        int size = 0;
        // The empty case has nothing to copy, so the buffer is not touched.
        if (!c.reply.empty()) {
            std::copy(c.reply.begin(), c.reply.end(), request->GetOutBuffer(&size));
        }
        EXPECT_EQ(Parse(), c.result) << ::testing::PrintToString(c.reply);
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(b, c.b);
        // `this->` is needed because the loop variable `c` hides the member.
        EXPECT_EQ(this->c, 0);
    }
    EXPECT_EQ(events().ParseEvent(nullptr, &a, &b, &this->c), ResultInvalidArg);
    EXPECT_EQ(events().PrepareEventRequest(nullptr), ResultInvalidArg);
}

// A 3-byte out buffer is set first to show that preparing resizes it.
TEST_F(EventCycleTest, PreparedRequestAsksForTheNextEvent) {
    ASSERT_EQ(request->ResizeOutBuffer(3), ResultOk);
    ASSERT_EQ(events().PrepareEventRequest(request.get()), ResultOk);
    int size = 0;
    const uint8_t* in = request->GetInBuffer(&size);
    EXPECT_EQ(Bytes(in, in + size), Hex("09 02 00"));
    const uint8_t* out = request->GetOutBuffer(&size);
    // The out buffer is replaced by 9 zero bytes, matching the 9-byte reply that the device check
    // requires for this action.
    EXPECT_EQ(Bytes(out, out + size), Bytes(9, 0));
    EXPECT_EQ(request->GetIoCtlCode(), kDeviceChannel);
}

}  // namespace
