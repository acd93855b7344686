/*
 * Records every debugger string the process writes while a watch is alive. A vectored handler
 * copies the text of each debug-print exception into one list shared by all threads under a mutex,
 * and readers take copies of that list. The constructor empties the list before installing the
 * handler, so each watch starts from nothing.
 */
#include "tests/support/debug_output_watch.h"

#include <chrono>
#include <mutex>
#include <thread>

#include "platform/win32.h"

namespace zntest {
namespace {

std::mutex g_mutex;
std::vector<std::string> g_lines;

LONG CALLBACK Observe(EXCEPTION_POINTERS* info) {
    const EXCEPTION_RECORD& e = *info->ExceptionRecord;
    if (e.ExceptionCode == DBG_PRINTEXCEPTION_C && e.NumberParameters >= 2) {
        std::lock_guard<std::mutex> hold(g_mutex);
        // The first parameter is the string's length counting its terminating null, so one is
        // taken off; the second points at the text.
        g_lines.emplace_back(reinterpret_cast<const char*>(e.ExceptionInformation[1]),
                             e.ExceptionInformation[0] - 1);
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

DebugOutputWatch::DebugOutputWatch() {
    {
        std::lock_guard<std::mutex> hold(g_mutex);
        g_lines.clear();
    }
    m_handler = AddVectoredExceptionHandler(1, &Observe);
}

DebugOutputWatch::~DebugOutputWatch() { RemoveVectoredExceptionHandler(m_handler); }

std::vector<std::string> DebugOutputWatch::Seen() const {
    std::lock_guard<std::mutex> hold(g_mutex);
    return g_lines;
}

bool DebugOutputWatch::WaitForLines(size_t count) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls a fresh copy every 5 ms until the count is reached or ten seconds have passed.
    while (Seen().size() < count) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace zntest
