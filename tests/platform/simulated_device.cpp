/*
 * Implements the simulated device behind the driver object's system calls. OpenFile hands out real
 * event handles and remembers each one's path. IoControl records every request under a lock and
 * takes its answer from the answer callback, else the next scripted reply, else an empty
 * completion; it either finishes the request at once or leaves it pending in the OVERLAPPED
 * record. Complete and Cancel later finish pending requests through Finish, which fills the
 * output, stores the status and byte count and sets the event, so the real GetOverlappedResult can
 * read them. The port, read, write and interface calls count themselves, honour their failure
 * flags and record their arguments.
 */
#include "tests/platform/simulated_device.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace zntest {
namespace {

// The value that marks a request as still running in OVERLAPPED::Internal until Finish overwrites
// it.
constexpr ULONG_PTR kStatusPending = 0x103;

}  // namespace

// Builders for the script: a completion with data, a failure with a Windows error, and a request
// left pending for the test to finish.
Reply Returns(Bytes data) { return Reply{Reply::kComplete, 0, std::move(data)}; }
Reply FailsWith(uint32_t error) { return Reply{Reply::kFail, error, {}}; }
Reply Pends() { return Reply{Reply::kPend, 0, {}}; }

SimulatedDevice::SimulatedDevice() {
    // A port whose other settings must survive the configuration.
    portState.DCBlength = sizeof portState;
    // Every field holds a non-default value, so a test can tell from stateWritten whether settings
    // it did not ask to change were kept.
    portState.BaudRate = 9600;
    portState.ByteSize = 7;
    portState.Parity = EVENPARITY;
    portState.StopBits = TWOSTOPBITS;
    portState.fOutxCtsFlow = TRUE;
    portState.fOutxDsrFlow = TRUE;
    portState.fOutX = TRUE;
    portState.fInX = TRUE;
    portState.fAbortOnError = TRUE;
    portState.fNull = TRUE;
    portState.EofChar = 'Z';
}

SimulatedDevice::~SimulatedDevice() = default;

HANDLE SimulatedDevice::OpenFile(const char* path, DWORD access, DWORD share, DWORD flags) {
    ++systemCalls;
    // The open is counted and recorded before the error lookup, so failed opens appear in opens
    // too.
    opens.push_back({path, access, share, flags});
    auto failure = openErrors.find(path);
    if (failure != openErrors.end()) {
        SetLastError(failure->second);
        return INVALID_HANDLE_VALUE;
    }
    // A real handle stands for the device, so that closing it is real too.
    HANDLE device = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    std::lock_guard<std::mutex> hold(m_lock);
    m_openPaths[device] = path;
    return device;
}

BOOL SimulatedDevice::IoControl(HANDLE device, DWORD code, void* in, DWORD inSize, void* out,
                                DWORD outSize, DWORD* returned, OVERLAPPED* overlapped) {
    // The whole call runs under the lock, including the answer callback, so Complete, Cancel,
    // Requests and WaitForRequests on other threads never see a half-recorded request.
    std::lock_guard<std::mutex> hold(m_lock);
    ++systemCalls;
    Pending request;
    // The path is looked up per handle so each request records which device it went to; a handle
    // that did not come from OpenFile records an empty path.
    auto opened = m_openPaths.find(device);
    if (opened != m_openPaths.end()) request.record.path = opened->second;
    request.record.code = code;
    const uint8_t* input = static_cast<const uint8_t*>(in);
    // A null input records no bytes, whatever inSize says.
    request.record.input.assign(input, input + (in != nullptr ? inSize : 0));
    request.record.outSize = outSize;
    request.record.overlapped = overlapped != nullptr;
    request.out = out;
    request.overlapped = overlapped;
    // With no callback and an empty script, the default Reply completes with no data.
    Reply reply;
    if (answer) {
        reply = answer(request.record);
    } else if (!replies.empty()) {
        reply = replies.front();
        replies.pop_front();
    }
    // The request is stored and waiters are woken before the reply is acted on, so even a failed
    // call counts for WaitForRequests and appears in Requests. The reference stays valid because
    // nothing else can add to m_requests while the lock is held.
    m_requests.push_back(request);
    m_requestMade.notify_all();
    Pending& stored = m_requests.back();

    if (reply.kind == Reply::kFail) {
        stored.record.finished = true;
        SetLastError(reply.error);
        return FALSE;
    }
    // A synchronous call copies at most outSize bytes, so 5 bytes of data into a 3-byte buffer
    // returns 3. A kPend reply has no data, so it completes here with 0 bytes.
    if (overlapped == nullptr) {
        stored.record.finished = true;
        const DWORD count = std::min<DWORD>(outSize, static_cast<DWORD>(reply.data.size()));
        if (count > 0) std::memcpy(out, reply.data.data(), count);
        if (returned != nullptr) *returned = count;
        return TRUE;
    }
    // The system resets the event and marks the record pending first.
    ResetEvent(overlapped->hEvent);
    overlapped->Internal = kStatusPending;
    overlapped->InternalHigh = 0;
    // A pended request stays unfinished, with Internal still pending, until Complete or Cancel
    // reaches it.
    if (reply.kind == Reply::kPend) {
        SetLastError(ERROR_IO_PENDING);
        return FALSE;
    }
    // An overlapped request answered at once still goes through Finish, so its event is set and a
    // later wait collects it.
    Finish(stored, kStatusSuccess, reply.data);
    return TRUE;
}

void SimulatedDevice::Finish(Pending& request, uint32_t status, const Bytes& data) {
    // The copy is clipped to the request's outSize, and InternalHigh gets that clipped count, not
    // the length of data.
    const DWORD count = std::min<DWORD>(request.record.outSize, static_cast<DWORD>(data.size()));
    if (count > 0) std::memcpy(request.out, data.data(), count);
    request.record.finished = true;
    request.overlapped->InternalHigh = count;
    request.overlapped->Internal = status;
    SetEvent(request.overlapped->hEvent);
}

void SimulatedDevice::Complete(size_t request, uint32_t status, const Bytes& data) {
    std::lock_guard<std::mutex> hold(m_lock);
    Pending& pending = m_requests.at(request);
    // Completing a request that has already finished, such as one a cancel ended, does nothing; an
    // index past the end throws from at.
    if (!pending.record.finished) Finish(pending, status, data);
}

bool SimulatedDevice::WaitForRequests(size_t count) {
    std::unique_lock<std::mutex> hold(m_lock);
    // Returns false if the count is not reached within ten seconds, instead of blocking the test
    // forever.
    return m_requestMade.wait_for(hold, std::chrono::seconds(10),
                                  [&] { return m_requests.size() >= count; });
}

std::vector<RecordedRequest> SimulatedDevice::Requests() {
    std::lock_guard<std::mutex> hold(m_lock);
    std::vector<RecordedRequest> records;
    // The records are copied under the lock, so the test gets a snapshot that later calls do not
    // change.
    for (const Pending& request : m_requests) records.push_back(request.record);
    return records;
}

BOOL SimulatedDevice::OverlappedResult(HANDLE device, OVERLAPPED* overlapped, DWORD* transferred,
                                       BOOL wait) {
    // The system's own reading of the record: statuses become Windows errors.
    return GetOverlappedResult(device, overlapped, transferred, wait);
}

BOOL SimulatedDevice::Cancel(HANDLE, OVERLAPPED* overlapped) {
    std::lock_guard<std::mutex> hold(m_lock);
    ++systemCalls;
    // A null record cancels every unfinished overlapped request and counts once in cancelAll;
    // synchronous requests are already finished and are left alone.
    if (overlapped == nullptr) {
        ++cancelAll;
        for (Pending& request : m_requests) {
            if (request.overlapped != nullptr && !request.record.finished) {
                Finish(request, kStatusCancelled, Bytes());
            }
        }
        return TRUE;
    }
    for (Pending& request : m_requests) {
        // Only the first unfinished request with this record is affected. A record that is
        // finished or unknown falls through to ERROR_NOT_FOUND.
        if (request.overlapped != overlapped || request.record.finished) continue;
        request.record.cancelRequested = true;
        switch (cancelBehaviour) {
            case CancelBehaviour::kCancels:
                Finish(request, kStatusCancelled, Bytes());
                return TRUE;
            case CancelBehaviour::kCompletedInRace:
                // The request completes with raceData while the cancel itself fails with
                // ERROR_NOT_FOUND, as when a completion beats the cancel.
                Finish(request, kStatusSuccess, raceData);
                SetLastError(ERROR_NOT_FOUND);
                return FALSE;
            // The request keeps only its cancelRequested mark and stays pending until the test
            // calls Complete.
            case CancelBehaviour::kCancelsLater:
                return TRUE;
        }
    }
    SetLastError(ERROR_NOT_FOUND);
    return FALSE;
}

// Hands out as much of the front of readData as fits and drops it; an empty readData gives a
// successful zero-byte read.
BOOL SimulatedDevice::ReadSync(HANDLE, void* buffer, DWORD length, DWORD* done) {
    ++systemCalls;
    ++reads;
    const DWORD count = std::min<DWORD>(length, static_cast<DWORD>(readData.size()));
    if (count > 0) std::memcpy(buffer, readData.data(), count);
    readData.erase(readData.begin(), readData.begin() + count);
    *done = count;
    return TRUE;
}

BOOL SimulatedDevice::WriteSync(HANDLE, const void* buffer, DWORD length, DWORD* done) {
    ++systemCalls;
    if (writeFails) {
        SetLastError(ERROR_GEN_FAILURE);
        return FALSE;
    }
    DWORD accepted = length;
    // Each entry of writeAccepts limits one write and is then used up. Once none are left a write
    // takes everything, and only the accepted bytes are recorded in writes.
    if (!writeAccepts.empty()) {
        accepted = std::min(length, writeAccepts.front());
        writeAccepts.erase(writeAccepts.begin());
    }
    const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
    writes.emplace_back(bytes, bytes + accepted);
    *done = accepted;
    return TRUE;
}

BOOL SimulatedDevice::SetTimeouts(HANDLE, COMMTIMEOUTS* value) {
    ++systemCalls;
    if (setTimeoutsFails) return FALSE;
    timeoutsSet = true;
    timeouts = *value;
    return TRUE;
}

BOOL SimulatedDevice::GetState(HANDLE, DCB* state) {
    ++systemCalls;
    if (getStateFails) return FALSE;
    *state = portState;
    return TRUE;
}

BOOL SimulatedDevice::SetState(HANDLE, DCB* state) {
    ++systemCalls;
    if (setStateFails) return FALSE;
    stateSet = true;
    stateWritten = *state;
    return TRUE;
}

BOOL SimulatedDevice::SetMask(HANDLE, DWORD value) {
    ++systemCalls;
    if (setMaskFails) return FALSE;
    mask = value;
    return TRUE;
}

Znapi::ResultCode SimulatedDevice::FindDeviceInterface(const GUID& deviceClass, int index,
                                                       bool withFriendlyName,
                                                       Znapi::DeviceInterfaceInfo* found) {
    ++systemCalls;
    if (classListFails) return Znapi::ResultSystemError;
    // With classInterfaces empty, interfaces answers every class. Otherwise a class not listed has
    // no interfaces, and a class listed twice takes its later entry.
    const std::vector<Znapi::DeviceInterfaceInfo>* present = &interfaces;
    if (!classInterfaces.empty()) {
        static const std::vector<Znapi::DeviceInterfaceInfo> kNone;
        present = &kNone;
        for (const ClassInterfaces& listed : classInterfaces) {
            if (IsEqualGUID(listed.deviceClass, deviceClass)) present = &listed.interfaces;
        }
    }
    // Interfaces are enumerated by index: any index outside the list, negative included, gives
    // ResultNotFound, which ends a caller's loop.
    if (index < 0 || static_cast<size_t>(index) >= present->size()) return Znapi::ResultNotFound;
    *found = (*present)[index];
    // Without the friendly-name request, the copy loses its name as if it had none.
    if (!withFriendlyName) {
        found->hasFriendlyName = false;
        found->friendlyName.clear();
    }
    return Znapi::ResultOk;
}

}  // namespace zntest
