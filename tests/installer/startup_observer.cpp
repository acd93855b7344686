// Linked into a test build of the installer program: writes each start-up and
// exit step of the program (platform/startup_step.h), and each function
// registered to run at exit, to the file that ZN_STARTUP_TRACE names, one line
// each as it happens. At the end of the static set-up it also writes how many
// threads the set-up started and how many windows the process has.
#include <cstring>
#include <string>

#include "platform/startup_ranks.h"
#include "platform/startup_step.h"
#include "platform/win32.h"

#include <tlhelp32.h>

// The linker sends every call to atexit here (-Wl,--wrap=atexit).
extern "C" int __real_atexit(void (*function)());
extern "C" int __wrap_atexit(void (*function)());

namespace {

// The last step of the static set-up: WinMain follows.
const char kLastSetUpStep[] = "folder string";

HANDLE g_trace = nullptr;   // none until the observer is built
unsigned g_threadsAtStart = 0;

void WriteLine(const std::string& text) {
    if (g_trace == nullptr) return;
    const std::string line = text + "\n";
    DWORD written = 0;
    WriteFile(g_trace, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

unsigned ThreadsOfThisProcess() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    unsigned count = 0;
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) ++count;
    }
    CloseHandle(snapshot);
    return count;
}

bool OfThisProcess(HWND window) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    return owner == GetCurrentProcessId();
}

BOOL CALLBACK CountWindow(HWND window, LPARAM count) {
    if (OfThisProcess(window)) ++*reinterpret_cast<unsigned*>(count);
    return TRUE;
}

// Top-level windows and message-only windows.
unsigned WindowsOfThisProcess() {
    unsigned count = 0;
    EnumWindows(CountWindow, reinterpret_cast<LPARAM>(&count));
    for (HWND window = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); window != nullptr;
         window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr)) {
        if (OfThisProcess(window)) ++count;
    }
    return count;
}

void Observe(const char* step, bool built) {
    WriteLine(std::string(built ? "built " : "destroyed ") + step);
    if (built && std::strcmp(step, kLastSetUpStep) == 0) {
        WriteLine("threads started " + std::to_string(ThreadsOfThisProcess() - g_threadsAtStart));
        WriteLine("windows open " + std::to_string(WindowsOfThisProcess()));
    }
}

class Observer {
public:
    Observer() {
        wchar_t path[MAX_PATH];
        const DWORD length = GetEnvironmentVariableW(L"ZN_STARTUP_TRACE", path, MAX_PATH);
        if (length == 0 || length >= MAX_PATH) return;
        HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return;
        g_trace = file;
        g_threadsAtStart = ThreadsOfThisProcess();
        Znapi::StartupStep::observer = &Observe;
    }
    ~Observer() {
        Znapi::StartupStep::observer = nullptr;
        if (g_trace != nullptr) CloseHandle(g_trace);
        g_trace = nullptr;
    }
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;
};

const Observer g_observer ZN_STARTUP_RANK(ZN_RANK_STARTUP_OBSERVER);

}  // namespace

extern "C" int __wrap_atexit(void (*function)()) {
    WriteLine("registered at exit");
    return __real_atexit(function);
}
