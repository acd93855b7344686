// A device behind the driver object's system calls: requests are answered
// from a script or completed later by the test, with the statuses and byte
// counts a kernel driver reports, through the real OVERLAPPED mechanics.
#pragma once

#include <cstdint>
#include <deque>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/driver_system.h"

namespace zntest {

using Bytes = std::vector<uint8_t>;

// Completion statuses as the kernel stores them in an OVERLAPPED record.
constexpr uint32_t kStatusSuccess = 0;
constexpr uint32_t kStatusUnsuccessful = 0xC0000001;           // ERROR_GEN_FAILURE
constexpr uint32_t kStatusCancelled = 0xC0000120;              // ERROR_OPERATION_ABORTED
constexpr uint32_t kStatusInsufficientResources = 0xC000009A;  // ERROR_NO_SYSTEM_RESOURCES

// How the device answers one request.
struct Reply {
    enum Kind { kComplete, kFail, kPend } kind = kComplete;
    uint32_t error = 0;  // kFail: the Windows error of the failing call
    Bytes data;          // kComplete: the bytes returned
};

Reply Returns(Bytes data);
Reply FailsWith(uint32_t error);
Reply Pends();

// What cancelling a pending request does.
enum class CancelBehaviour {
    kCancels,            // completes it with kStatusCancelled at once
    kCompletedInRace,    // it completed successfully just before the cancel
    kCancelsLater,       // accepted; the test completes it when it likes
};

struct RecordedRequest {
    std::string path;  // of the device the request was sent to
    DWORD code = 0;
    Bytes input;
    DWORD outSize = 0;
    bool overlapped = false;
    bool finished = false;
    bool cancelRequested = false;
};

struct RecordedOpen {
    std::string path;
    DWORD access = 0;
    DWORD share = 0;
    DWORD flags = 0;
};

class SimulatedDevice : public Znapi::DriverSystem {
public:
    SimulatedDevice();
    ~SimulatedDevice() override;

    // Script (set before the calls).
    std::deque<Reply> replies;               // one per request; default: returns nothing
    std::map<std::string, DWORD> openErrors; // paths that do not open
    CancelBehaviour cancelBehaviour = CancelBehaviour::kCancels;
    Bytes raceData;                          // kCompletedInRace: what the request returned
    std::vector<DWORD> writeAccepts;         // bytes taken per WriteFile; default: all
    bool writeFails = false;
    Bytes readData;
    bool classListFails = false;
    std::vector<Znapi::DeviceInterfaceInfo> interfaces;
    // When given, the present interfaces of each class (`interfaces` then
    // serves no class).
    struct ClassInterfaces {
        GUID deviceClass;
        std::vector<Znapi::DeviceInterfaceInfo> interfaces;
    };
    std::vector<ClassInterfaces> classInterfaces;
    // When set, answers each request in place of `replies` (called with the
    // device's lock held: it must not call back into this object).
    std::function<Reply(const RecordedRequest&)> answer;
    DCB portState{};                         // what GetCommState reports
    bool getStateFails = false;
    bool setStateFails = false;
    bool setTimeoutsFails = false;
    bool setMaskFails = false;

    // Completes a pending request with a kernel status and returned bytes.
    void Complete(size_t request, uint32_t status, const Bytes& data = Bytes());
    // Waits (up to a few seconds) until `count` requests have been made.
    bool WaitForRequests(size_t count);

    // What happened.
    std::vector<RecordedRequest> Requests();
    std::vector<RecordedOpen> opens;
    std::vector<Bytes> writes;
    int reads = 0;
    int cancelAll = 0;  // cancels of every request on the handle
    bool timeoutsSet = false;
    COMMTIMEOUTS timeouts{};
    bool stateSet = false;
    DCB stateWritten{};
    DWORD mask = 0;
    int systemCalls = 0;

    // DriverSystem
    HANDLE OpenFile(const char* path, DWORD access, DWORD share, DWORD flags) override;
    BOOL IoControl(HANDLE device, DWORD code, void* in, DWORD inSize, void* out, DWORD outSize,
                   DWORD* returned, OVERLAPPED* overlapped) override;
    BOOL OverlappedResult(HANDLE device, OVERLAPPED* overlapped, DWORD* transferred,
                          BOOL wait) override;
    BOOL Cancel(HANDLE device, OVERLAPPED* overlapped) override;
    BOOL ReadSync(HANDLE device, void* buffer, DWORD length, DWORD* done) override;
    BOOL WriteSync(HANDLE device, const void* buffer, DWORD length, DWORD* done) override;
    BOOL SetTimeouts(HANDLE port, COMMTIMEOUTS* timeouts) override;
    BOOL GetState(HANDLE port, DCB* state) override;
    BOOL SetState(HANDLE port, DCB* state) override;
    BOOL SetMask(HANDLE port, DWORD mask) override;
    Znapi::ResultCode FindDeviceInterface(const GUID& deviceClass, int index, bool withFriendlyName,
                                          Znapi::DeviceInterfaceInfo* found) override;

private:
    struct Pending {
        RecordedRequest record;
        void* out = nullptr;
        OVERLAPPED* overlapped = nullptr;
    };
    void Finish(Pending& request, uint32_t status, const Bytes& data);

    std::mutex m_lock;
    std::condition_variable m_requestMade;
    std::vector<Pending> m_requests;
    std::map<HANDLE, std::string> m_openPaths;
};

}  // namespace zntest
