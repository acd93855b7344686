// Critical sections, events and mutexes as the facade hands them out.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "platform/crit_sec_auto_lock.h"
#include "platform/xp.h"
#include "tests/platform/wait_helpers.h"

namespace {

using namespace Znapi;
using namespace std::chrono_literals;
using zntest::Background;

// The section refuses Lock and Unlock until Init, and a second Init still answers ResultOk. After
// Close, Lock reports ResultNotInitialised again, and the test calls Close a second time on the
// closed section.
TEST(XpCritSec, RefusesUseBeforeInitAndInitialisesOnce) {
    std::unique_ptr<IXpCritSec> section(Xp::NewCritSec());
    EXPECT_EQ(section->Lock(), ResultNotInitialised);
    EXPECT_EQ(section->Unlock(), ResultNotInitialised);
    EXPECT_EQ(section->Init(), ResultOk);
    EXPECT_EQ(section->Init(), ResultOk);
    EXPECT_EQ(section->Lock(), ResultOk);
    // Two Locks by the same thread are matched by two Unlocks before the section is released.
    EXPECT_EQ(section->Lock(), ResultOk) << "recursive for its owner";
    EXPECT_EQ(section->Unlock(), ResultOk);
    EXPECT_EQ(section->Unlock(), ResultOk);
    section->Close();
    EXPECT_EQ(section->Lock(), ResultNotInitialised);
    section->Close();
}

TEST(XpCritSec, KeepsOtherThreadsOutWhileHeld) {
    std::unique_ptr<IXpCritSec> section(Xp::NewCritSec());
    ASSERT_EQ(section->Init(), ResultOk);
    ASSERT_EQ(section->Lock(), ResultOk);
    // The background thread returns its Lock result so that the main thread can check it after
    // releasing the section. It unlocks only after taking the section.
    Background<ResultCode> other([&] {
        const ResultCode locked = section->Lock();
        section->Unlock();
        return locked;
    });
    // If the other thread finished within 50 ms while the section was held, the section did not
    // keep it out.
    EXPECT_FALSE(other.FinishesWithin(50ms));
    EXPECT_EQ(section->Unlock(), ResultOk);
    // Only this Unlock lets the blocked Lock in the other thread return.
    ASSERT_TRUE(other.Finishes());
    EXPECT_EQ(other.Get(), ResultOk);
}

TEST(XpEvent, RefusesUseBeforeCreate) {
    std::unique_ptr<IXpEvent> event(Xp::NewEvent());
    EXPECT_EQ(event->Set(), ResultNotInitialised);
    EXPECT_EQ(event->Reset(), ResultNotInitialised);
    EXPECT_EQ(event->Wait(), ResultNotInitialised);
    EXPECT_EQ(event->Wait(0), ResultNotInitialised);
    EXPECT_EQ(event->Create(false), ResultOk);
    // Create on an existing event answers ResultAlreadyExists whichever reset mode is asked for.
    EXPECT_EQ(event->Create(true), ResultAlreadyExists);
    event->Close();
    EXPECT_EQ(event->Set(), ResultNotInitialised);
    // Close frees the event, so Create succeeds again, here with the other reset mode.
    EXPECT_EQ(event->Create(true), ResultOk) << "a closed event can be created again";
}

TEST(XpEvent, ResetModesDecideWhatAWaitLeaves) {
    struct Case {
        bool manualReset;
        ResultCode secondWait;
    };
    // An auto-reset event (false) is consumed by the first successful Wait, so the second Wait(0)
    // times out. A manual-reset event (true) stays signalled for both Waits until Reset.
    for (const Case& c : {Case{false, ResultTimeout}, Case{true, ResultOk}}) {
        std::unique_ptr<IXpEvent> event(Xp::NewEvent());
        ASSERT_EQ(event->Create(c.manualReset), ResultOk);
        // Wait(0) only polls: ResultTimeout means the event is not signalled.
        EXPECT_EQ(event->Wait(0), ResultTimeout) << "created not signalled";
        ASSERT_EQ(event->Set(), ResultOk);
        EXPECT_EQ(event->Wait(0), ResultOk) << c.manualReset;
        EXPECT_EQ(event->Wait(0), c.secondWait) << c.manualReset;
        // Reset clears the signal in both modes, so the final poll times out.
        ASSERT_EQ(event->Reset(), ResultOk);
        EXPECT_EQ(event->Wait(0), ResultTimeout) << c.manualReset;
    }
}

TEST(XpEvent, TimedWaitEndsAfterItsTime) {
    std::unique_ptr<IXpEvent> event(Xp::NewEvent());
    ASSERT_EQ(event->Create(false), ResultOk);
    const auto start = std::chrono::steady_clock::now();
    // The test asks for 60 ms but accepts 50 ms elapsed, leaving 10 ms for timer coarseness.
    EXPECT_EQ(event->Wait(60), ResultTimeout);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms);
}

TEST(XpEvent, WaitWithoutLimitWakesWhenAnotherThreadSets) {
    std::unique_ptr<IXpEvent> event(Xp::NewEvent());
    ASSERT_EQ(event->Create(false), ResultOk);
    // The waiter starts before Set, so the test covers a wake-up during the wait and not an event
    // that was already set.
    Background<ResultCode> waiter([&] { return event->Wait(); });
    EXPECT_FALSE(waiter.FinishesWithin(30ms));
    ASSERT_EQ(event->Set(), ResultOk);
    ASSERT_TRUE(waiter.Finishes());
    EXPECT_EQ(waiter.Get(), ResultOk);
    // The event is auto-reset, so waking the waiter cleared it.
    EXPECT_EQ(event->Wait(0), ResultTimeout) << "the waiter consumed the signal";
}

TEST(XpMutex, RefusesUseBeforeCreateAndASecondCreate) {
    std::unique_ptr<IXpMutex> mutex(Xp::NewMutex());
    EXPECT_EQ(mutex->Lock(), ResultNotInitialised);
    EXPECT_EQ(mutex->Unlock(), ResultNotInitialised);
    EXPECT_EQ(mutex->Create(), ResultOk);
    // Unlike a second Init on a critical section, a second Create is refused.
    EXPECT_EQ(mutex->Create(), ResultAlreadyExists);
    mutex->Close();
    EXPECT_EQ(mutex->Lock(), ResultNotInitialised);
}

// Whether another thread can take the mutex within `limit`.
bool FreeForAnotherThread(IXpMutex& mutex, std::chrono::milliseconds limit = 5000ms) {
    // The probe unlocks only after a successful Lock, so a failed lock never releases a mutex this
    // thread does not hold.
    Background<ResultCode> other([&] {
        const ResultCode locked = mutex.Lock();
        if (locked == ResultOk) mutex.Unlock();
        return locked;
    });
    // If Lock is still blocked when the limit runs out, FinishesWithin fails and Get is never
    // called.
    return other.FinishesWithin(limit) && other.Get() == ResultOk;
}

TEST(XpMutex, IsRecursiveAndExcludesOtherThreads) {
    std::unique_ptr<IXpMutex> mutex(Xp::NewMutex());
    ASSERT_EQ(mutex->Create(), ResultOk);
    ASSERT_EQ(mutex->Lock(), ResultOk);
    ASSERT_EQ(mutex->Lock(), ResultOk);
    EXPECT_EQ(mutex->Unlock(), ResultOk);
    // After two Locks and one Unlock the mutex is still held, so another thread stays blocked for
    // the whole 100 ms.
    EXPECT_FALSE(FreeForAnotherThread(*mutex, 100ms)) << "still held once";
    EXPECT_EQ(mutex->Unlock(), ResultOk);
    EXPECT_TRUE(FreeForAnotherThread(*mutex));
}

TEST(XpMutex, UnlockByAThreadThatDoesNotHoldItFails) {
    std::unique_ptr<IXpMutex> mutex(Xp::NewMutex());
    ASSERT_EQ(mutex->Create(), ResultOk);
    // The mutex exists but this thread never locked it, so the answer is ResultUnlockFailed and
    // not ResultNotInitialised.
    EXPECT_EQ(mutex->Unlock(), ResultUnlockFailed);
}

TEST(XpMutex, AnAbandonedMutexFailsTheLockAndStaysFree) {
    std::unique_ptr<IXpMutex> mutex(Xp::NewMutex());
    ASSERT_EQ(mutex->Create(), ResultOk);
    // The owner ends without unlocking.
    Background<ResultCode> owner([&] { return mutex->Lock(); });
    ASSERT_TRUE(owner.Finishes());
    ASSERT_EQ(owner.Get(), ResultOk);
    // The next taker waits until the owner's thread has ended.
    Background<ResultCode> taker([&] { return mutex->Lock(); });
    ASSERT_TRUE(taker.Finishes());
    const ResultCode locked = taker.Get();
    // The taker's Lock reports the abandonment as ResultAccessFailed instead of ResultOk.
    EXPECT_EQ(locked, ResultAccessFailed);
    EXPECT_TRUE(FreeForAnotherThread(*mutex)) << "told it failed, the caller must not hold it";
}

}  // namespace

namespace {

// Counts the calls a scoped lock makes.
class CountingCritSec : public Znapi::IXpCritSec {
public:
    Znapi::ResultCode Init() override { return Znapi::ResultOk; }
    Znapi::ResultCode Lock() override {
        ++locks;
        return lockResult;
    }
    Znapi::ResultCode Unlock() override {
        ++unlocks;
        return Znapi::ResultOk;
    }
    void Close() override {}
    // lockResult lets a case make Lock fail while the calls are still counted.
    Znapi::ResultCode lockResult = Znapi::ResultOk;
    int locks = 0;
    int unlocks = 0;
};

TEST(CritSecAutoLock, HoldsTheSectionForItsScope) {
    // A successful Lock and a failing Lock are both tried, and the scoped lock must unlock once
    // either way.
    for (Znapi::ResultCode lockResult : {Znapi::ResultOk, Znapi::ResultNotInitialised}) {
        CountingCritSec section;
        section.lockResult = lockResult;
        {
            Znapi::CritSecAutoLock hold(section);
            // The constructor locks exactly once and does not unlock before the scope closes.
            EXPECT_EQ(section.locks, 1);
            EXPECT_EQ(section.unlocks, 0);
        }
        EXPECT_EQ(section.unlocks, 1) << "unlocks whatever Lock answered";
    }
}

TEST(CritSecAutoLock, ReleasesARealSectionForOtherThreads) {
    std::unique_ptr<Znapi::IXpCritSec> section(Znapi::Xp::NewCritSec());
    ASSERT_EQ(section->Init(), Znapi::ResultOk);
    { Znapi::CritSecAutoLock hold(*section); }
    zntest::Background<Znapi::ResultCode> other([&] {
        Znapi::CritSecAutoLock hold(*section);
        return Znapi::ResultOk;
    });
    EXPECT_TRUE(other.Finishes());
}

}  // namespace
