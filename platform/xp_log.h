// The device library's sink for diagnostic text: source-located lines for the
// debugger, entries for the system's event log.
#pragma once

#include <cstdarg>

#include "platform/interface.h"
#include "platform/result_code.h"

namespace Znapi {

class IXpLog : public IInterface {
public:
    // Writes "file(line): message" and a newline when level >= threshold.
    [[nodiscard]] virtual ResultCode Log(int level, int threshold, const char* file, int line,
                           const char* format, va_list args) = 0;
    // Passes one text unchanged to the debugger output.
    virtual void Output(const char* text) = 0;
    // The event source that ReportEvent writes as; flag must be 0.
    [[nodiscard]] virtual ResultCode SetSourceName(const char* name, int flag) = 0;
    // The top two bits of eventId give the entry's type (success, information,
    // warning, error). Not a ResultCode: 0 when the source cannot be opened.
    virtual int ReportEvent(int eventId, int count, const char** strings) = 0;
    // Pushes out buffered output on platforms whose log buffers it.
    virtual void Flush() = 0;
};

}  // namespace Znapi
