// Running a program, or this test program itself, as a child process, and
// watching the message boxes it shows.
#pragma once

#include <string>
#include <vector>

namespace zntest {

struct MessageBoxSeen {
    std::wstring caption;
    std::wstring text;
};

struct ChildOptions {
    std::wstring currentDirectory;      // empty: the parent's
    unsigned timeoutMs = 60000;
    bool answerMessageBoxes = true;     // press OK on each box the child shows
    // No console and no standard input or output, as Wine starts its own
    // helper processes (standard error is the parent's all the same).
    bool detached = false;
};

struct ChildResult {
    bool started = false;
    bool timedOut = false;              // the child was killed
    unsigned long exitCode = 0;
    std::vector<MessageBoxSeen> messageBoxes;
};

// A child process that runs while the caller does something else, such as
// driving its windows. A child still running when the object goes is killed.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts `program` with `arguments` (each quoted as needed).
    bool Start(const std::wstring& program, const std::vector<std::wstring>& arguments,
               const ChildOptions& options = ChildOptions());
    // Waits for the child to end (at most options.timeoutMs from now), reading
    // and answering its message boxes meanwhile.
    ChildResult Wait(const ChildOptions& options = ChildOptions());
    bool HasEnded() const;
    // Lets the child run on when this object goes; it is no longer waited for.
    void LeaveRunning();

    unsigned long ProcessId() const { return m_processId; }
    unsigned long ThreadId() const { return m_threadId; }   // the child's first thread

private:
    void* m_process = nullptr;
    unsigned long m_processId = 0;
    unsigned long m_threadId = 0;
};

// Runs `program` with `arguments` (each quoted as needed) and waits for it.
// While it runs, every message box of the child is read and answered.
ChildResult RunChildProgram(const std::wstring& program, const std::vector<std::wstring>& arguments,
                            const ChildOptions& options = ChildOptions());

// Starts this test program as a child that executes the named scenario
// (see ZN_CHILD_SCENARIO) with `arguments`, and returns at once.
bool StartChildScenario(ChildProcess* child, const char* scenario,
                        const std::vector<std::wstring>& arguments,
                        const ChildOptions& options = ChildOptions());

// Runs this test program as a child that executes the named scenario
// (see ZN_CHILD_SCENARIO) with `arguments`.
ChildResult RunChildScenario(const char* scenario, const std::vector<std::wstring>& arguments,
                             const ChildOptions& options = ChildOptions());

std::wstring ThisProgramPath();

// A child scenario: runs in a separate process, receives the arguments given
// to RunChildScenario, and returns the process exit code.
using ChildScenarioFunction = int (*)(const std::vector<std::wstring>& arguments);

struct ChildScenarioRegistration {
    ChildScenarioRegistration(const char* name, ChildScenarioFunction function);
};

// Runs the scenario named on the command line, if any: returns true and sets
// *exitCode when this process is a child.
bool RunChildScenarioFromCommandLine(int* exitCode);

}  // namespace zntest

#define ZN_CHILD_SCENARIO(name)                                                   \
    static int ZnChildScenario_##name(const std::vector<std::wstring>& arguments); \
    static ::zntest::ChildScenarioRegistration ZnChildScenarioRegistration_##name( \
        #name, &ZnChildScenario_##name);                                          \
    static int ZnChildScenario_##name(const std::vector<std::wstring>& arguments)
