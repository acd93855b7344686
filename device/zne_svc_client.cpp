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

// After a failed exchange the stream is out of step: a fresh connection to
// the same service process serves the next request. Called under the lock.
void ZneSvcClient::ReopenRequestPipe() {
    PipeMessenger::Close();
    m_stream = Stream::kInStep;
    if (!PipeMessenger::Connect(m_options.requestPipeName.c_str(), 0)) return;
    uint32_t server = 0;
    if (Connection()->PeerProcessId(&server) != ResultOk || server != m_serviceProcessId) {
        // Another process holds the name now, a service that restarted
        // perhaps: nothing goes to it before the next Connect has checked
        // its version.
        PipeMessenger::Close();
        m_link = Link::kClosed;
    }
}

bool ZneSvcClient::Transact(const void* request, int length, PipeMessage* response) {
    response->bytes.reset();
    response->length = 0;
    XpMutexHold hold(m_mutex.get());
    // A stream out of step waits for Disconnect, which ended its exchange.
    if (!hold.Held() || !MaySend() || m_stream != Stream::kInStep) return false;
    static_cast<void>(Drain());  // no stale bytes before the answer
    const bool sent = WriteMessage(request, length);
    bool answerBegun = false;
    if (sent && ReadOwnedMessage(response, m_options.responseTimeoutMs, &answerBegun)) {
        return true;
    }
    if (m_closing) {
        // Disconnect ended it, and brings the pipe back in step if it has
        // more to ask.
        NoteCutExchange(sent, answerBegun);
    } else {
        ReopenRequestPipe();
    }
    return false;
}

// A request sent whole whose answer has not begun leaves the stream one
// answer behind; anything else leaves it where no message boundary is known.
void ZneSvcClient::NoteCutExchange(bool requestSent, bool answerBegun) {
    m_stream = requestSent && !answerBegun ? Stream::kAnswerOwed : Stream::kBroken;
}

// Called by Disconnect before it asks more. A request that was cut off may
// not have been read yet: one asked on another connection could overtake it.
// Its answer shows that the service is done with it, so that is awaited
// first (as long as any answer is). The next request then goes out on a fresh
// connection to the same service process, not one where the service may
// still be busy with what the last request asked, or where no message
// boundary is known.
void ZneSvcClient::ResyncRequestPipe() {
    if (m_stream == Stream::kInStep) return;
    if (m_stream == Stream::kAnswerOwed) {
        PipeMessage late;
        static_cast<void>(ReadOwnedMessage(&late, m_options.responseTimeoutMs));
    }
    ReopenRequestPipe();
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
    // A request waiting for a stalled service gives up now, and nothing
    // reopens the pipe behind this.
    static_cast<void>(Abort());  // a pipe that is not open has nothing to end
    {
        std::lock_guard<std::mutex> control(m_control);
        m_stopEvents = true;
        // Held to the end: requests queued behind it find the client closed.
        XpMutexHold hold(m_mutex.get());
        // The withdrawal and the farewell go out on it; a closed pipe has no
        // abort to undo.
        if (Connection() != nullptr) static_cast<void>(Connection()->ResetAbort());
        // A request that the abort ended may still be answered, and that
        // answer must not pass for the withdrawal's.
        if (m_mayBeRegistered && IsConnected()) ResyncRequestPipe();
        TearDownEvents();
        CloseRequestPipe();
        m_link = Link::kClosed;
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
    uint8_t farewell[4];
    StoreLe32(farewell, static_cast<uint32_t>(kZneFarewell));
    static_cast<void>(WriteMessage(farewell, sizeof farewell));  // answered by nothing
    PipeMessenger::Close();
    m_stream = Stream::kInStep;
}

}  // namespace Znapi
