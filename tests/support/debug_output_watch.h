// The process's debugger output as a vectored exception handler sees it: each
// OutputDebugStringA raises an exception that carries the text.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zntest {

// Watches from construction to destruction; one watch at a time.
class DebugOutputWatch {
public:
    DebugOutputWatch();
    ~DebugOutputWatch();
    DebugOutputWatch(const DebugOutputWatch&) = delete;
    DebugOutputWatch& operator=(const DebugOutputWatch&) = delete;

    // Every text written so far, in order, from any thread.
    std::vector<std::string> Seen() const;
    // False when fewer than `count` texts arrive within ten seconds.
    bool WaitForLines(size_t count) const;

private:
    void* m_handler;
};

}  // namespace zntest
