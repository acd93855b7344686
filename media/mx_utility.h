// MxUtility: the media code's process-wide utility object, with its line-size
// functions, a CRC-8 table and the media logger.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "media/mx_pixel_format.h"
#include "media/mx_thread2.h"
#include "platform/xp_crit_sec.h"
#include "platform/xp_event.h"

namespace Znapi {

class MxUtility {
public:
    // A worker that hands queued lines to the platform log, so that the code
    // producing them never waits for log output.
    class Logger : public MxThread2 {
    public:
        explicit Logger(ThreadFactory newThread = nullptr);
        ~Logger() override;

        // Queues one line and wakes the worker. Lines are accepted from the
        // first Start until Stop; otherwise ResultNotInitialised and the line
        // is dropped. Any thread may queue, but not while the controlling
        // thread starts or stops the logger.
        [[nodiscard]] ResultCode AddLine(const std::string& line);

    protected:
        [[nodiscard]] ResultCode OnStart() override;  // creates the queue lock and the wake event
        [[nodiscard]] ResultCode OnStop() override;   // releases them and drops unwritten lines
        // Waits up to 100 ms for the wake event; when woken, writes every line
        // queued so far, oldest first.
        void DoWork() override;

    private:
        void ReleaseSyncObjects();

        std::list<std::string> queue;
        std::unique_ptr<IXpCritSec> queueLock;
        std::unique_ptr<IXpEvent> wakeEvent;  // auto-reset
    };

    // The one object of the process, built at start-up and destroyed at exit.
    static MxUtility& Instance();

    // Line sizes read no state of the object: they may be called before
    // start-up, directly or through Instance().

    // The smallest multiple of `align` not below n; n itself when align is -1.
    // An alignment of 0 or below -1 also leaves n unchanged.
    static int AlignUp(int n, int align);

    // Bytes of one line of n pixels of the given plane (0 luma, other values
    // chroma; it matters for the planar 4:2:2 formats only), aligned. Formats
    // without a size (Raw8, codes from 17 up, negative codes) and negative
    // widths give 0; a size beyond the int range is capped at its largest
    // aligned value.
    static int LineNumBytes(MxPixelFormat format, int plane, int n, int align);

    MxUtility();
    ~MxUtility();
    MxUtility(const MxUtility&) = delete;
    MxUtility& operator=(const MxUtility&) = delete;

    Logger& GetLogger() { return logger; }
    // CRC-8 with generator x^8 + x^4 + x^3 + x^2 + 1, most significant bit
    // first: crc = table[crc ^ byte] for each byte.
    const std::array<uint8_t, 256>& Crc8Table() const { return crc8Table; }

private:
    Logger logger;
    std::unique_ptr<IXpCritSec> lock;
    std::array<uint8_t, 256> crc8Table{};
};

}  // namespace Znapi
