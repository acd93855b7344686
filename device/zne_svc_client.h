// The client of the maker's local device service, a separate process on the
// same machine. Requests go out on the service's request pipe, one at a time,
// each answered by one response; events come in on a pipe of this process's
// own, to which the service connects once the client has registered it.
//
// Any number of threads may send commands. Connect, EnableEvents and
// Disconnect take turns, but a Disconnect does not wait for the exchanges of
// the others: it ends every exchange under way or waiting for the request
// pipe, on any thread, and each such call fails as a cut exchange does, with
// ResultSystemError (so does a Connect whose version question it meets, and
// an EnableEvents whose registration it meets); a call after it finds the
// client not connected (ResultNotInitialised). An EnableEvents that it meets
// waiting for the service to connect is waited for, within the event-connect
// time. A Disconnect that meets another one returns once that one has closed
// the client. WaitEvent belongs to one thread, which StopEvents (from any
// other) ends.
//
// An exchange that fails leaves the request stream out of step. When a
// request went out whole and none of its answer came, on a connection that
// the service still holds, that answer is owed, and whoever sends next
// awaits it first (within the response time-out; a service that lets that
// pass counts as stalled), so that the service has done with that request
// before another one can overtake it. Otherwise nothing can be awaited and
// no message boundary is known. Either way the next request goes out on a
// fresh connection to the same service process: tried at once when nothing
// is owed, and by whoever sends next when an answer was owed or nobody
// served the pipe at the first try. When another process serves it, or
// nobody does when a request is to go out, the client is no longer
// connected and sends it nothing.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "device/deadline.h"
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
    // that StopEvents closed, or the service ended, counts as closed; the
    // events that the service sent before it ended one still come first.
    [[nodiscard]] virtual ResultCode EnableEvents(int eventMask);
    // Opens the request pipe and checks the service's version:
    // ResultNoService without a service, ResultServiceTooOld for an old one.
    [[nodiscard]] virtual ResultCode Connect();
    // Closes the event channel and the request pipe; returns ResultOk. It
    // waits about one response time-out at most, for everything in all (an
    // owed answer, the fresh connection, the withdrawal), and then the
    // service holds no registration of this client. One exception: a service
    // that stayed stalled past that time with a registration or a new mask
    // unanswered may take it still, and holds it until it is withdrawn,
    // which no later Connect of this client does. The farewell goes out
    // only on a request stream in step.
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
    // One request and its response under the client lock, on a request
    // stream brought back in step first. A failed exchange records what it
    // leaves the stream owing.
    [[nodiscard]] bool Transact(const void* request, int length, PipeMessage* response);
    void CloseRequestPipe();
    void TearDownEvents();

private:
    class AcceptRun;
    static void* AcceptThread(void* run);

    // Where the request stream stands after a failed exchange.
    enum class Stream {
        kInStep,      // the next message read answers the next request
        kAnswerOwed,  // a whole request went out and none of its answer came
        kClosed,      // closed while connected: nobody served the pipe then
    };

    bool MaySend() const { return m_link != Link::kClosed; }
    [[nodiscard]] ResultCode OpenRequestPipe();
    void NoteFailedExchange(bool requestSent, bool answerBegun);
    [[nodiscard]] bool BringInStep();
    [[nodiscard]] bool ReopenRequestPipe();
    // A Disconnect under way on another thread: nothing new goes out.
    bool ClosedByAnother() const { return m_closing && !m_shutDownDeadline; }
    int AnswerWaitMs() const;
    void ShutDown();
    bool BeginShutDown();
    void EndShutDown();
    // Sends request and checks that the response has the command's length;
    // ResultSystemError when not.
    [[nodiscard]] ResultCode Exchange(const ZneRequest& request, ZneResponse* response);
    [[nodiscard]] ResultCode SendForStatus(const ZneRequest& request);
    [[nodiscard]] ResultCode OpenEventListener();
    // Clears the stop-events flag for a channel about to open; true when the
    // channel there is still open.
    bool RestartEvents();
    void StopWaiting();
    [[nodiscard]] ResultCode AcceptServiceConnection(int eventMask);
    void InstallEventReader(std::unique_ptr<IXpPipeConnection> connection);
    // ResultOk when nothing may be held any more: the withdrawal was
    // answered, or the service that took the registration has gone.
    [[nodiscard]] ResultCode WithdrawRegistration();
    void CloseEventChannel();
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
    //   m_mutex    the request pipe: one exchange at a time, and the farewell;
    //              it guards m_stream and m_shutDownDeadline. The facade's
    //              mutex, made by the first Connect; recursive, since
    //              Disconnect holds it across its own exchanges.
    //   m_eventsLock  m_events, the event reader, which a WaitEvent in
    //              progress shares so that it outlives a StopEvents from
    //              another thread; and every write of the stop-events flag,
    //              so that StopEvents and EnableEvents each see the channel
    //              as the other left it.
    // m_serviceProcessId is written with m_control and m_mutex held and read
    // under either.
    // Atomic, read without a lock:
    //   m_link        the request pipe's state; written under m_control, or
    //                 under m_mutex when a fresh connection finds another
    //                 service, or none.
    //   m_closing     true from the start of the Disconnect that closes the
    //                 client (before it ends the exchange under way) to its
    //                 end; set and cleared under m_shutDownLock.
    //   m_stopEvents  polled by WaitEvent; written under m_eventsLock.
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
    Stream m_stream = Stream::kInStep;
    // Set while Disconnect holds the request pipe: its exchanges are its
    // own, and every wait of theirs ends by its one deadline.
    std::optional<Deadline> m_shutDownDeadline;
    std::atomic<Link> m_link{Link::kClosed};
    std::atomic<bool> m_closing{false};
    std::atomic<bool> m_stopEvents{false};
    std::mutex m_eventsLock;
    std::shared_ptr<ZneEventReader> m_events;

    int m_eventMask = 0;
    char m_eventPipeName[kZneEventPipeNameSize] = {};
    std::unique_ptr<IXpPipeListener> m_listener;
    // From the moment a registration goes out until a withdrawal is answered,
    // the service may hold it: an exchange that was cut off proves nothing.
    bool m_mayBeRegistered = false;
};

}  // namespace Znapi
