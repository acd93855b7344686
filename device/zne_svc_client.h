// The client of the maker's local device service, a separate process on the
// same machine. Requests go out on the service's request pipe, one at a time,
// each answered by one response; events come in on a pipe of this process's
// own, to which the service connects once the client has registered it.
//
// Any number of threads may send commands; Connect, Disconnect and
// EnableEvents are serialised among themselves, and a Disconnect that meets
// another one returns once that one has closed the client. WaitEvent belongs
// to one thread, which StopEvents (from any other) ends.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "device/pipe_messenger.h"
#include "device/zne_svc_protocol.h"
#include "platform/result_code.h"
#include "platform/xp_mutex.h"
#include "platform/xp_pipe_listener.h"
#include "platform/zn_event_args.h"

namespace Znapi {

class ZneEventReader;
class ZneRequest;

// A response whose length matched its command: the service's result code and
// the bytes.
struct ZneResponse {
    PipeMessage message;
    ResultCode status = ResultOk;
    const uint8_t* Bytes() const { return message.bytes.get(); }
};

struct ZneSvcClientOptions {
    std::string requestPipeName = kZneRequestPipeName;
    // How long a request waits for its response to begin.
    int responseTimeoutMs = 10000;
    // How long EnableEvents waits for the service to connect to the event pipe.
    int eventConnectTimeoutMs = 5000;
};

class ZneSvcClient : public PipeMessenger {
public:
    // Far more than the largest response; a longer one is not read.
    static constexpr uint32_t kMaxResponseLength = 4096;

    ZneSvcClient();
    explicit ZneSvcClient(const ZneSvcClientOptions& options);
    // Disconnects.
    ~ZneSvcClient() override;

    // Command 4: *value goes out with the id and index; two results come back.
    [[nodiscard]] virtual ResultCode QueryIndexed(const int* value, int idLow, int idHigh,
                                                  int index, int* result1, int* result2);
    // Command 5.
    [[nodiscard]] virtual ResultCode SetIndexedValue(int idLow, int idHigh, int index, int value);
    // Command 6: modes 1, 2 and 3; any other is ResultNotSupported, unsent.
    [[nodiscard]] virtual ResultCode SetIndexedMode(int idLow, int idHigh, int index, int mode,
                                                    int value);
    // ResultServiceTooOld below 5.2.7 (the fourth number does not count).
    [[nodiscard]] virtual ResultCode CheckVersion(int major, int minor, int build, int fourth);
    virtual bool IsConnected();
    // Command 11.
    [[nodiscard]] virtual ResultCode SendPlainCommand();
    // Command 2: two texts, each into a buffer of kZneInfoTextSize bytes.
    [[nodiscard]] virtual ResultCode GetInfoStrings(char* text1, char* text2);
    // Ends a WaitEvent in progress and closes the event connection; the next
    // EnableEvents with a mask opens the channel again.
    virtual void StopEvents();
    // Waits for the next event of the service: *eventType its type bits,
    // args->Serial its value, args->Kind kZnEventKindService; nothing else of
    // *args changes. ResultNotInitialised without an event channel,
    // ResultAborted after StopEvents and for a wait that StopEvents ends.
    [[nodiscard]] virtual ResultCode WaitEvent(int* eventType, ZnEventArgs* args);
    // A mask opens the event channel (or registers the new mask on an open
    // one); 0 closes it. Returns once the service has connected. A channel
    // that StopEvents closed, or the service ended, counts as closed.
    [[nodiscard]] virtual ResultCode EnableEvents(int eventMask);
    // Opens the request pipe and checks the service's version:
    // ResultNoService without a service, ResultServiceTooOld for an old one.
    [[nodiscard]] virtual ResultCode Connect();
    // Closes the event channel and the request pipe; returns ResultOk, and
    // then the service holds no registration of this client that the client
    // could still withdraw.
    [[nodiscard]] virtual ResultCode Disconnect();
    // Command 7: *textSize holds the capacity of text on entry and the
    // length of the service's text on return.
    [[nodiscard]] virtual ResultCode QueryTextByName(int value1, int value2, int value3,
                                                     const char* name, int index, char* text,
                                                     int* textSize, int* resultValue);
    // Command 1: result64 receives two words, low first.
    [[nodiscard]] virtual ResultCode LookupByName(const char* name, int value1, int value2,
                                                  int value3, int index, int* result64,
                                                  int* resultA, int* resultB);
    // Command 0.
    [[nodiscard]] virtual ResultCode GetVersion(int* major, int* minor, int* build, int* fourth);
    // Command 8.
    [[nodiscard]] virtual ResultCode SendId(int idLow, int idHigh);
    // Command 9: *dataSize holds the capacity of data on entry (0: 256
    // bytes) and the count of bytes received on return.
    [[nodiscard]] virtual ResultCode ReadNamedData(int idLow, int idHigh, int value,
                                                   const char* name, void* data, int* dataSize);
    // Command 10: at most 256 bytes.
    [[nodiscard]] virtual ResultCode WriteNamedData(int idLow, int idHigh, int value, bool flag,
                                                    const char* name, const void* data,
                                                    unsigned dataSize);

protected:
    // Command 3: tells the service the event pipe and the events wanted; a
    // mask of 0 withdraws the registration. Call with m_control held.
    [[nodiscard]] ResultCode RegisterEventPipe(const char* pipeName, int eventMask);
    // One request and its response under the client lock. A failed exchange
    // leaves the request pipe reopened for the next one.
    [[nodiscard]] bool Transact(const void* request, int length, PipeMessage* response);
    void CloseRequestPipe();
    void TearDownEvents();

private:
    class AcceptRun;
    static void* AcceptThread(void* run);

    // What the request stream owes after an exchange that Disconnect ended.
    enum class Stream {
        kInStep,      // the next message read answers the next request
        kAnswerOwed,  // a whole request went out and none of its answer came
        kBroken,      // a message went out or came in part
    };

    bool MaySend() const { return m_link != Link::kClosed; }
    [[nodiscard]] ResultCode OpenRequestPipe();
    void ReopenRequestPipe();
    void NoteCutExchange(bool requestSent, bool answerBegun);
    void ResyncRequestPipe();
    void ShutDown();
    bool BeginShutDown();
    void EndShutDown();
    // Sends request and checks that the response has the command's length;
    // ResultSystemError when not.
    [[nodiscard]] ResultCode Exchange(const ZneRequest& request, ZneResponse* response);
    [[nodiscard]] ResultCode SendForStatus(const ZneRequest& request);
    [[nodiscard]] ResultCode OpenEventListener();
    // Clears the stop-events flag for a channel about to open: the number of
    // StopEvents calls so far, and whether the channel there is still open.
    uint64_t RestartEvents(bool* channelOpen);
    [[nodiscard]] ResultCode AcceptServiceConnection(int eventMask, uint64_t stopsBefore);
    void InstallEventReader(std::shared_ptr<ZneEventReader> reader, uint64_t stopsBefore);
    void DropEventListener();
    // ResultOk when nothing may be held any more: the withdrawal was
    // answered, or the service that took the registration has gone.
    [[nodiscard]] ResultCode WithdrawRegistration();
    // Drops the event channel without a word to the service.
    void ForgetEventChannel();
    std::shared_ptr<ZneEventReader> EventReader();
    std::shared_ptr<ZneEventReader> TakeEventReader();

    // Locks, taken in this order:
    //   m_shutDownLock  which Disconnect closes the client (m_closing,
    //              m_shutDowns); held only to mark its start and end.
    //   m_control  Connect, Disconnect and EnableEvents, one at a time; it
    //              guards the event channel (m_eventMask, m_eventPipeName,
    //              m_listener, m_mayBeRegistered).
    //   m_mutex    the request pipe: one exchange at a time, and the farewell.
    //              The facade's mutex, made by the first Connect; recursive,
    //              since Disconnect holds it across its own exchanges.
    //   m_eventsLock  m_events, the event reader, which a WaitEvent in
    //              progress shares so that it outlives a StopEvents from
    //              another thread, with the stop-events flag and
    //              m_stopRequests, so that StopEvents and EnableEvents each
    //              see the channel as the other left it.
    // m_serviceProcessId is written with m_control and m_mutex held and read
    // under either. m_stream is guarded by m_mutex.
    // Lock-free, for any thread:
    //   m_link        the request pipe's state; written under m_control, or
    //                 under m_mutex when a reopened pipe finds another service.
    //   m_closing     set by Disconnect before it takes a lock, so that the
    //                 request it ends does not reopen the pipe.
    //   m_stopEvents  polled by WaitEvent.
    enum class Link {
        kClosed,
        kOpening,    // inside Connect, before the version is known
        kConnected,
    };

    const ZneSvcClientOptions m_options;
    std::mutex m_shutDownLock;
    std::condition_variable m_shutDownEnded;
    uint64_t m_shutDowns = 0;  // Disconnects ended so far
    std::mutex m_control;
    std::unique_ptr<IXpMutex> m_mutex;  // kept from the first Connect to the end
    uint32_t m_serviceProcessId = 0;    // the server of the request pipe
    // Out of step, nothing read on the pipe can be paired with a later
    // request until Disconnect has brought it back in step.
    Stream m_stream = Stream::kInStep;
    std::atomic<Link> m_link{Link::kClosed};
    std::atomic<bool> m_closing{false};
    std::atomic<bool> m_stopEvents{false};
    std::mutex m_eventsLock;
    std::shared_ptr<ZneEventReader> m_events;
    uint64_t m_stopRequests = 0;  // StopEvents calls so far

    int m_eventMask = 0;
    char m_eventPipeName[kZneEventPipeNameSize] = {};
    std::unique_ptr<IXpPipeListener> m_listener;
    // From the moment a registration goes out until a withdrawal is answered,
    // the service may hold it: an exchange that was cut off proves nothing.
    bool m_mayBeRegistered = false;
};

}  // namespace Znapi
