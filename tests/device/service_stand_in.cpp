/*
 * Plays the device service for tests on a named request pipe: Start runs an accept thread, and
 * each accepted connection gets its own serving thread that reads framed requests, records them
 * and answers from programmed or default replies, misbehaving per queued fault. A registration of
 * the event pipe that is answered yes makes the serving thread connect back to the client's named
 * pipe, which SendEvent and WriteEventBytes then write to. Shared state sits under m_lock, and
 * m_changed is notified on each change the Wait methods watch. Registration bookkeeping and event
 * pipe connects also serialize on m_registrationLock, taken first.
 */
#include "tests/device/service_stand_in.h"

#include <algorithm>
#include <chrono>

#include "platform/xp_functions.h"

namespace zntest {
namespace {

using namespace Znapi;
using Clock = std::chrono::steady_clock;

// Every Wait method gives up and returns false after this long.
constexpr auto kWaitLimit = std::chrono::seconds(10);
// How long ConnectEventPipe keeps retrying a connect to the client's event pipe, at 5 ms
// intervals.
constexpr auto kEventConnectLimit = std::chrono::seconds(3);
constexpr int kWriteTimeoutMs = 2000;
// Applies to the rest of a request once its first two bytes have come; those two are awaited
// without limit.
constexpr int kPayloadTimeoutMs = 2000;

// Little-endian: 0x1234 at offset 0 gives the bytes 34 12.
void PutShort(Bytes& bytes, size_t offset, uint16_t value) {
    bytes[offset] = static_cast<uint8_t>(value);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

// The event pipe name of a registration: UTF-16 at 4-131.
std::string RegisteredName(const Bytes& payload) {
    std::string name;
    // Reads 16-bit little-endian units from byte 4 through byte 131, stopping at a zero unit or at
    // the end of a shorter payload; each unit is kept as its low byte.
    for (size_t i = 4; i + 1 < 132 && i + 1 < payload.size(); i += 2) {
        const uint16_t unit = static_cast<uint16_t>(payload[i] | (payload[i + 1] << 8));
        if (unit == 0) break;
        name += static_cast<char>(unit);
    }
    return name;
}

// A whole answer to a registration with the status 0.
bool SaysYes(const Bytes& reply) {
    // A reply of any other length, such as one changed by the reply rewrite, counts as no, so no
    // event pipe connect follows.
    return reply.size() == static_cast<size_t>(LayoutOf(ZneCommand::RegisterEventPipe).responseLength) &&
           WordAt(reply, kZneStatusOffset) == 0;
}

}  // namespace

int64_t StandInRequest::Code() const {
    // Payloads under 4 bytes give -2, which matches no command; otherwise the first word is read
    // as signed, so FF FF FF FF gives -1.
    return payload.size() >= 4 ? static_cast<int32_t>(WordAt(payload, 0)) : -2;
}

// Only a bare 4-byte payload of -1 counts; a -1 followed by more bytes is answered as an unknown
// command.
bool StandInRequest::IsFarewell() const { return payload.size() == 4 && Code() == -1; }

// Little-endian like every word here; bytes must already hold offset + 4 bytes.
void PutWord(Bytes& bytes, size_t offset, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t WordAt(const Bytes& bytes, size_t offset) {
    uint32_t value = 0;
    // Example: the bytes 10 00 00 00 give 16.
    for (size_t i = 0; i < 4; ++i) value |= uint32_t{bytes[offset + i]} << (8 * i);
    return value;
}

Bytes Frame(const Bytes& payload, bool longHeader) {
    Bytes frame;
    // 0xFFFF in the short length marks the long form, so a payload of exactly 0xFFFF bytes must
    // take it too. Example: 5 bytes give 05 00 and the payload; 70000 bytes give FF FF 00 00 70 11
    // 01 00.
    if (longHeader || payload.size() >= 0xFFFF) {
        frame.assign(8, 0);
        PutShort(frame, 0, 0xFFFF);
        PutWord(frame, 4, static_cast<uint32_t>(payload.size()));
    } else {
        frame.assign(2, 0);
        PutShort(frame, 0, static_cast<uint16_t>(payload.size()));
    }
    frame.insert(frame.end(), payload.begin(), payload.end());
    return frame;
}

Bytes EventMessage(uint64_t value, int32_t eventType, uint32_t kind) {
    Bytes message(24, 0);
    // Layout: kind at 0, the value's low and high words at 8 and 12, the event type at 16.
    PutWord(message, 0, kind);
    PutWord(message, 4, 0xA5A5A5A5);  // not examined
    PutWord(message, 8, static_cast<uint32_t>(value));
    PutWord(message, 12, static_cast<uint32_t>(value >> 32));
    PutWord(message, 16, static_cast<uint32_t>(eventType));
    PutWord(message, 20, 0x5A5A5A5A);  // not examined
    return message;
}

Bytes StatusReply(ZneCommand command, int32_t status) {
    // Sized from the command's response length in the protocol layout, so the reply has the length
    // the client expects for that command.
    Bytes reply(static_cast<size_t>(LayoutOf(command).responseLength), 0);
    PutWord(reply, 0, 0x11111111);  // not examined
    PutWord(reply, 4, static_cast<uint32_t>(status));
    return reply;
}

ServiceStandIn::ServiceStandIn(std::string requestPipeName)
    : m_name(std::move(requestPipeName)), m_listener(Xp::NewPipeListener()) {
    // GetVersion has a programmed reply from the start, version 5.2.7.0.
    SetVersion(5, 2, 7, 0);
}

ServiceStandIn::~ServiceStandIn() { Stop(); }

bool ServiceStandIn::Start() {
    // If Init fails, no accept thread is started.
    if (m_listener->Init(m_name.c_str(), 0) != ResultOk) return false;
    m_acceptThread = std::thread([this] { AcceptLoop(); });
    // The accept thread is already running here, so even when this reports failure, Stop still has
    // a thread to join.
    return m_listener->WaitListening() == ResultOk;
}

void ServiceStandIn::Stop() {
    // Only the first call goes on, so the destructor's Stop after an explicit one does nothing;
    // setting the flag also ends every loop that checks m_stopping.
    if (m_stopping.exchange(true)) return;
    // Ending the accept thread first means no connection or serving thread is added while the
    // others are closed below.
    EndAcceptLoop();
    std::vector<std::thread> servers;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // Closing makes the serving threads' blocked reads fail, so those threads end.
        for (auto& connection : m_connections) connection->Close();
        if (m_events) m_events->Close();
        // The threads are joined outside m_lock because each serving thread takes m_lock as it
        // ends; joining under the lock would deadlock.
        servers.swap(m_servers);
    }
    for (std::thread& server : servers) server.join();
}

// No instance of the name may stay behind for a client to find.
void ServiceStandIn::EndAcceptLoop() {
    if (m_acceptThread.joinable()) {
        // Abort ends a blocked Accept so the accept thread can be joined; its result is ignored.
        static_cast<void>(m_listener->Abort());
        m_acceptThread.join();
    }
    // Dropping the listener ends the name, and ListenAgain builds a new one.
    m_listener.reset();
}

void ServiceStandIn::StopListening() {
    EndAcceptLoop();
    std::lock_guard<std::mutex> hold(m_lock);
    // The serving threads end once their reads fail, but they are not joined here; they stay in
    // m_servers until Stop joins them.
    for (auto& connection : m_connections) connection->Close();
}

bool ServiceStandIn::ListenAgain() {
    // Start needs a listener, and EndAcceptLoop left none; the old accept thread was already
    // joined, so Start may assign a new one.
    m_listener.reset(Xp::NewPipeListener());
    return Start();
}

void ServiceStandIn::AcceptLoop() {
    while (!m_stopping) {
        IXpPipeConnection* accepted = nullptr;
        // Any Accept error, including the one Abort causes, ends the loop.
        if (m_listener->Accept(&accepted) != ResultOk) break;
        // The shared_ptr owns the accepted connection; the serving thread's copy keeps it alive
        // after it leaves m_connections.
        std::shared_ptr<IXpPipeConnection> connection(accepted);
        std::lock_guard<std::mutex> hold(m_lock);
        m_connections.push_back(connection);
        ++m_requestConnections;
        ++m_liveConnections;
        // Added under m_lock so that Stop's swap of m_servers sees every thread.
        m_servers.emplace_back([this, connection] { ServeConnection(connection); });
        m_changed.notify_all();
    }
}

void ServiceStandIn::ServeConnection(std::shared_ptr<IXpPipeConnection> connection) {
    StandInRequest request;
    // Reads one request at a time until a read fails, the connection is closed, or Answer asks to
    // end.
    while (!m_stopping && ReadRequest(*connection, &request)) {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            // Recorded before answering, so WaitForRequests returns even while a hook or a fault
            // holds up the answer.
            m_requests.push_back(request);
            m_changed.notify_all();
        }
        // A farewell is recorded and counted but not answered, and it takes no queued fault; the
        // loop then reads on.
        const bool answered = request.IsFarewell() || Answer(*connection, request);
        {
            std::lock_guard<std::mutex> hold(m_lock);
            // Counted only after Answer returns, which includes any event pipe connect, and
            // WaitUntilIdle relies on that.
            ++m_handled;
            m_changed.notify_all();
        }
        if (!answered) break;
    }
    connection->Close();
    std::lock_guard<std::mutex> hold(m_lock);
    m_connections.erase(std::find(m_connections.begin(), m_connections.end(), connection));
    --m_liveConnections;
    m_changed.notify_all();
}

// Reads one framed request, in either header form.
bool ServiceStandIn::ReadRequest(IXpPipeConnection& connection, StandInRequest* request) {
    uint8_t header[8] = {};
    // No timeout: a client may wait any time between requests, and only Close ends this read.
    if (connection.Read(header, 2, IXpPipeConnection::kNoTimeout) != ResultOk) return false;
    uint32_t length = header[0] | (header[1] << 8);
    request->headerSize = 2;
    // Example: FF FF 00 00 10 00 00 00 is a long header announcing a 16-byte payload.
    if (length == 0xFFFF) {
        if (connection.Read(header + 2, 6, kPayloadTimeoutMs) != ResultOk) return false;
        length = WordAt(Bytes(header, header + 8), 4);
        request->headerSize = 8;
    }
    request->payload.assign(length, 0);
    // A zero length reads nothing and leaves an empty payload.
    return length == 0 ||
           connection.Read(request->payload.data(), static_cast<int>(length), kPayloadTimeoutMs) ==
               ResultOk;
}

bool ServiceStandIn::Answer(IXpPipeConnection& connection, const StandInRequest& request) {
    ReplyFault fault = ReplyFault::kNone;
    std::function<void(const StandInRequest&)> beforeReply;
    std::function<void(const StandInRequest&, Bytes*)> replyRewrite;
    {
        // The fault and hooks are copied under m_lock and run outside it, so a hook may call the
        // setters without deadlock.
        std::lock_guard<std::mutex> hold(m_lock);
        if (!m_faults.empty()) {
            // Each answered request takes at most one fault, oldest first.
            fault = m_faults.front();
            m_faults.pop_front();
        }
        beforeReply = m_beforeReply;
        replyRewrite = m_replyRewrite;
    }
    if (beforeReply) beforeReply(request);

    Bytes reply = ReplyTo(request);
    // The rewrite runs before SaysYes, so a rewritten reply decides whether the event pipe is
    // connected.
    if (replyRewrite) replyRewrite(request, &reply);
    uint64_t withdrawals = 0;
    // A faulted request leaves the registration state untouched and never connects or closes the
    // event pipe.
    AfterReply after = fault == ReplyFault::kNone ? TakeRegistration(request, &withdrawals)
                                                   : AfterReply::kNothing;
    if (after == AfterReply::kConnect && !SaysYes(reply)) after = AfterReply::kNothing;
    switch (fault) {
        case ReplyFault::kDrop:
            return false;
        case ReplyFault::kSilent:
            return true;
        case ReplyFault::kHeaderThenStall: {
            const Bytes frame = Frame(reply);
            // Writes only the 2 or 8 header bytes that announce the full reply, and returns true
            // so reading goes on.
            return connection.Write(frame.data(), static_cast<int>(frame.size() - reply.size()),
                                    kWriteTimeoutMs) == ResultOk;
        }
        case ReplyFault::kHugeLength: {
            Bytes header(8, 0);
            PutShort(header, 0, 0xFFFF);
            // The bytes are FF FF 00 00 FF FF FF FF, the long form announcing 4294967295 bytes.
            PutWord(header, 4, 0xFFFFFFFF);
            return connection.Write(header.data(), 8, kWriteTimeoutMs) == ResultOk;
        }
        case ReplyFault::kNone:
            break;
    }
    if (!WriteFrame(connection, reply)) return false;
    if (after == AfterReply::kConnect) ConnectEventPipe(request, withdrawals);
    if (after == AfterReply::kClose) CloseEventPipe();
    return true;
}

// What a registration of the event pipe (if request is one) asks for once it
// is answered; *withdrawals the withdrawals taken so far, this one included.
ServiceStandIn::AfterReply ServiceStandIn::TakeRegistration(const StandInRequest& request,
                                                            uint64_t* withdrawals) {
    // A registration payload is 136 bytes: the code at 0, the pipe name at 4 to 131 and the mask
    // at 132.
    if (request.Code() != static_cast<int64_t>(ZneCommand::RegisterEventPipe) ||
        request.payload.size() != 136) {
        return AfterReply::kNothing;
    }
    const uint32_t mask = WordAt(request.payload, 132);
    // The lock order is m_registrationLock, then m_lock, as in ConnectEventPipe.
    std::lock_guard<std::mutex> registering(m_registrationLock);
    std::lock_guard<std::mutex> hold(m_lock);
    // Each withdrawal raises the count, which makes a ConnectEventPipe still retrying for an
    // earlier registration give up.
    if (mask == 0) ++m_withdrawals;
    *withdrawals = m_withdrawals;
    // In this style m_heldPipe and m_heldMask stay as they were.
    if (m_registrationStyle == RegistrationStyle::kFollowsTheClient) {
        return mask == 0 ? AfterReply::kClose : AfterReply::kConnect;
    }
    const std::string pipe = RegisteredName(request.payload);
    // Example: registering pipe a with mask 3 connects; a with mask 5 then only changes the mask;
    // mask 0 closes and clears the name; a with mask 3 then connects again.
    const bool held = !m_heldPipe.empty() && m_heldPipe == pipe;
    m_heldPipe = mask == 0 ? std::string() : pipe;
    m_heldMask = mask;
    m_changed.notify_all();
    if (mask == 0) return AfterReply::kClose;
    return held ? AfterReply::kNothing : AfterReply::kConnect;
}

Bytes ServiceStandIn::ReplyTo(const StandInRequest& request) {
    const int64_t code = request.Code();
    std::lock_guard<std::mutex> hold(m_lock);
    if (code >= 0) {
        auto programmed = m_replies.find(static_cast<uint32_t>(code));
        if (programmed != m_replies.end()) return programmed->second;
        // Without a programmed reply, a known code gets a success reply of its own length.
        if (code < kZneCommandCount) return StatusReply(static_cast<ZneCommand>(code), ResultOk);
    }
    // Negative codes such as -1 and -2, and codes past the command count, get not-supported in
    // SendPlainCommand's layout.
    return StatusReply(ZneCommand::SendPlainCommand, ResultNotSupported);
}

bool ServiceStandIn::WriteInPieces(IXpPipeConnection& connection, const Bytes& frame,
                                   bool* written) {
    size_t size = 0;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // Read under m_lock each time, so a change applies from the next message on.
        size = m_pieceSize;
    }
    if (size == 0) return false;
    *written = true;
    // Example: a 10-byte frame with size 4 goes out as writes of 4, 4 and 2, and the first failed
    // write stops the rest.
    for (size_t at = 0; at < frame.size() && *written; at += size) {
        const int piece = static_cast<int>(std::min(size, frame.size() - at));
        *written = connection.Write(frame.data() + at, piece, kWriteTimeoutMs) == ResultOk;
    }
    return true;
}

bool ServiceStandIn::WriteFrame(IXpPipeConnection& connection, const Bytes& payload) {
    const Bytes frame = Frame(payload);
    bool written = false;
    // Writing in pieces takes precedence over the one-write setting.
    if (WriteInPieces(connection, frame, &written)) return written;
    bool oneWrite = false;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        oneWrite = m_oneWrite;
    }
    if (oneWrite) {
        return connection.Write(frame.data(), static_cast<int>(frame.size()), kWriteTimeoutMs) ==
               ResultOk;
    }
    // By default the header, 2 or 8 bytes, and the payload go in two writes; an empty payload
    // needs only the header.
    const int headerSize = static_cast<int>(frame.size() - payload.size());
    if (connection.Write(frame.data(), headerSize, kWriteTimeoutMs) != ResultOk) return false;
    return payload.empty() || connection.Write(payload.data(), static_cast<int>(payload.size()),
                                               kWriteTimeoutMs) == ResultOk;
}

// The client listens before it registers; while it turns someone else away
// there may be no instance for a moment, so the connect is tried again, but
// never once a withdrawal has been taken: the pipe may be listening again by
// then for a registration still to come. When following the client, a
// registration that only changes the mask keeps the connection there is,
// while the client holds its end.
void ServiceStandIn::ConnectEventPipe(const StandInRequest& registration, uint64_t withdrawals) {
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // With connects turned off, the registration is still answered and taken, but nothing
        // connects.
        if (!m_connectsToEventPipe) return;
        // The client writes nothing here: a live pipe has nothing to read.
        char nothing = 0;
        // A zero-timeout read that times out means the existing connection still stands; any other
        // result treats it as gone and reconnects.
        if (m_registrationStyle == RegistrationStyle::kFollowsTheClient && m_events &&
            m_events->Read(&nothing, 1, 0) == ResultTimeout) {
            return;
        }
    }
    // The new connection is built and connected before the old one is closed.
    std::shared_ptr<IXpPipeConnection> events(Xp::NewPipeConnection());
    if (events->Init() != ResultOk) return;
    const std::string name = RegisteredName(registration.payload);
    const auto deadline = Clock::now() + kEventConnectLimit;
    for (;;) {
        {
            // A withdrawal is taken either before this attempt or after it
            // has ended.
            std::lock_guard<std::mutex> registering(m_registrationLock);
            {
                std::lock_guard<std::mutex> hold(m_lock);
                // A withdrawal taken since this registration ends the attempts.
                if (m_withdrawals != withdrawals) return;
            }
            if (events->Connect(name.c_str(), false) == ResultOk) break;
        }
        // On giving up, after kEventConnectLimit or when stopping, m_events and the count stay as
        // they were.
        if (Clock::now() > deadline || m_stopping) return;
        XpSleep(5);
    }
    std::lock_guard<std::mutex> hold(m_lock);
    // Any previous event pipe connection is closed before it is replaced; m_eventConnections
    // counts each successful connect.
    if (m_events) m_events->Close();
    m_events = events;
    ++m_eventConnections;
    m_changed.notify_all();
}

void ServiceStandIn::SetVersion(int major, int minor, int build, int fourth) {
    Bytes reply = StatusReply(ZneCommand::GetVersion, ResultOk);
    // The version words follow the status: major at 8, minor at 12, build at 16, fourth at 20.
    PutWord(reply, 8, static_cast<uint32_t>(major));
    PutWord(reply, 12, static_cast<uint32_t>(minor));
    PutWord(reply, 16, static_cast<uint32_t>(build));
    PutWord(reply, 20, static_cast<uint32_t>(fourth));
    SetReply(ZneCommand::GetVersion, reply);
}

void ServiceStandIn::SetReplyRewrite(
    std::function<void(const StandInRequest&, Bytes* reply)> rewrite) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_replyRewrite = std::move(rewrite);
}

void ServiceStandIn::SetReply(ZneCommand command, Bytes payload) {
    std::lock_guard<std::mutex> hold(m_lock);
    // Keyed by command code, so a later SetReply for the same command replaces the earlier one.
    m_replies[static_cast<uint32_t>(command)] = std::move(payload);
}

void ServiceStandIn::QueueFault(ReplyFault fault) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_faults.push_back(fault);
}

void ServiceStandIn::SetRepliesInOneWrite(bool oneWrite) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_oneWrite = oneWrite;
}

void ServiceStandIn::SetWritePieces(size_t size) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_pieceSize = size;
}

void ServiceStandIn::SetBeforeReply(std::function<void(const StandInRequest&)> hook) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_beforeReply = std::move(hook);
}

void ServiceStandIn::SetConnectsToEventPipe(bool connects) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_connectsToEventPipe = connects;
}

void ServiceStandIn::SetRegistrationStyle(RegistrationStyle style) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_registrationStyle = style;
}

uint32_t ServiceStandIn::HeldRegistration() {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_heldMask;
}

std::vector<StandInRequest> ServiceStandIn::Requests() {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_requests;
}

std::vector<StandInRequest> ServiceStandIn::RequestsOf(ZneCommand command) {
    std::vector<StandInRequest> matching;
    // Filters a copy taken under m_lock, so the loop runs without holding the lock.
    for (const StandInRequest& request : Requests()) {
        if (request.Code() == static_cast<int64_t>(command)) matching.push_back(request);
    }
    return matching;
}

bool ServiceStandIn::WaitForRequests(size_t count) {
    std::unique_lock<std::mutex> hold(m_lock);
    // Woken by each notified change; returns false if 10 s pass first.
    return m_changed.wait_for(hold, kWaitLimit, [&] { return m_requests.size() >= count; });
}

int ServiceStandIn::RequestConnections() {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_requestConnections;
}

bool ServiceStandIn::WaitForRequestConnections(int count) {
    std::unique_lock<std::mutex> hold(m_lock);
    return m_changed.wait_for(hold, kWaitLimit, [&] { return m_requestConnections >= count; });
}

bool ServiceStandIn::WaitUntilIdle() {
    std::unique_lock<std::mutex> hold(m_lock);
    // True once every recorded request has been counted as handled.
    return m_changed.wait_for(hold, kWaitLimit, [&] { return m_handled == m_requests.size(); });
}

bool ServiceStandIn::WaitForClientGone() {
    std::unique_lock<std::mutex> hold(m_lock);
    // A connection stops counting as live only when its serving thread ends.
    return m_changed.wait_for(hold, kWaitLimit, [&] { return m_liveConnections == 0; });
}

bool ServiceStandIn::WaitEventPipeConnected(int count) {
    std::unique_lock<std::mutex> hold(m_lock);
    return m_changed.wait_for(hold, kWaitLimit, [&] { return m_eventConnections >= count; });
}

int ServiceStandIn::EventConnections() {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_eventConnections;
}

bool ServiceStandIn::WriteEventBytes(const Bytes& bytes) {
    std::shared_ptr<IXpPipeConnection> events;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // The copy keeps the connection alive if CloseEventPipe takes m_events during the write.
        events = m_events;
    }
    // False when no event pipe is connected.
    return events && events->Write(bytes.data(), static_cast<int>(bytes.size()), kWriteTimeoutMs) ==
                         ResultOk;
}

bool ServiceStandIn::SendEvent(const Bytes& payload, EventWrite write) {
    const Bytes frame = Frame(payload);
    std::shared_ptr<IXpPipeConnection> events;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        events = m_events;
    }
    bool written = false;
    // Pieces apply to the whole frame, whatever write asks for.
    if (events && WriteInPieces(*events, frame, &written)) return written;
    if (write == EventWrite::kWhole) return WriteEventBytes(frame);
    const size_t headerSize = frame.size() - payload.size();
    // Split means two writes, header then payload, each finding m_events afresh.
    return WriteEventBytes(Bytes(frame.begin(), frame.begin() + static_cast<long>(headerSize))) &&
           WriteEventBytes(payload);
}

void ServiceStandIn::CloseEventPipe() {
    std::shared_ptr<IXpPipeConnection> events;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        // Taken out under m_lock and closed outside it; a second call finds nothing to close.
        events = std::move(m_events);
    }
    if (events) events->Close();
}

}  // namespace zntest
