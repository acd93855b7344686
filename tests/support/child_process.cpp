/*
 * Runs other programs, or this test program in a named scenario, as child processes and watches
 * them. Start quotes each argument the way CommandLineToArgvW reads it back and keeps the process
 * handle and ids. Wait polls the process every 20 ms. On each poll it records any new visible
 * message box of that process (caption and static text), optionally clicks its OK, and terminates
 * the child once the timeout passes. Scenarios are registered by name into a static map. The child
 * finds the scenario flag as its first argument and runs the matching function with the remaining
 * arguments.
 */
#include "tests/support/child_process.h"

#include <map>
#include <string>

#include "platform/win32.h"

#include <shellapi.h>

namespace zntest {
namespace {

// The scenario name follows the flag directly, inside the same argument.
const wchar_t kScenarioFlag[] = L"--zn-child=";

std::map<std::string, ChildScenarioFunction>& Scenarios() {
    // A function-local static exists on first use, so registrations from static objects in any
    // file find the map already built.
    static std::map<std::string, ChildScenarioFunction> scenarios;
    return scenarios;
}

// Quotes one argument the way CommandLineToArgvW reads it back.
std::wstring QuoteArgument(const std::wstring& argument) {
    // A non-empty argument without space, tab or quote passes unchanged. An empty one is quoted,
    // so it survives as "".
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) {
        return argument;
    }
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        // Backslashes are only counted here, because their meaning depends on the character that
        // follows them.
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"') {
            // Before a quote, each backslash is doubled and one more escapes the quote: a\"b
            // becomes a\\\"b inside the outer quotes.
            quoted.append(backslashes * 2 + 1, L'\\');
        } else {
            // Backslashes before any other character are literal and are copied as they are.
            quoted.append(backslashes, L'\\');
        }
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    quoted += L'"';
    return quoted;
}

std::wstring WindowText(HWND window) {
    wchar_t text[4096];
    const int length = GetWindowTextW(window, text, 4096);
    // A failed read returns 0, and the result is never allowed to go negative.
    return std::wstring(text, length > 0 ? length : 0);
}

std::wstring ClassName(HWND window) {
    wchar_t name[256];
    const int length = GetClassNameW(window, name, 256);
    return std::wstring(name, length > 0 ? length : 0);
}

struct BoxSearch {
    DWORD processId;
    HWND box;
};

// Enumeration stops at the first child that is neither Static nor Button, and the flag passed in
// context is cleared.
BOOL CALLBACK CheckMessageBoxChild(HWND child, LPARAM context) {
    const std::wstring name = ClassName(child);
    if (name != L"Static" && name != L"Button") {
        *reinterpret_cast<bool*>(context) = false;
        return FALSE;
    }
    return TRUE;
}

// A message box: a dialog with an OK button whose controls are all static
// texts and buttons.
bool LooksLikeMessageBox(HWND window) {
    // #32770 is the system dialog class; without an OK control the window is not taken as a
    // message box.
    if (ClassName(window) != L"#32770" || GetDlgItem(window, IDOK) == nullptr) return false;
    bool onlyTextAndButtons = true;
    EnumChildWindows(window, CheckMessageBoxChild,
                     reinterpret_cast<LPARAM>(&onlyTextAndButtons));
    return onlyTextAndButtons;
}

BOOL CALLBACK FindMessageBox(HWND window, LPARAM context) {
    BoxSearch* search = reinterpret_cast<BoxSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // Only visible windows of the given process count, and the first match stops EnumWindows.
    if (owner == search->processId && IsWindowVisible(window) && LooksLikeMessageBox(window)) {
        search->box = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CollectStaticText(HWND child, LPARAM context) {
    std::wstring* text = reinterpret_cast<std::wstring*>(context);
    if (ClassName(child) == L"Static") {
        const std::wstring part = WindowText(child);
        // The texts of all Static children are joined without a separator.
        if (!part.empty()) *text += part;
    }
    return TRUE;
}

bool TakeMessageBox(DWORD processId, MessageBoxSeen* seen, bool answer) {
    BoxSearch search = {processId, nullptr};
    // The function repeats the search itself, so it needs only a process id.
    EnumWindows(FindMessageBox, reinterpret_cast<LPARAM>(&search));
    if (search.box == nullptr) return false;
    seen->caption = WindowText(search.box);
    seen->text.clear();
    EnumChildWindows(search.box, CollectStaticText, reinterpret_cast<LPARAM>(&seen->text));
    // PostMessageW returns without waiting for the child to handle the OK click.
    if (answer) PostMessageW(search.box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return true;
}

}  // namespace

std::wstring ThisProgramPath() {
    wchar_t path[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
    // The length the call returns decides how much of the buffer becomes the path.
    return std::wstring(path, length);
}

ChildProcess::~ChildProcess() {
    if (m_process == nullptr) return;
    // A running child is terminated and waited for, so its handle is closed only after it has
    // ended.
    if (!HasEnded()) {
        TerminateProcess(m_process, 259);
        WaitForSingleObject(m_process, INFINITE);
    }
    CloseHandle(m_process);
}

bool ChildProcess::Start(const std::wstring& program, const std::vector<std::wstring>& arguments,
                         const ChildOptions& options) {
    std::wstring commandLine = QuoteArgument(program);
    for (const std::wstring& argument : arguments) {
        commandLine += L' ';
        commandLine += QuoteArgument(argument);
    }

    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    const DWORD flags = options.detached ? DETACHED_PROCESS : 0;
    // CreateProcessW may write into its command-line buffer, so a writable copy is passed. The
    // program is also repeated there, quoted, as the first argument.
    if (!CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, flags, nullptr,
                        options.currentDirectory.empty() ? nullptr
                                                         : options.currentDirectory.c_str(),
                        &startup, &process)) {
        return false;
    }
    // The main-thread handle is not needed and is closed at once, while its id is kept.
    CloseHandle(process.hThread);
    m_process = process.hProcess;
    m_processId = process.dwProcessId;
    m_threadId = process.dwThreadId;
    return true;
}

void ChildProcess::LeaveRunning() {
    // The handle is closed without terminating the child, so the destructor no longer kills it.
    if (m_process != nullptr) CloseHandle(m_process);
    m_process = nullptr;
}

bool ChildProcess::HasEnded() const {
    // A ChildProcess without a handle counts as ended.
    return m_process == nullptr || WaitForSingleObject(m_process, 0) == WAIT_OBJECT_0;
}

ChildResult ChildProcess::Wait(const ChildOptions& options) {
    ChildResult result;
    // With no process, the default result is returned, with started left unset.
    if (m_process == nullptr) return result;
    result.started = true;
    // The deadline is checked after each poll, so a timeout can overrun by one 20 ms poll plus the
    // box handling.
    const ULONGLONG deadline = GetTickCount64() + options.timeoutMs;
    HWND lastBox = nullptr;
    for (;;) {
        if (WaitForSingleObject(m_process, 20) == WAIT_OBJECT_0) break;
        MessageBoxSeen seen;
        BoxSearch search = {m_processId, nullptr};
        EnumWindows(FindMessageBox, reinterpret_cast<LPARAM>(&search));
        // lastBox stops the same open box from being recorded again on every poll, for example
        // while it is unanswered.
        if (search.box != nullptr && search.box != lastBox &&
            TakeMessageBox(m_processId, &seen, options.answerMessageBoxes)) {
            lastBox = search.box;
            result.messageBoxes.push_back(seen);
        }
        if (GetTickCount64() > deadline) {
            TerminateProcess(m_process, 259);
            // After termination the child is waited for, so the exit code read below is final.
            WaitForSingleObject(m_process, INFINITE);
            result.timedOut = true;
            break;
        }
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(m_process, &exitCode);
    result.exitCode = exitCode;
    return result;
}

ChildResult RunChildProgram(const std::wstring& program, const std::vector<std::wstring>& arguments,
                            const ChildOptions& options) {
    ChildProcess child;
    // A failed start returns a default result, which reports that nothing started.
    if (!child.Start(program, arguments, options)) return ChildResult();
    return child.Wait(options);
}

bool StartChildScenario(ChildProcess* child, const char* scenario,
                        const std::vector<std::wstring>& arguments, const ChildOptions& options) {
    std::vector<std::wstring> childArguments;
    std::wstring flag = kScenarioFlag;
    // Each byte of the name becomes one wide character with the same value.
    for (const char* c = scenario; *c != '\0'; ++c) flag += static_cast<wchar_t>(*c);
    childArguments.push_back(flag);
    childArguments.insert(childArguments.end(), arguments.begin(), arguments.end());
    return child->Start(ThisProgramPath(), childArguments, options);
}

ChildResult RunChildScenario(const char* scenario, const std::vector<std::wstring>& arguments,
                             const ChildOptions& options) {
    ChildProcess child;
    if (!StartChildScenario(&child, scenario, arguments, options)) return ChildResult();
    return child.Wait(options);
}

ChildScenarioRegistration::ChildScenarioRegistration(const char* name,
                                                     ChildScenarioFunction function) {
    // A second registration under the same name replaces the first.
    Scenarios()[name] = function;
}

bool RunChildScenarioFromCommandLine(int* exitCode) {
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (argv == nullptr) return false;
    const size_t flagLength = wcslen(kScenarioFlag);
    // Unless argv[1] begins with the flag, this is no scenario run and false is returned.
    if (count < 2 || wcsncmp(argv[1], kScenarioFlag, flagLength) != 0) {
        LocalFree(argv);
        return false;
    }
    std::string name;
    // Each wide character is narrowed back to one byte, reversing the widening in
    // StartChildScenario.
    for (const wchar_t* c = argv[1] + flagLength; *c != L'\0'; ++c) {
        name += static_cast<char>(*c);
    }
    std::vector<std::wstring> arguments(argv + 2, argv + count);
    // The arguments have already been copied into strings, so the array can be freed.
    LocalFree(argv);

    // An unknown name yields exit code 99. Either way the function answers true to mark this as a
    // scenario run.
    auto found = Scenarios().find(name);
    *exitCode = found == Scenarios().end() ? 99 : found->second(arguments);
    return true;
}

}  // namespace zntest
