// The driver object on what Wine really offers: missing devices, an empty
// device class, pipe requests of the file system, and a pseudo-terminal as
// a serial port.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include "platform/driver_classes.h"
#include "platform/xp.h"
#include "platform/xp_driver_windows.h"
#include "tests/platform/wait_helpers.h"
#include "platform/win32.h"

#include <winioctl.h>

namespace {

using namespace Znapi;
using namespace std::chrono_literals;
using zntest::Background;

// Requests of the pipe file system.
constexpr DWORD kPipePeek = CTL_CODE(FILE_DEVICE_NAMED_PIPE, 3, METHOD_BUFFERED, FILE_READ_DATA);
// Both codes are built with CTL_CODE on the named pipe device type: peek is function 3 and needs
// read access, wait is function 6 and needs any access. Both are buffered, so the input and output
// share one system buffer.
constexpr DWORD kPipeWait = CTL_CODE(FILE_DEVICE_NAMED_PIPE, 6, METHOD_BUFFERED, FILE_ANY_ACCESS);
// A peek returns this header followed by the waiting bytes. An empty pipe gives exactly 16 bytes,
// and with "0123456789" waiting it gives 16 + 10 = 26.
constexpr int kPeekHeaderSize = 16;  // state, bytes available, messages, message length

// A pipe name of this test alone: pipe names are global to the wineserver.
std::string UniquePipeName(const char* what) {
    // The tag and the process id together keep names apart. For example, "peek0" in process 1234
    // gives "zn_driver_peek0_1234". Within one process, each caller must pass a different tag.
    return std::string("zn_driver_") + what + "_" + std::to_string(GetCurrentProcessId());
}

// The name "x" becomes \\.\pipe\x.
std::string PipePath(const std::string& name) { return "\\\\.\\pipe\\" + name; }

HANDLE CreateServerInstance(const std::string& name) {
    // Unlimited instances let a second listening instance be made later under the same name. The
    // server is overlapped, so each connect and write on it needs an OVERLAPPED. On failure the
    // result is INVALID_HANDLE_VALUE, which BusyPipe::Ready checks.
    return CreateNamedPipeA(PipePath(name).c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                            PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE, PIPE_UNLIMITED_INSTANCES,
                            4096, 4096, 0, nullptr);
}

struct HandleCloser {
    // unique_ptr calls this only for a non-null pointer, so the handle is closed when its Owned
    // leaves scope.
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Owned = std::unique_ptr<void, HandleCloser>;

// A server instance that listens for one client.
Owned ListeningInstance(const std::string& name, OVERLAPPED* connect) {
    Owned server(CreateServerInstance(name));
    // The overlapped connect stays pending, and its result is ignored. The caller waits on
    // connect->hEvent, so that OVERLAPPED must outlive the returned handle.
    ConnectNamedPipe(server.get(), connect);
    return server;
}

TEST(DriverOnWine, AMissingDevicePathDoesNotOpen) {
    std::unique_ptr<IXpDriver> driver(Xp::NewDriver(DevClassDescA));
    for (int mode : {0, 1}) {
        // Both open modes must fail the same way for a name the system does not know.
        EXPECT_EQ(driver->Open("\\\\.\\ZnNoSuchDevice", mode), ResultAccessFailed);
    }
    EXPECT_EQ(driver->OpenSerial("\\\\.\\COM250"), ResultAccessFailed);
}

TEST(DriverOnWine, AClassWithoutDevicesHasNoIndexZero) {
    for (const DriverClassDesc* driverClass :
         {&DevClassDescA, &DevClassDescB, &DevClassDescC, &DevClassDescBb2}) {
        std::unique_ptr<IXpDriver> driver(Xp::NewDriver(*driverClass));
        std::string path = "untouched";
        // ResultNotFound must come without writing the path out-parameter, so the sentinel text
        // survives.
        EXPECT_EQ(driver->OpenByIndex(0, 1, true, nullptr, &path), ResultNotFound);
        EXPECT_EQ(path, "untouched");
    }
}

// Writes one message from the server end and waits until it is in the pipe.
bool ServerWrites(HANDLE server, const std::string& message) {
    OVERLAPPED write{};
    Owned wrote(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    write.hEvent = wrote.get();
    // The byte count is passed as nullptr, because an overlapped write reports it through
    // GetOverlappedResult.
    WriteFile(server, message.data(), static_cast<DWORD>(message.size()), nullptr, &write);
    DWORD written = 0;
    // Passing TRUE blocks until the write finishes. The result is true only if every byte of the
    // message went in.
    return GetOverlappedResult(server, &write, &written, TRUE) && written == message.size();
}

TEST(DriverOnWine, PipePeekReturnsItsBytesOrFailsWhenTheyDoNotFit) {
    for (int mode : {0, 1}) {
        const std::string name = UniquePipeName(mode == 0 ? "peek0" : "peek1");
        OVERLAPPED connect{};
        Owned connected(CreateEventA(nullptr, TRUE, FALSE, nullptr));
        connect.hEvent = connected.get();
        Owned server = ListeningInstance(name, &connect);
        std::unique_ptr<IXpDriver> driver(Xp::NewDriver(DevClassDescA));
        // Opening the pipe as a client completes the server's pending connect and sets the event
        // that the next line waits on, for up to 5 s.
        ASSERT_EQ(driver->Open(PipePath(name).c_str(), mode), ResultOk) << mode;
        ASSERT_EQ(WaitForSingleObject(connected.get(), 5000), WAIT_OBJECT_0);

        char peek[64] = {};
        int outSize = sizeof peek;
        // Passing nullptr for the status pointer is accepted here; with nothing written, only the
        // 16-byte header comes back.
        EXPECT_EQ(driver->IoCtl(kPipePeek, nullptr, 0, peek, &outSize, nullptr), ResultOk);
        EXPECT_EQ(outSize, kPeekHeaderSize) << "nothing waiting yet, mode " << mode;

        ASSERT_TRUE(ServerWrites(server.get(), "0123456789"));
        outSize = sizeof peek;
        // Starting at -1 shows that IoCtl itself stored the 0 checked below.
        int driverStatus = -1;
        EXPECT_EQ(driver->IoCtl(kPipePeek, nullptr, 0, peek, &outSize, &driverStatus), ResultOk);
        EXPECT_EQ(outSize, kPeekHeaderSize + 10) << mode;
        EXPECT_EQ(std::string(peek + kPeekHeaderSize, 10), "0123456789") << mode;
        EXPECT_EQ(driverStatus, 0);

        // Too small for the message: the system reports more data, and the
        // size is left as it was.
        int smallSize = kPeekHeaderSize + 4;
        // 16 + 4 = 20 bytes is smaller than the 26 needed.
        EXPECT_EQ(driver->IoCtl(kPipePeek, nullptr, 0, peek, &smallSize, &driverStatus),
                  ResultIoError)
            << mode;
        EXPECT_EQ(smallSize, kPeekHeaderSize + 4) << mode;
        EXPECT_EQ(driverStatus, 0);
    }
}

// FILE_PIPE_WAIT_FOR_BUFFER: how long to wait, and for which pipe.
struct PipeWaitBuffer {
    // Negative values are relative times, as PipeWaitRequest sets them.
    LARGE_INTEGER timeout;
    // The length of the name in bytes, without a terminator.
    ULONG nameLength;
    BOOLEAN timeoutSpecified;
    // A variable-length tail: the name's characters continue past the end of the struct.
    WCHAR name[1];
};

std::vector<uint8_t> PipeWaitRequest(const std::string& name, int timeoutMs) {
    // Each char is widened on its own, which keeps ASCII names such as the ones built by
    // UniquePipeName unchanged.
    const std::wstring wide(name.begin(), name.end());
    const size_t nameOffset = offsetof(PipeWaitBuffer, name);
    // The buffer is the header up to name plus the name, with no terminator. The name "ab" gives
    // nameOffset + 4 bytes.
    std::vector<uint8_t> request(nameOffset + wide.size() * sizeof(WCHAR));
    PipeWaitBuffer header{};
    // 50 ms gives -500000, that is, 500000 units of 100 ns counted from now.
    header.timeout.QuadPart = -10000LL * timeoutMs;  // relative, in 100 ns units
    header.nameLength = static_cast<ULONG>(wide.size() * sizeof(WCHAR));
    header.timeoutSpecified = TRUE;
    // Only the bytes before name are copied, because the one-element array in the struct is not
    // part of the sized buffer.
    std::memcpy(request.data(), &header, nameOffset);
    std::memcpy(request.data() + nameOffset, wide.data(), wide.size() * sizeof(WCHAR));
    return request;
}

// Waiting for a free instance of a pipe whose only instance is taken is an
// overlapped request of the pipe file system that stays pending.
class BusyPipe {
public:
    // The client's connect takes the only instance, so a wait on this name stays pending until
    // another instance listens. Members are initialised in declaration order, so name is ready
    // before the body uses it.
    explicit BusyPipe(const char* what) : name(UniquePipeName(what)) {
        server.reset(CreateServerInstance(name));
        client.reset(CreateFileA(PipePath(name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                 OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr));
    }
    bool Ready() const {
        // Each create returns INVALID_HANDLE_VALUE on failure, so each must be checked before a
        // test relies on the busy pipe.
        return server.get() != INVALID_HANDLE_VALUE && client.get() != INVALID_HANDLE_VALUE;
    }
    std::string name;
    Owned server;
    Owned client;
};

std::unique_ptr<IXpAsyncIoCtl> PipeWait(const std::string& name, int timeoutMs) {
    std::unique_ptr<IXpAsyncIoCtl> request(Xp::NewAsyncIoCtl());
    const std::vector<uint8_t> input = PipeWaitRequest(name, timeoutMs);
    request->SetIoCtlCode(static_cast<int>(kPipeWait));
    // EXPECT rather than ASSERT, because gtest's ASSERT needs a function that returns void.
    EXPECT_EQ(request->ResizeInBuffer(static_cast<int>(input.size())), ResultOk);
    int size = 0;
    // The out-size is ignored; the buffer was just resized to the request's size.
    std::memcpy(request->GetInBuffer(&size), input.data(), input.size());
    return request;
}

// The pipe file system opened for overlapped requests, and a busy pipe.
class PipeWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(busy.Ready());
        // An ASSERT failing in SetUp keeps the test body from running. Mode 1 is the mode these
        // tests use for overlapped requests.
        ASSERT_EQ(pipes->Open("\\\\.\\pipe\\", 1), ResultOk);
    }
    // The running test's name makes each test's pipe distinct. busy is declared before pipes, so
    // it is built first.
    BusyPipe busy{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    std::unique_ptr<IXpDriver> pipes{Xp::NewDriver(DevClassDescA)};
};

TEST_F(PipeWaitTest, AnOverlappedPipeWaitCompletesWhenAnInstanceListens) {
    std::unique_ptr<IXpAsyncIoCtl> request = PipeWait(busy.name, 10000);
    // A 10 s timeout keeps the wait pending for as long as the test needs.
    ASSERT_EQ(pipes->AsyncIoCtl(request.get()), ResultPending);
    Background<ResultCode> waiter([&] { return pipes->AsyncWait(request.get()); });
    // The waiter still blocked after 50 ms shows the request is really pending and not already
    // failed.
    EXPECT_FALSE(waiter.FinishesWithin(50ms));

    OVERLAPPED connect{};
    Owned connected(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    connect.hEvent = connected.get();
    // connect and connected are declared before second, so the handle closes first and its pending
    // connect never outlives them.
    Owned second = ListeningInstance(busy.name, &connect);
    ASSERT_TRUE(waiter.Finishes());
    EXPECT_EQ(waiter.Get(), ResultOk);
}

TEST_F(PipeWaitTest, AnOverlappedPipeWaitThatTimesOutReportsTheFailure) {
    std::unique_ptr<IXpAsyncIoCtl> request = PipeWait(busy.name, 50);
    // With 50 ms and no second instance, the wait can only time out, which the driver reports as
    // ResultIoError.
    ASSERT_EQ(pipes->AsyncIoCtl(request.get()), ResultPending);
    EXPECT_EQ(pipes->AsyncWait(request.get()), ResultIoError);

    // The same request, synchronously, in both modes.
    const std::vector<uint8_t> input = PipeWaitRequest(busy.name, 50);
    for (int mode : {0, 1}) {
        ASSERT_EQ(pipes->Open("\\\\.\\pipe\\", mode), ResultOk);
        int driverStatus = -1;
        // No output buffer is given; the failure comes from the timeout. The status of 0 shows it
        // is not a driver status.
        EXPECT_EQ(pipes->IoCtl(static_cast<int>(kPipeWait), input.data(),
                               static_cast<int>(input.size()), nullptr, nullptr, &driverStatus),
                  ResultIoError)
            << mode;
        EXPECT_EQ(driverStatus, 0);
    }
}

// Passes every call to the system and keeps the handle of the last open.
class ObservedSystem : public DriverSystem {
public:
    HANDLE lastOpened = INVALID_HANDLE_VALUE;
    int writeCalls = 0;

    HANDLE OpenFile(const char* path, DWORD access, DWORD share, DWORD flags) override {
        // The assignment yields the handle, so each open, including a failed one, overwrites
        // lastOpened.
        return lastOpened = real.OpenFile(path, access, share, flags);
    }
    BOOL IoControl(HANDLE d, DWORD c, void* i, DWORD is, void* o, DWORD os, DWORD* r,
                   OVERLAPPED* ov) override {
        return real.IoControl(d, c, i, is, o, os, r, ov);
    }
    BOOL OverlappedResult(HANDLE d, OVERLAPPED* ov, DWORD* t, BOOL w) override {
        return real.OverlappedResult(d, ov, t, w);
    }
    BOOL Cancel(HANDLE d, OVERLAPPED* ov) override { return real.Cancel(d, ov); }
    BOOL ReadSync(HANDLE d, void* b, DWORD l, DWORD* n) override { return real.ReadSync(d, b, l, n); }
    BOOL WriteSync(HANDLE d, const void* b, DWORD l, DWORD* n) override {
        // Counted before the call, so a failing write still counts.
        ++writeCalls;
        return real.WriteSync(d, b, l, n);
    }
    BOOL SetTimeouts(HANDLE p, COMMTIMEOUTS* t) override { return real.SetTimeouts(p, t); }
    BOOL GetState(HANDLE p, DCB* s) override { return real.GetState(p, s); }
    BOOL SetState(HANDLE p, DCB* s) override { return real.SetState(p, s); }
    BOOL SetMask(HANDLE p, DWORD m) override { return real.SetMask(p, m); }
    ResultCode FindDeviceInterface(const GUID& c, int i, bool f, DeviceInterfaceInfo* d) override {
        return real.FindDeviceInterface(c, i, f, d);
    }

private:
    // Every override forwards to the process-wide system calls; only OpenFile and WriteSync also
    // record.
    DriverSystem& real = SystemDriverCalls();
};

// The host's pseudo-terminal multiplexer, seen through drive Z:, opens as a
// serial port under Wine.
constexpr const char* kPseudoTerminal = "Z:\\dev\\ptmx";

TEST(DriverOnWine, APseudoTerminalOpensAsASerialPortAt115200Baud) {
    ObservedSystem system;
    // The injected system lets the test query the handle the port opened, through the plain comm
    // functions.
    XpDriverWindows port(DevClassDescA, system);
    const ResultCode opened = port.OpenSerial(kPseudoTerminal);
    // A host without the pseudo-terminal fails the open; the test is skipped rather than failed.
    if (opened == ResultAccessFailed) GTEST_SKIP() << "no pseudo-terminal here";
    ASSERT_EQ(opened, ResultOk);

    DCB state{};
    state.DCBlength = sizeof state;
    ASSERT_TRUE(GetCommState(system.lastOpened, &state));
    EXPECT_EQ(state.BaudRate, 115200u);
    EXPECT_EQ(state.ByteSize, 8);
    EXPECT_EQ(state.Parity, NOPARITY);
    EXPECT_EQ(state.StopBits, ONESTOPBIT);
    COMMTIMEOUTS timeouts{};
    ASSERT_TRUE(GetCommTimeouts(system.lastOpened, &timeouts));
    // With the interval at MAXDWORD and the total constant at 0, as checked here, a read returns
    // at once with whatever is buffered.
    EXPECT_EQ(timeouts.ReadIntervalTimeout, MAXDWORD);
    EXPECT_EQ(timeouts.ReadTotalTimeoutConstant, 0u);
    DWORD mask = 0;
    ASSERT_TRUE(GetCommMask(system.lastOpened, &mask));
    EXPECT_EQ(mask, DWORD{EV_RXCHAR});

    // Nothing has arrived: the read returns at once.
    char buffer[16];
    int bytesRead = -1;
    // bytesRead starts at -1, so 0 shows the read came back empty rather than untouched.
    EXPECT_EQ(port.Read(buffer, sizeof buffer, &bytesRead), ResultOk);
    EXPECT_EQ(bytesRead, 0);

    // The pseudo-terminal buffers what no terminal has read yet.
    EXPECT_EQ(port.Write("hello", 5), ResultOk);
    // Exactly one WriteSync for the 5 bytes: Write does not split or repeat them.
    EXPECT_EQ(system.writeCalls, 1);
}

}  // namespace
