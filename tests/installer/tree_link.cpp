/*
 * Makes and removes symbolic links for tests, and moves files the way the host system would.
 * TreeLink first tries CreateSymbolicLinkW and accepts the result only if the link then exists.
 * Failing that, under Wine, it maps both paths to host paths, runs the host's ln and polls until
 * the link appears. Removal mirrors how the link was made. Host processes cannot be waited on, so
 * every host command is followed by polling for the expected entry, with a ten-second limit.
 */
#include "tests/installer/tree_link.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/win32.h"
#include "tests/support/temp_dir.h"

namespace zntest {
namespace {

constexpr DWORD kAllowUnprivileged = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The host's path of a Windows path under Wine; empty elsewhere.
std::wstring HostPath(const std::wstring& path) {
    using ToHost = char*(__cdecl*)(const wchar_t*);
    // Through void (*)(), which any function pointer type may be cast to.
    const auto toHost = reinterpret_cast<ToHost>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    // Outside Wine the export is absent, so an empty string signals that there is no host.
    if (toHost == nullptr) return std::wstring();
    char* host = toHost(path.c_str());
    if (host == nullptr) return std::wstring();
    std::wstring wide;
    // Each byte becomes one wchar_t of the same value, so "/tmp" becomes L"/tmp".
    for (const char* c = host; *c != '\0'; ++c) wide += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    HeapFree(GetProcessHeap(), 0, host);
    return wide;
}

// Starts one of the host's programs. Wine gives no handle to wait on for a
// host process, so the caller waits for what the program does.
bool StartHostProgram(const std::wstring& program, const std::vector<std::wstring>& arguments) {
    std::wstring commandLine = program;
    // Each argument is wrapped in quotes: {L"-s", a, b} gives /bin/ln "-s" "a" "b".
    for (const std::wstring& argument : arguments) commandLine += L" \"" + argument + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(HostPathToWindows(Narrow(program).c_str()).c_str(), &commandLine[0], nullptr,
                        nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return false;
    }
    // The handles are released at once; success only means the program started, not that it
    // finished.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// Waits up to ten seconds for `entry` to come (or to go).
bool WaitForEntry(const std::wstring& entry, bool present) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls every 10 ms; with present false it waits for the entry to vanish instead.
    while (Exists(entry) != present) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace

TreeLink::TreeLink(const std::wstring& link, const std::wstring& target, bool directory)
    : m_link(link), m_directory(directory) {
    // The directory flag must match the target's kind, and the destructor removes the link by the
    // same kind.
    const DWORD flags = (directory ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0) | kAllowUnprivileged;
    // A successful call alone is not taken as proof; the link must also be visible.
    if (CreateSymbolicLinkW(link.c_str(), target.c_str(), flags) && Exists(link)) {
        m_made = true;
        return;
    }
    const std::wstring hostLink = HostPath(link);
    const std::wstring hostTarget = HostPath(target);
    // Both paths must map to host paths and ln must start; otherwise m_host stays false.
    m_host = !hostLink.empty() && !hostTarget.empty() &&
             StartHostProgram(L"/bin/ln", {L"-s", hostTarget, hostLink});
    // ln is not awaited, so the link counts as made only once it appears within the wait.
    m_made = m_host && WaitForEntry(link, true);
    // ADD_FAILURE marks the test failed but lets it go on, so callers check Made().
    if (!m_made) ADD_FAILURE() << "no link could be made at " << Narrow(link);
}

TreeLink::~TreeLink() {
    // Nothing was made, so there is nothing to remove.
    if (!m_made) return;
    if (m_host) {
        // The host's rm removes the link entry alone. A failure to start it, or to see the link
        // vanish, is reported as a test failure.
        if (!StartHostProgram(L"/bin/rm", {L"-f", HostPath(m_link)}) || !WaitForEntry(m_link, false)) {
            ADD_FAILURE() << "the link " << Narrow(m_link) << " stays";
        }
    } else if (m_directory) {
        // A directory link is removed as a directory and a file link as a file.
        RemoveDirectoryW(m_link.c_str());
    } else {
        DeleteFileW(m_link.c_str());
    }
}

bool MoveAsTheHost(const std::wstring& from, const std::wstring& to) {
    const std::wstring hostFrom = HostPath(from);
    const std::wstring hostTo = HostPath(to);
    // The move counts only once the entry shows at `to` and is gone from `from`, each waited for
    // up to ten seconds.
    return !hostFrom.empty() && !hostTo.empty() &&
           StartHostProgram(L"/bin/mv", {hostFrom, hostTo}) && WaitForEntry(to, true) &&
           WaitForEntry(from, false);
}

}  // namespace zntest
