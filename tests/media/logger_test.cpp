/*
 * Drives MxUtility::Logger, which takes lines through AddLine into a queue and writes them in
 * order to the platform's debug output. DebugOutputWatch captures that output. Start and Stop
 * bracket a run on a worker thread, and AddLine is refused outside a run. SteppedLogger exposes
 * the OnStart, DoWork and OnStop hooks so single work steps can run on the test thread. A thread
 * factory that yields nothing makes Start fail.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "media/mx_utility.h"
#include "platform/win32.h"
#include "tests/support/debug_output_watch.h"

using namespace Znapi;
using zntest::DebugOutputWatch;

namespace {

using Lines = std::vector<std::string>;


// Runs the logger's hooks and work steps on the test's own thread.
class SteppedLogger : public MxUtility::Logger {
public:
    using Logger::DoWork;
    using Logger::OnStart;
    using Logger::OnStop;
};

// Factory handed to the Logger constructor; returning null makes Start report ResultOutOfMemory.
IXpThread* NoThreadObject() { return nullptr; }

}  // namespace

// The watch is created before the logger so no line escapes it. Waiting for all lines before Stop
// matters because stopping drops lines not yet written.
TEST(MxLogger, WritesQueuedLinesInOrderThroughThePlatformLog) {
    DebugOutputWatch watch;
    MxUtility::Logger logger;
    ASSERT_EQ(logger.Start(MxThreadParams()), ResultOk);
    const Lines lines = {"first\n", "second\n", "third\n", "fourth\n"};
    for (const std::string& line : lines) ASSERT_EQ(logger.AddLine(line), ResultOk);
    ASSERT_TRUE(watch.WaitForLines(lines.size()));
    EXPECT_EQ(logger.Stop(), ResultOk);
    EXPECT_EQ(watch.Seen(), lines);
}

// The process-wide logger from MxUtility::Instance is not running until it is started here.
TEST(MxLogger, TheProcessLoggerWritesToo) {
    DebugOutputWatch watch;
    MxUtility::Logger& logger = MxUtility::Instance().GetLogger();
    EXPECT_FALSE(logger.IsRunning()) << "start-up leaves the logger unstarted";
    ASSERT_EQ(logger.Start(MxThreadParams()), ResultOk);
    ASSERT_EQ(logger.AddLine("process line\n"), ResultOk);
    ASSERT_TRUE(watch.WaitForLines(1));
    EXPECT_EQ(logger.Stop(), ResultOk);
    EXPECT_EQ(watch.Seen(), Lines{"process line\n"});
}

// The sleep lets the worker run several steps with an empty queue, none of which may write.
TEST(MxLogger, StartAndStopWithNothingQueuedWritesNothing) {
    DebugOutputWatch watch;
    MxUtility::Logger logger;
    ASSERT_EQ(logger.Start(MxThreadParams()), ResultOk);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));  // a few empty steps
    EXPECT_EQ(logger.Stop(), ResultOk);
    EXPECT_TRUE(watch.Seen().empty());
}

// Before Start and after Stop, AddLine returns ResultNotInitialised and the line never reaches the
// output.
TEST(MxLogger, LinesOutsideARunAreRefused) {
    DebugOutputWatch watch;
    MxUtility::Logger logger;
    EXPECT_EQ(logger.AddLine("too early\n"), ResultNotInitialised);
    ASSERT_EQ(logger.Start(MxThreadParams()), ResultOk);
    ASSERT_EQ(logger.AddLine("in time\n"), ResultOk);
    ASSERT_TRUE(watch.WaitForLines(1));
    ASSERT_EQ(logger.Stop(), ResultOk);
    EXPECT_EQ(logger.AddLine("too late\n"), ResultNotInitialised);
    EXPECT_EQ(watch.Seen(), Lines{"in time\n"});
}

// A single DoWork drains every line queued before it, in order.
TEST(MxLogger, OneStepWritesEverythingQueuedBeforeIt) {
    DebugOutputWatch watch;
    SteppedLogger logger;
    ASSERT_EQ(logger.OnStart(), ResultOk);
    for (const char* line : {"a\n", "b\n", "c\n"}) ASSERT_EQ(logger.AddLine(line), ResultOk);
    logger.DoWork();
    EXPECT_EQ(watch.Seen(), (Lines{"a\n", "b\n", "c\n"}));

    logger.DoWork();  // nothing new: the step times out
    EXPECT_EQ(watch.Seen().size(), 3u);
    ASSERT_EQ(logger.AddLine("d\n"), ResultOk);
    logger.DoWork();
    EXPECT_EQ(watch.Seen(), (Lines{"a\n", "b\n", "c\n", "d\n"}));
    EXPECT_EQ(logger.OnStop(), ResultOk);
}

// OnStop discards queued lines, and a later OnStart begins with an empty queue.
TEST(MxLogger, StopDropsLinesNeverWritten) {
    DebugOutputWatch watch;
    SteppedLogger logger;
    ASSERT_EQ(logger.OnStart(), ResultOk);
    ASSERT_EQ(logger.AddLine("dropped\n"), ResultOk);
    ASSERT_EQ(logger.OnStop(), ResultOk);
    ASSERT_EQ(logger.OnStart(), ResultOk);
    ASSERT_EQ(logger.AddLine("kept\n"), ResultOk);
    logger.DoWork();
    EXPECT_EQ(watch.Seen(), Lines{"kept\n"});
}

// DoWork called before OnStart has set up its objects writes nothing.
TEST(MxLogger, AStepWithoutItsObjectsDoesNothing) {
    DebugOutputWatch watch;
    SteppedLogger logger;
    logger.DoWork();
    EXPECT_TRUE(watch.Seen().empty());
}

// A failed Start leaves the logger not running, so it can be tried again with the same result, and
// Stop on it still returns ResultOk.
TEST(MxLogger, AFailedStartCanBeRepeated) {
    DebugOutputWatch watch;
    MxUtility::Logger logger(&NoThreadObject);
    EXPECT_EQ(logger.Start(MxThreadParams()), ResultOutOfMemory);
    EXPECT_EQ(logger.Start(MxThreadParams()), ResultOutOfMemory);
    EXPECT_FALSE(logger.IsRunning());
    EXPECT_EQ(logger.Stop(), ResultOk);
    EXPECT_TRUE(watch.Seen().empty());
}
