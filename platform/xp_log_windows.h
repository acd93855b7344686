/*
 * XpLogWindows formats each log line into one fixed buffer while holding its critical section and
 * hands the line to the debugger output. Event-log entries go through the three calls of an
 * EventLogCalls table: each ReportEvent opens the source under the name SetSourceName stored,
 * writes one entry and closes the source again.
 */
#pragma once

#include <memory>

#include "platform/win32.h"
#include "platform/xp_crit_sec.h"
#include "platform/xp_log.h"

namespace Znapi {

// The event-log calls ReportEvent makes; tests supply their own.
struct EventLogCalls {
    // ReportEvent passes a null server, meaning the local machine; a null handle back makes
    // ReportEvent answer 0 and write nothing.
    HANDLE(WINAPI* registerSource)(LPCSTR server, LPCSTR sourceName);
    BOOL(WINAPI* report)(HANDLE source, WORD type, WORD category, DWORD eventId, PSID user,
                         WORD stringCount, DWORD dataSize, LPCSTR* strings, LPVOID data);
    // Its result is what ReportEvent returns.
    BOOL(WINAPI* deregisterSource)(HANDLE source);
};

const EventLogCalls& SystemEventLogCalls();

class XpLogWindows : public IXpLog {
public:
    // FormatLine bounds the prefix and message by one byte less than this, so the newline and the
    // terminator still fit.
    static constexpr int kLineBufferSize = 1000;  // text, newline and terminator
    // SetSourceName refuses with ResultBufTooSmall a name whose length plus terminator exceeds
    // this: 99 characters fit, 100 do not.
    static constexpr int kSourceNameSize = 100;

    // The table is kept by reference, so it must outlive the log.
    explicit XpLogWindows(const EventLogCalls& eventLog = SystemEventLogCalls());
    ~XpLogWindows() override;
    XpLogWindows(const XpLogWindows&) = delete;
    XpLogWindows& operator=(const XpLogWindows&) = delete;

    [[nodiscard]] ResultCode Log(int level, int threshold, const char* file, int line,
                                 const char* format, va_list args) override;
    void Output(const char* text) override;
    [[nodiscard]] ResultCode SetSourceName(const char* name, int flag) override;
    int ReportEvent(int eventId, int count, const char** strings) override;
    void Flush() override;

private:
    bool FormatLine(const char* file, int line, const char* format, va_list args);

    char m_line[kLineBufferSize] = {};
    char m_sourceName[kSourceNameSize] = {};
    // Null when allocation or Init failed; Log then answers ResultNotInitialised.
    std::unique_ptr<IXpCritSec> m_lock;
    const EventLogCalls& m_eventLog;
};

}  // namespace Znapi
