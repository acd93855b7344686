// A stand-in for the local device service, written from its protocol: it
// serves the request pipe under a name of the test's choosing, answers each
// framed request (short or long header) from programmable replies, records
// what it was sent, connects to the client's event pipe once that is
// registered and sends events on it. On demand it misbehaves.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "device/zne_svc_protocol.h"
#include "platform/xp.h"

namespace zntest {

using Bytes = std::vector<uint8_t>;

// One request as it arrived.
struct StandInRequest {
    Bytes payload;
    int headerSize = 0;  // 2 or 8

    // The command code, or -1 for the farewell.
    int64_t Code() const;
    bool IsFarewell() const;
};

// How the stand-in treats the next request.
enum class ReplyFault {
    kNone,
    kDrop,             // closes the connection instead of answering
    kSilent,           // answers nothing, and goes on reading
    kHeaderThenStall,  // sends the header of a right answer and nothing more
    kHugeLength,       // announces 0xFFFFFFFF bytes and sends none
};

// How an event message is written on the event pipe.
enum class EventWrite {
    kWhole,  // header and payload in one write
    kSplit,  // header, then payload
};

// What the stand-in does when the client registers its event pipe. Either
// way it connects only after an answer that says yes: a registration that it
// refuses, or answers with a malformed reply, it takes all the same.
enum class RegistrationStyle {
    // Connects on each registration unless its connection still stands; a
    // withdrawal (mask 0) closes the connection.
    kFollowsTheClient,
    // Holds a registration until it is withdrawn: registering the pipe it
    // holds only changes the mask, even when its connection has gone, and it
    // never connects again by itself; a withdrawal closes the connection.
    kKeepsUntilWithdrawn,
};

// Framing written out independently of the library's: a 2-byte length, or
// FF FF 00 00 and a 4-byte length.
Bytes Frame(const Bytes& payload, bool longHeader = false);
// The 24-byte event message.
Bytes EventMessage(uint64_t value, int32_t eventType, uint32_t kind = 0);
// A reply of the command's length: `status` at 4, zeros elsewhere.
Bytes StatusReply(Znapi::ZneCommand command, int32_t status);
void PutWord(Bytes& bytes, size_t offset, uint32_t value);
uint32_t WordAt(const Bytes& bytes, size_t offset);

class ServiceStandIn {
public:
    explicit ServiceStandIn(std::string requestPipeName);
    ~ServiceStandIn();
    ServiceStandIn(const ServiceStandIn&) = delete;
    ServiceStandIn& operator=(const ServiceStandIn&) = delete;

    // Serves the request pipe; true once it listens.
    bool Start();
    void Stop();
    // Stops serving the request pipe for a while, as a service that restarts
    // its pipe would: its connections end and nobody listens, but what it
    // holds stays. ListenAgain serves it again, in the same process.
    void StopListening();
    bool ListenAgain();

    // --- answers ---
    void SetVersion(int major, int minor, int build, int fourth);
    // The reply to every later request of `command` (any length).
    void SetReply(Znapi::ZneCommand command, Bytes payload);
    // Each call misbehaves on one later request, in order.
    void QueueFault(ReplyFault fault);
    void SetRepliesInOneWrite(bool oneWrite);
    // Every message it writes from now on, answers and events alike, goes
    // out in writes of `size` bytes, the last one shorter (0: as before).
    void SetWritePieces(size_t size);
    // Runs on the serving thread before a request is answered.
    void SetBeforeReply(std::function<void(const StandInRequest&)> hook);
    // May change the reply to a request (any length) just before it goes.
    void SetReplyRewrite(std::function<void(const StandInRequest&, Bytes* reply)> rewrite);
    // Whether a registration of the event pipe is followed by a connection.
    void SetConnectsToEventPipe(bool connects);
    void SetRegistrationStyle(RegistrationStyle style);

    // --- what it saw ---
    std::vector<StandInRequest> Requests();
    std::vector<StandInRequest> RequestsOf(Znapi::ZneCommand command);
    // Waits until `count` requests have come.
    bool WaitForRequests(size_t count);
    // Connections accepted on the request pipe so far.
    int RequestConnections();
    // Waits until `count` connections have been accepted.
    bool WaitForRequestConnections(int count);
    // Waits until every request read so far has been dealt with: answered,
    // and the event pipe connected to (or given up) when it asked for that.
    bool WaitUntilIdle();
    // Waits until the client has closed the request pipe connection.
    bool WaitForClientGone();

    // The registration held (kKeepsUntilWithdrawn): its mask, 0 for none.
    // It is taken before the registration is answered.
    uint32_t HeldRegistration();

    // --- events ---
    // Waits until the stand-in has connected to the event pipe `count` times
    // in all (the client's accept ends before the stand-in counts).
    bool WaitEventPipeConnected(int count = 1);
    // Event pipe connections made so far.
    int EventConnections();
    bool SendEvent(const Bytes& payload, EventWrite write = EventWrite::kWhole);
    bool WriteEventBytes(const Bytes& bytes);
    void CloseEventPipe();

private:
    void AcceptLoop();
    void EndAcceptLoop();
    void ServeConnection(std::shared_ptr<Znapi::IXpPipeConnection> connection);
    bool ReadRequest(Znapi::IXpPipeConnection& connection, StandInRequest* request);
    // False when the connection is to end.
    bool Answer(Znapi::IXpPipeConnection& connection, const StandInRequest& request);
    Bytes ReplyTo(const StandInRequest& request);
    enum class AfterReply { kNothing, kConnect, kClose };
    AfterReply TakeRegistration(const StandInRequest& request, uint64_t* withdrawals);
    void ConnectEventPipe(const StandInRequest& registration, uint64_t withdrawals);
    bool WriteFrame(Znapi::IXpPipeConnection& connection, const Bytes& payload);
    // False when not writing in pieces; otherwise whether the pieces went.
    bool WriteInPieces(Znapi::IXpPipeConnection& connection, const Bytes& frame, bool* written);

    const std::string m_name;
    std::unique_ptr<Znapi::IXpPipeListener> m_listener;
    std::thread m_acceptThread;
    std::atomic<bool> m_stopping{false};

    // Taken before m_lock: registrations are taken, and event pipe connects
    // tried, one at a time.
    std::mutex m_registrationLock;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::map<uint32_t, Bytes> m_replies;
    std::deque<ReplyFault> m_faults;
    bool m_oneWrite = false;
    size_t m_pieceSize = 0;
    bool m_connectsToEventPipe = true;
    RegistrationStyle m_registrationStyle = RegistrationStyle::kFollowsTheClient;
    std::string m_heldPipe;  // the registration held, by pipe name
    uint32_t m_heldMask = 0;
    uint64_t m_withdrawals = 0;  // registrations with mask 0 taken so far
    std::function<void(const StandInRequest&)> m_beforeReply;
    std::function<void(const StandInRequest&, Bytes*)> m_replyRewrite;
    std::vector<StandInRequest> m_requests;
    size_t m_handled = 0;  // of m_requests
    // Each request pipe connection is served on a thread of its own, so that
    // a new instance listens while one is served.
    std::vector<std::thread> m_servers;
    std::vector<std::shared_ptr<Znapi::IXpPipeConnection>> m_connections;
    int m_requestConnections = 0;
    int m_liveConnections = 0;
    std::shared_ptr<Znapi::IXpPipeConnection> m_events;   // the event pipe connection
    int m_eventConnections = 0;
};

}  // namespace zntest
