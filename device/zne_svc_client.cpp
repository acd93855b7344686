// The request pipe: connecting, the version check, one exchange at a time,
// and the farewell.
#include "device/zne_svc_client.h"

#include "platform/little_endian.h"
#include "device/zne_event_reader.h"
#include "device/zne_request.h"
#include "platform/xp.h"
#include "platform/xp_mutex_hold.h"

namespace Znapi {

ZneSvcClient::ZneSvcClient() : ZneSvcClient(ZneSvcClientOptions()) {}

ZneSvcClient::ZneSvcClient(const ZneSvcClientOptions& options)
    : PipeMessenger(kMaxResponseLength), m_options(options) {}

ZneSvcClient::~ZneSvcClient() { ShutDown(); }

bool ZneSvcClient::IsConnected() { return m_link == Link::kConnected; }

ResultCode ZneSvcClient::CheckVersion(int major, int minor, int build, int) {
    const int version[3] = {major, minor, build};
    for (int i = 0; i < 3; ++i) {
        if (version[i] != kZneMinimumVersion[i]) {
            return version[i] < kZneMinimumVersion[i] ? ResultServiceTooOld : ResultOk;
        }
    }
    return ResultOk;
}

ResultCode ZneSvcClient::Connect() {
    std::lock_guard<std::mutex> control(m_control);
    if (IsConnected()) return ResultOk;
    // An event channel left here belongs to a service that has gone (see
    // ReopenRequestPipe): the next one knows nothing of it.
    ForgetEventChannel();
    if (!PipeMessenger::Init()) return ResultNoService;
    if (!m_mutex) {
        std::unique_ptr<IXpMutex> mutex(Xp::NewMutex());
        if (!mutex) return ResultOutOfMemory;
        const ResultCode created = mutex->Create();
        if (created != ResultOk) return created;
        m_mutex = std::move(mutex);
    }
    {
        XpMutexHold hold(m_mutex.get());
        if (!hold.Held()) return ResultAccessFailed;
        if (OpenRequestPipe() != ResultOk) return ResultNoService;
        m_link = Link::kOpening;
    }

    int version[4] = {};
    ResultCode result = GetVersion(&version[0], &version[1], &version[2], &version[3]);
    if (!IsError(result)) result = CheckVersion(version[0], version[1], version[2], version[3]);
    if (result != ResultOk) {
        // Closed again, so that the next Connect asks afresh.
        XpMutexHold hold(m_mutex.get());
        PipeMessenger::Close();
        m_stream = Stream::kInStep;
        m_link = Link::kClosed;
        return result;
    }
    m_link = Link::kConnected;
    return ResultOk;
}

// Opens the request pipe and notes which process serves it: every later
// answer must come from that process. Called under the client lock.
ResultCode ZneSvcClient::OpenRequestPipe() {
    if (!PipeMessenger::Connect(m_options.requestPipeName.c_str(), 0)) return ResultNoService;
    uint32_t server = 0;
    if (Connection()->PeerProcessId(&server) != ResultOk || server == 0) {
        PipeMessenger::Close();
        return ResultNoService;
    }
    m_serviceProcessId = server;
    m_stream = Stream::kInStep;
    return ResultOk;
}

bool ZneSvcClient::Transact(const void* request, int length, PipeMessage* response) {
    response->bytes.reset();
    response->length = 0;
    XpMutexHold hold(m_mutex.get());
    if (!hold.Held() || !MaySend() || ClosedByAnother() || !BringInStep()) return false;
    static_cast<void>(Drain());  // no stale bytes before the answer
    const bool sent = WriteMessage(request, length);
    bool answerBegun = false;
    if (sent && ReadOwnedMessage(response, AnswerWaitMs(), &answerBegun)) return true;
    NoteFailedExchange(sent, answerBegun);
    return false;
}

// What a failed exchange leaves for whoever sends next. An answer is owed
// only to a request sent whole, none of whose answer came, on a connection
// that the service still holds. Anything else leaves nothing to wait for,
// and no message boundary known: a fresh connection is tried at once, so
// that a service that restarted is found now.
void ZneSvcClient::NoteFailedExchange(bool requestSent, bool answerBegun) {
    if (requestSent && !answerBegun && !Connection()->IsBroken()) {
        m_stream = Stream::kAnswerOwed;
        return;
    }
    static_cast<void>(ReopenRequestPipe());
}

// A request that went out may not have been read yet: one sent on another
// connection could overtake it. Its answer shows that the service is done
// with it, so that is awaited first. The next request then goes out on a
// fresh connection to the same service process, not one where the service
// may still be busy with what the last request asked, or where no message
// boundary is known. Called under the lock.
bool ZneSvcClient::BringInStep() {
    if (m_stream == Stream::kInStep) return true;
    if (m_stream == Stream::kAnswerOwed) {
        PipeMessage late;
        const bool answered = ReadOwnedMessage(&late, AnswerWaitMs());
        // A Disconnect ended the wait, or its own time is up.
        if (ClosedByAnother()) return false;
        if (!answered && m_shutDownDeadline && m_shutDownDeadline->Passed()) return false;
    }
    if (!ReopenRequestPipe()) {
        // Nobody serves the pipe when a request is to go out: the service
        // has gone.
        m_link = Link::kClosed;
        return false;
    }
    // The abort of a Disconnect that began meanwhile does not reach the new
    // connection, but its mark does.
    return !ClosedByAnother();
}

// A fresh connection to the service process that answered Connect. Another
// process there (a service that restarted, perhaps) ends the link: nothing
// goes to it before the next Connect has checked its version. False also
// when nobody serves the pipe now. Called under the lock.
bool ZneSvcClient::ReopenRequestPipe() {
    PipeMessenger::Close();
    m_stream = Stream::kClosed;
    if (!PipeMessenger::Connect(m_options.requestPipeName.c_str(), 0)) return false;
    uint32_t server = 0;
    if (Connection()->PeerProcessId(&server) == ResultOk && server == m_serviceProcessId) {
        m_stream = Stream::kInStep;
        return true;
    }
    PipeMessenger::Close();
    m_link = Link::kClosed;
    return false;
}

// Disconnect's exchanges share its one deadline; any other waits the
// response time for its answer.
int ZneSvcClient::AnswerWaitMs() const {
    return m_shutDownDeadline ? m_shutDownDeadline->RemainingMs() : m_options.responseTimeoutMs;
}

ResultCode ZneSvcClient::Exchange(const ZneRequest& request, ZneResponse* response) {
    if (!Transact(request.Data(), request.Length(), &response->message)) return ResultSystemError;
    const uint32_t code = LoadLe32(request.Data());
    const int expected = kZneCommandLayouts[code].responseLength;
    if (response->message.length != expected) return ResultSystemError;
    response->status = LoadLeI32(response->Bytes() + kZneStatusOffset);
    return ResultOk;
}

ResultCode ZneSvcClient::SendForStatus(const ZneRequest& request) {
    ZneResponse response;
    const ResultCode exchanged = Exchange(request, &response);
    return exchanged != ResultOk ? exchanged : response.status;
}

ResultCode ZneSvcClient::Disconnect() {
    ShutDown();
    return ResultOk;
}

void ZneSvcClient::ShutDown() {
    if (!BeginShutDown()) return;
    // An exchange waiting for a stalled service gives up now, and every
    // other thread's waits until this has closed the client.
    static_cast<void>(Abort());  // a pipe that is not open has nothing to end
    {
        std::lock_guard<std::mutex> control(m_control);
        StopWaiting();
        // Held to the end: requests queued behind it find the client closed.
        XpMutexHold hold(m_mutex.get());
        m_shutDownDeadline = Deadline::In(m_options.responseTimeoutMs);
        // The abort was for the exchange it ended; an answer that exchange
        // owes is read on this pipe.
        if (Connection() != nullptr) static_cast<void>(Connection()->ResetAbort());
        TearDownEvents();
        CloseRequestPipe();
        m_link = Link::kClosed;
        m_shutDownDeadline.reset();
    }
    EndShutDown();
}

// Only the first of several Disconnects aborts exchanges: the others would
// cut off its withdrawal. They wait for it instead.
bool ZneSvcClient::BeginShutDown() {
    std::unique_lock<std::mutex> hold(m_shutDownLock);
    if (!m_closing) {
        m_closing = true;
        return true;
    }
    const uint64_t running = m_shutDowns;
    m_shutDownEnded.wait(hold, [&] { return m_shutDowns != running; });
    return false;
}

void ZneSvcClient::EndShutDown() {
    std::lock_guard<std::mutex> hold(m_shutDownLock);
    ++m_shutDowns;
    m_closing = false;
    m_shutDownEnded.notify_all();
}

void ZneSvcClient::CloseRequestPipe() {
    XpMutexHold hold(m_mutex.get());
    // On a stream out of step the service would read it as part of the
    // message that was cut, or pair it with nothing.
    if (m_stream == Stream::kInStep && MaySend()) {
        uint8_t farewell[4];
        StoreLe32(farewell, static_cast<uint32_t>(kZneFarewell));
        static_cast<void>(WriteMessage(farewell, sizeof farewell));  // answered by nothing
    }
    PipeMessenger::Close();
    m_stream = Stream::kInStep;
}

}  // namespace Znapi
