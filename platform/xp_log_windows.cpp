#include "platform/xp_log_windows.h"

#include <cstring>
#include <new>

#include "platform/bounded_format.h"
#include "platform/crit_sec_auto_lock.h"
#include "platform/xp_crit_sec_windows.h"
#include "platform/xp_functions.h"

namespace Znapi {
namespace {

// The entry type sits in the top two bits of an event identifier.
WORD EventTypeOf(int eventId) {
    static const WORD kTypes[] = {EVENTLOG_SUCCESS, EVENTLOG_INFORMATION_TYPE,
                                  EVENTLOG_WARNING_TYPE, EVENTLOG_ERROR_TYPE};
    return kTypes[static_cast<uint32_t>(eventId) >> 30];
}

}  // namespace

const EventLogCalls& SystemEventLogCalls() {
    static const EventLogCalls calls = {&RegisterEventSourceA, &ReportEventA,
                                        &DeregisterEventSource};
    return calls;
}

XpLogWindows::XpLogWindows(const EventLogCalls& eventLog)
    : m_lock(new (std::nothrow) XpCritSecWindows), m_eventLog(eventLog) {
    // Without a working lock the log refuses lines rather than racing.
    if (m_lock != nullptr && IsError(m_lock->Init())) m_lock.reset();
}

XpLogWindows::~XpLogWindows() = default;

ResultCode XpLogWindows::Log(int level, int threshold, const char* file, int line,
                             const char* format, va_list args) {
    if (m_lock == nullptr) return ResultNotInitialised;
    CritSecAutoLock hold(*m_lock);
    if (level < threshold) return ResultOk;
    if (FormatLine(file, line, format, args)) Output(m_line);
    return ResultOk;
}

// "file(line): message\n" in the line buffer; a message too long for it is
// cut so that the newline and the terminator still fit.
bool XpLogWindows::FormatLine(const char* file, int line, const char* format, va_list args) {
    constexpr size_t kTextCapacity = kLineBufferSize - 1;  // room for the newline
    const ResultCode prefix =
        XpSPrintF(m_line, static_cast<int>(kTextCapacity), "%s(%d): ", file, line);
    if (prefix != ResultOk) return false;

    size_t end = std::strlen(m_line);
    const FormatResult message =
        FormatBounded(m_line + end, kTextCapacity - end, format, args);
    if (message.outcome == FormatOutcome::Failed) {
        --end;  // the newline takes the place of the blank after the colon
    } else {
        end += message.length;
    }
    m_line[end] = '\n';
    m_line[end + 1] = '\0';
    return true;
}

void XpLogWindows::Output(const char* text) { OutputDebugStringA(text); }

ResultCode XpLogWindows::SetSourceName(const char* name, int flag) {
    if (flag != 0 || name == nullptr) return ResultInvalidArg;
    const size_t size = std::strlen(name) + 1;
    if (size > sizeof m_sourceName) return ResultBufTooSmall;
    std::memcpy(m_sourceName, name, size);
    return ResultOk;
}

int XpLogWindows::ReportEvent(int eventId, int count, const char** strings) {
    const HANDLE source = m_eventLog.registerSource(nullptr, m_sourceName);
    if (source == nullptr) return 0;
    m_eventLog.report(source, EventTypeOf(eventId), 0, static_cast<DWORD>(eventId), nullptr,
                      static_cast<WORD>(count), 0, strings, nullptr);
    return m_eventLog.deregisterSource(source);
}

void XpLogWindows::Flush() {}

}  // namespace Znapi
