// Dispatch of one event to the registered callbacks: masks, order, contexts,
// and callbacks that change the list while it is walked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/zn_event_watcher.h"
#include "tests/device/watcher_fakes.h"

namespace {

using namespace Znapi;
using zntest::CallLog;
using zntest::Subscribe;
using Names = std::vector<std::string>;

// A watcher whose events come from the test.
class DirectWatcher : public ZnEventWatcher {
public:
    int Kind() override { return 0; }
    ResultCode Start() override { return ResultOk; }
    void Stop() override {}
    using ZnEventWatcher::Dispatch;
};

ZnEventArgs Event(uint64_t serial) {
    ZnEventArgs args{};
    args.Kind = kZnEventKindClassAB;
    args.Serial = serial;
    return args;
}

void NotCalled(int, ZnEventArgs*) { ADD_FAILURE() << "an entry without a function was called"; }

struct MaskCase {
    int eventType;
    Names called;
};

TEST(EventDispatch, ReachesEveryCallbackWhoseMaskHasTheEventsBit) {
    DirectWatcher watcher;
    CallLog log;
    CallLog::Subscriber arrivals{&log, "arrivals", {}}, both{&log, "both", {}},
        none{&log, "none", {}}, removals{&log, "removals", {}}, others{&log, "bit 4", {}};
    Subscribe(watcher, kZnEventArrival, &arrivals);
    Subscribe(watcher, kZnEventArrival | kZnEventRemoval, &both);
    Subscribe(watcher, 0, &none);
    uint32_t id = 0;  // an entry without a function, skipped
    ASSERT_EQ(watcher.AddCallback({kZnEventRemoval, &removals, nullptr}, &id), ResultOk);
    Subscribe(watcher, kZnEventRemoval, &removals);
    Subscribe(watcher, 4, &others);

    const MaskCase cases[] = {
        {kZnEventArrival, {"arrivals", "both"}},
        {kZnEventRemoval, {"both", "removals"}},
        {4, {"bit 4"}},
        {8, {}},
        {kZnEventArrival | 4, {"arrivals", "both", "bit 4"}},
    };
    size_t seen = 0;
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.eventType);
        watcher.Dispatch(c.eventType, Event(5));
        const Names names = log.Names();
        EXPECT_EQ(Names(names.begin() + static_cast<long>(seen), names.end()), c.called);
        seen = names.size();
    }
}

// Each callback sees its own context in the one copy of the record that the
// event's callbacks share; the caller's record is left as it was.
TEST(EventDispatch, CallsInRegistrationOrderWithEachOnesContext) {
    DirectWatcher watcher;
    CallLog log;
    CallLog::Subscriber first{&log, "first", {}}, second{&log, "second", {}},
        third{&log, "third", {}};
    Subscribe(watcher, 3, &second);
    Subscribe(watcher, 1, &first);
    Subscribe(watcher, 2, &third);
    ZnEventArgs event = Event(0x1122334455667788);
    event.Kind = kZnEventKindService;
    watcher.Dispatch(3, event);
    const auto calls = log.Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(log.Names(), (Names{"second", "first", "third"}));
    for (const zntest::SeenCall& call : calls) {
        EXPECT_EQ(call.type, 3);
        EXPECT_EQ(call.serial, 0x1122334455667788u);
        EXPECT_EQ(call.kind, kZnEventKindService);
        EXPECT_EQ(call.args, calls[0].args) << "one copy for all";
        EXPECT_NE(call.args, &event);
    }
    EXPECT_EQ(event.Context, nullptr);
}

TEST(EventDispatch, RemovedCallbacksAreNotCalledAgain) {
    DirectWatcher watcher;
    CallLog log;
    CallLog::Subscriber a{&log, "a", {}}, b{&log, "b", {}};
    const uint32_t idA = Subscribe(watcher, 1, &a);
    Subscribe(watcher, 1, &b);
    EXPECT_EQ(watcher.RemoveCallback(idA), ResultOk);
    EXPECT_EQ(watcher.RemoveCallback(idA), ResultNotFound);
    EXPECT_EQ(watcher.RemoveCallback(12345), ResultNotFound);
    watcher.Dispatch(1, Event(1));
    EXPECT_EQ(log.Names(), (Names{"b"}));
    uint32_t id = 0;
    EXPECT_EQ(watcher.AddCallback({1, &a, &CallLog::Record}, nullptr), ResultInvalidArg);
    EXPECT_EQ(watcher.AddCallback({1, &a, &NotCalled}, &id), ResultOk);
    EXPECT_EQ(watcher.RemoveCallback(id), ResultOk);
    watcher.Dispatch(1, Event(1));
}

// A callback may change the list it is called from: the list walked for an
// event stays intact, what is removed is not called again, what is added
// is called from the next event on.
TEST(EventDispatch, CallbacksMayAddAndRemoveCallbacksWhileCalled) {
    DirectWatcher watcher;
    CallLog log;
    uint32_t idA = 0, idD = 0;
    CallLog::Subscriber c{&log, "c", {}}, d{&log, "d", {}};
    CallLog::Subscriber a{&log, "a", [&] {
                              EXPECT_EQ(watcher.RemoveCallback(idA), ResultOk);
                              Subscribe(watcher, 1, &c);
                          }};
    CallLog::Subscriber b{&log, "b", [&] {
                              if (idD == 0) return;
                              EXPECT_EQ(watcher.RemoveCallback(idD), ResultOk);
                              idD = 0;
                          }};
    idA = Subscribe(watcher, 1, &a);
    Subscribe(watcher, 1, &b);
    idD = Subscribe(watcher, 1, &d);

    watcher.Dispatch(1, Event(1));
    EXPECT_EQ(log.Names(), (Names{"a", "b"}));
    watcher.Dispatch(1, Event(2));
    EXPECT_EQ(log.Names(), (Names{"a", "b", "b", "c"}));
}

}  // namespace
