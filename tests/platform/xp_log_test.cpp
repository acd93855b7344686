/*
 * Tests the Windows logging class: the threshold filter, the "file(line): message" line layout,
 * truncation to the line buffer, source-name limits, event-type selection and delivery to the
 * debugger. CapturingLog overrides Output so each formatted line is kept as a string, and its LogF
 * wraps the va_list form of Log. EventLogRecorder supplies the three event-log calls through the
 * static active pointer, which each event test sets before it constructs the log object that calls
 * them.
 */
#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "platform/xp_log_windows.h"
#include "tests/support/debug_output_watch.h"

namespace {

using namespace Znapi;

// Keeps the lines instead of sending them to the debugger.
class CapturingLog : public XpLogWindows {
public:
    using XpLogWindows::XpLogWindows;
    // Log hands each finished line to this virtual, so lines gains one entry per line written and
    // none for a dropped one.
    void Output(const char* text) override { lines.push_back(text); }

    // Log takes a va_list, so this variadic wrapper builds one; va_end runs before returning so
    // each va_start is paired.
    ResultCode LogF(int level, int threshold, const char* file, int line, const char* format, ...) {
        va_list args;
        va_start(args, format);
        const ResultCode result = Log(level, threshold, file, line, format, args);
        va_end(args);
        return result;
    }

    std::vector<std::string> lines;
};

TEST(XpLog, WritesOnlyLevelsAtOrAboveTheThreshold) {
    struct Case {
        int level;
        int threshold;
        bool written;
    };
    // Level 2 under threshold 3 is dropped, equal or higher is written, and negatives compare as
    // signed ints: -1 < 0 is dropped, 0 >= -5 is written; Log answers ResultOk either way.
    for (const Case& c : {Case{2, 3, false}, Case{3, 3, true}, Case{4, 3, true},
                          Case{-1, 0, false}, Case{0, -5, true}}) {
        CapturingLog log;
        EXPECT_EQ(log.LogF(c.level, c.threshold, "dev.c", 1, "x"), ResultOk);
        EXPECT_EQ(log.lines.size(), c.written ? 1u : 0u) << c.level << " " << c.threshold;
    }
}

TEST(XpLog, LineNamesItsSourceFileAndLine) {
    CapturingLog log;
    log.LogF(3, 0, "dev.c", 42, "%d", 7);
    // The backslash passes through unchanged and a negative line number prints with its sign.
    log.LogF(3, 0, "a\\b.cpp", -1, "%s and %s", "one", "two");
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], "dev.c(42): 7\n");
    EXPECT_EQ(log.lines[1], "a\\b.cpp(-1): one and two\n");
}

TEST(XpLog, ALongMessageIsCutToTheLineBuffer) {
    CapturingLog log;
    // The expected size below shows the formatted line is cut to kLineBufferSize - 1 characters,
    // one slot left for the terminator.
    const std::string message(3000, 'm');
    log.LogF(0, 0, "f.c", 7, "%s", message.c_str());
    ASSERT_EQ(log.lines.size(), 1u);
    const std::string& line = log.lines[0];
    ASSERT_EQ(line.size(), XpLogWindows::kLineBufferSize - 1u) << "text and newline fill it";
    EXPECT_EQ(line.compare(0, 8, "f.c(7): "), 0);
    EXPECT_EQ(line.back(), '\n');
    // Everything from the 8-character prefix up to the last character is 'm', so truncation drops
    // message text but still ends the line with its newline.
    EXPECT_EQ(line.find_first_not_of('m', 8), line.size() - 1);

    // One character short of the limit fits whole.
    const std::string fits(XpLogWindows::kLineBufferSize - 2 - 8, 'k');
    // Length is the buffer minus 2 (newline and terminator) minus the 8 characters of "f.c(7): ",
    // so it is the longest message kept whole.
    log.LogF(0, 0, "f.c", 7, "%s", fits.c_str());
    EXPECT_EQ(log.lines[1], "f.c(7): " + fits + "\n");
}

TEST(XpLog, APrefixThatDoesNotFitWritesNothing) {
    CapturingLog log;
    // A file name as long as the whole buffer leaves no room for the prefix, and Output is then
    // not called at all.
    const std::string file(XpLogWindows::kLineBufferSize, 'p');
    log.LogF(0, 0, file.c_str(), 1, "x");
    EXPECT_TRUE(log.lines.empty());
}

TEST(XpLog, SourceNameHoldsNinetyNineCharacters) {
    CapturingLog log;
    const std::string longest(99, 'n');
    // 99 characters plus the terminator are accepted; 100 give ResultBufTooSmall, while a non-zero
    // second argument or a null name give ResultInvalidArg.
    EXPECT_EQ(log.SetSourceName(longest.c_str(), 0), ResultOk);
    EXPECT_EQ(log.SetSourceName(std::string(100, 'o').c_str(), 0), ResultBufTooSmall);
    EXPECT_EQ(log.SetSourceName("Other", 1), ResultInvalidArg);
    EXPECT_EQ(log.SetSourceName(nullptr, 0), ResultInvalidArg);
}

// A stand-in event log that records what is reported.
struct EventLogRecorder {
    // The WINAPI functions are plain function pointers with no context, so they reach the current
    // recorder through this pointer.
    static EventLogRecorder* active;
    bool registerFails = false;
    BOOL deregisterResult = TRUE;
    std::string sourceName;
    std::vector<WORD> types;
    std::vector<DWORD> ids;
    std::vector<std::vector<std::string>> strings;
    int deregistered = 0;

    static HANDLE WINAPI Register(LPCSTR server, LPCSTR name) {
        // Only a registration with a null server succeeds; registerFails forces the null-handle
        // failure path.
        if (server != nullptr || active->registerFails) return nullptr;
        active->sourceName = name;
        return reinterpret_cast<HANDLE>(0x1234);
    }
    static BOOL WINAPI Report(HANDLE source, WORD type, WORD category, DWORD id, PSID user,
                              WORD count, DWORD dataSize, LPCSTR* texts, LPVOID data) {
        EXPECT_EQ(source, reinterpret_cast<HANDLE>(0x1234));
        EXPECT_EQ(category, 0);
        EXPECT_EQ(user, nullptr);
        EXPECT_EQ(dataSize, 0u);
        EXPECT_EQ(data, nullptr);
        active->types.push_back(type);
        active->ids.push_back(id);
        // Copies the count strings so the recorded texts outlive the caller's array.
        active->strings.emplace_back(texts, texts + count);
        return TRUE;
    }
    static BOOL WINAPI Deregister(HANDLE) {
        ++active->deregistered;
        return active->deregisterResult;
    }
    static constexpr EventLogCalls kCalls = {&Register, &Report, &Deregister};
};
EventLogRecorder* EventLogRecorder::active = nullptr;

TEST(XpLog, EventTypeComesFromTheTopTwoBitsOfTheIdentifier) {
    struct Case {
        uint32_t id;
        WORD type;
    };
    // Type follows the top two bits: 11 error, 01 information, 10 warning, 00 success; 0xBFFFFFFF
    // has top bits 10, so it is a warning whatever the lower bits hold.
    const Case cases[] = {{0xC0000001u, EVENTLOG_ERROR_TYPE},
                          {0x40000001u, EVENTLOG_INFORMATION_TYPE},
                          {0x80000001u, EVENTLOG_WARNING_TYPE},
                          {0x00000001u, EVENTLOG_SUCCESS},
                          {0xBFFFFFFFu, EVENTLOG_WARNING_TYPE}};
    for (const Case& c : cases) {
        EventLogRecorder recorder;
        EventLogRecorder::active = &recorder;
        XpLogWindows log(EventLogRecorder::kCalls);
        ASSERT_EQ(log.SetSourceName("Znapi", 0), ResultOk);
        const char* texts[] = {"first", "second"};
        // ReportEvent takes an int, so ids with the top bit set go in negative; the check below
        // shows Report still receives the full 32-bit value.
        EXPECT_NE(log.ReportEvent(static_cast<int>(c.id), 2, texts), 0);
        ASSERT_EQ(recorder.types.size(), 1u);
        EXPECT_EQ(recorder.types[0], c.type) << std::hex << c.id;
        EXPECT_EQ(recorder.ids[0], c.id) << "the whole identifier is reported";
        EXPECT_EQ(recorder.strings[0], (std::vector<std::string>{"first", "second"}));
        EXPECT_EQ(recorder.sourceName, "Znapi");
        // One deregistration per report: the source is registered and released around each call.
        EXPECT_EQ(recorder.deregistered, 1);
    }
}

TEST(XpLog, ReportEventAnswersWhatTheSourceCallsAnswer) {
    EventLogRecorder recorder;
    EventLogRecorder::active = &recorder;
    XpLogWindows log(EventLogRecorder::kCalls);
    recorder.registerFails = true;
    // Failed registration makes the result 0 and nothing is reported.
    EXPECT_EQ(log.ReportEvent(1, 0, nullptr), 0);
    EXPECT_TRUE(recorder.types.empty());
    recorder.registerFails = false;
    recorder.deregisterResult = FALSE;
    // A failing deregistration also gives 0, even though Report itself succeeded.
    EXPECT_EQ(log.ReportEvent(1, 0, nullptr), 0);
    EXPECT_EQ(recorder.sourceName, "") << "no name set: the empty name";
}

// Calls through the IXpLog reference, so the real class's Output runs rather than an override.
ResultCode LogTo(IXpLog& log, const char* file, int line, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const ResultCode result = log.Log(0, 0, file, line, format, args);
    va_end(args);
    return result;
}

TEST(XpLog, OutputAndLinesGoToTheDebugger) {
    XpLogWindows log;
    // Created after the log and before the two writes, so Seen holds exactly those lines in order.
    zntest::DebugOutputWatch watch;
    log.Output("plain text\n");
    const ResultCode logged = LogTo(log, "dev.c", 42, "%d", 7);
    EXPECT_EQ(logged, ResultOk);
    EXPECT_EQ(watch.Seen(), (std::vector<std::string>{"plain text\n", "dev.c(42): 7\n"}));
}

}  // namespace
