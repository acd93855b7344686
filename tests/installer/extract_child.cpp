// A stand-alone extraction for tests that need a program with a payload of
// their own (a large one, or one with a resource left out), or a pause:
//   extract_child <folder> <report file> [<paused event> <resume event>]
// extracts into <folder> and writes to <report file> the largest number of
// bytes held at once in arrays from new[] (the payload copies). With the two
// event names, the first payload copy sets the first event and waits for the
// second: the tree's directories are made by then and no file is written
// yet, so a test can change the tree in between.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "installer/extract_folder.h"
#include "installer/extraction.h"
#include "platform/win32.h"

#include <shellapi.h>

namespace {

std::atomic<size_t> g_liveArrayBytes{0};
std::atomic<size_t> g_peakArrayBytes{0};

constexpr size_t kHeader = 16;  // keeps the array 16-byte aligned
constexpr DWORD kLongestPause = 120000;

HANDLE g_pausedEvent = nullptr;
HANDLE g_resumeEvent = nullptr;
std::atomic<bool> g_pausePending{false};

void PauseAtTheFirstCopy() {
    if (!g_pausePending.exchange(false)) return;
    SetEvent(g_pausedEvent);
    WaitForSingleObject(g_resumeEvent, kLongestPause);
}

void* AllocateArray(size_t size) {
    PauseAtTheFirstCopy();
    unsigned char* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (block == nullptr) return nullptr;
    *reinterpret_cast<size_t*>(block) = size;
    const size_t live = g_liveArrayBytes += size;
    size_t peak = g_peakArrayBytes.load();
    while (live > peak && !g_peakArrayBytes.compare_exchange_weak(peak, live)) {
    }
    return block + kHeader;
}

void FreeArray(void* array) {
    if (array == nullptr) return;
    unsigned char* block = static_cast<unsigned char*>(array) - kHeader;
    g_liveArrayBytes -= *reinterpret_cast<size_t*>(block);
    std::free(block);
}

}  // namespace

void* operator new[](size_t size) {
    void* array = AllocateArray(size);
    if (array == nullptr) throw std::bad_alloc();
    return array;
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return AllocateArray(size); }
void operator delete[](void* array) noexcept { FreeArray(array); }
void operator delete[](void* array, size_t) noexcept { FreeArray(array); }

int main() {
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (argv == nullptr || (count != 3 && count != 5)) return 2;
    if (count == 5) {
        g_pausedEvent = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[3]);
        g_resumeEvent = OpenEventW(SYNCHRONIZE, FALSE, argv[4]);
        if (g_pausedEvent == nullptr || g_resumeEvent == nullptr) return 2;
    }
    g_extractFolder = argv[1];
    // Only now: the run time's own start-up uses new[] as well.
    g_pausePending = count == 5;
    ExtractPayload();

    FILE* report = _wfopen(argv[2], L"w");
    if (report == nullptr) return 3;
    std::fprintf(report, "%llu\n", static_cast<unsigned long long>(g_peakArrayBytes.load()));
    return std::fclose(report) == 0 ? 0 : 3;
}
