// A test program that leaves a process of its own behind when it ends, as
// Wine's desktop process stays behind a program that used the desktop. The
// process left behind waits until it is told to go, or gives up after two
// minutes and says so. File names are relative to the current folder, which
// the child shares.
#include <fstream>
#include <string>

#include "platform/win32.h"
#include "tests/support/child_process.h"

namespace {

constexpr int kPollMs = 50;
constexpr int kGiveUpMs = 120000;

bool Exists(const std::wstring& name) {
    return GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void Create(const std::wstring& name) { std::ofstream(name.c_str()).put('\n'); }

}  // namespace

// Arguments: the file that tells it to go, the file it leaves when it gave
// up, the file it leaves when it went as told.
ZN_CHILD_SCENARIO(outlive_the_parent) {
    if (arguments.size() != 3) return 90;
    for (int waited = 0; waited < kGiveUpMs; waited += kPollMs) {
        if (Exists(arguments[0])) {
            Create(arguments[2]);
            return 0;
        }
        Sleep(kPollMs);
    }
    Create(arguments[1]);
    return 1;
}

// Starts outlive_the_parent with the same arguments, the way Wine starts its
// desktop process, and ends at once.
ZN_CHILD_SCENARIO(leave_a_process_behind) {
    zntest::ChildProcess child;
    zntest::ChildOptions options;
    options.detached = true;
    if (!zntest::StartChildScenario(&child, "outlive_the_parent", arguments, options)) return 2;
    child.LeaveRunning();
    return 0;
}
