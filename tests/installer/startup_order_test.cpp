// The order in which the installer program builds its static objects before
// WinMain and destroys them at exit, after a normal end and after a reported
// failure: watched in a build of the program that writes each step down as
// it happens (startup_observer.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "installer/resources/resource.h"
#include "platform/win32.h"
#include "tests/installer/installer_window.h"
#include "tests/support/temp_dir.h"

namespace {

// Start-up, in order: the device library's objects, then the program's.
const char* const kStaticObjects[] = {
    "platform facade",
    "global event watcher",
    "ancillary-data buffers",
    "property defaults",
    "ancillary-data identifier tables",
    "register-block maps",
    "media utility",
    "fraction constants",
    "frame-transform variant objects",
    "frame-transform variant choice",
    "pixel-conversion registry",
    "kernel choice",
    "application object",
    "folder string",
};

const char kRegistered[] = "registered at exit";
const char kFontBuilt[] = "built agreement font";

// The steps the program must go through: the static set-up without a thread
// or a window, the dialog with its font, then exit in the exact reverse, the
// font first.
std::vector<std::string> ExpectedSteps() {
    std::vector<std::string> steps;
    for (const char* object : kStaticObjects) steps.push_back(std::string("built ") + object);
    steps.push_back("threads started 0");
    steps.push_back("windows open 0");
    steps.push_back(kFontBuilt);
    steps.push_back("destroyed agreement font");
    for (auto object = std::rbegin(kStaticObjects); object != std::rend(kStaticObjects); ++object) {
        steps.push_back(std::string("destroyed ") + *object);
    }
    return steps;
}

std::vector<std::string> Lines(const std::vector<unsigned char>& bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (unsigned char c : bytes) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    return lines;
}

class StartupOrder : public testing::Test {
protected:
    // Starts the traced program in the scratch folder.
    zntest::InstallerRun& Start() {
        SetEnvironmentVariableW(L"ZN_STARTUP_TRACE", m_tracePath.c_str());
        m_run = std::make_unique<zntest::InstallerRun>(
            m_cwd.Path(), zntest::HostPathToWindows(ZN_TEST_STARTUP_TRACE_PROGRAM));
        SetEnvironmentVariableW(L"ZN_STARTUP_TRACE", nullptr);
        return *m_run;
    }

    std::vector<std::string> Trace() const {
        std::vector<unsigned char> bytes;
        EXPECT_TRUE(zntest::ReadWholeFile(m_tracePath, &bytes)) << "no trace was written";
        return Lines(bytes);
    }

    // The trace's steps must be the expected ones, and once the agreement
    // font is registered to be destroyed at exit, nothing may follow it.
    void ExpectOrder() const {
        const std::vector<std::string> trace = Trace();
        std::vector<std::string> steps;
        for (const std::string& line : trace) {
            if (line != kRegistered) steps.push_back(line);
        }
        EXPECT_EQ(steps, ExpectedSteps());

        auto font = std::find(trace.begin(), trace.end(), kFontBuilt);
        ASSERT_NE(font, trace.end());
        // The font's own step registers right after it.
        EXPECT_EQ(std::count(font, trace.end(), kRegistered), 1)
            << "something was registered to run at exit after the agreement font";
    }

    zntest::TempDir m_cwd;
    std::wstring m_tracePath = m_cwd / L"startup-trace.txt";
    std::unique_ptr<zntest::InstallerRun> m_run;
};

TEST_F(StartupOrder, ExitRunsTheStartUpBackwardsAfterTheUserTypedAndCancelled) {
    zntest::InstallerRun& run = Start();
    ASSERT_NE(run.Dialog(), nullptr) << "the dialog did not show";
    // Typing previews the folder, the first time normalising it.
    run.TypeIntoFolder(m_cwd / L"Kit\\RIZEDUZ");
    ASSERT_TRUE(run.Sync());
    run.ClickAndGoOn(IDCANCEL);
    const zntest::ChildResult end = run.WaitForEnd();
    EXPECT_FALSE(end.timedOut);
    EXPECT_EQ(end.exitCode, 0u);
    EXPECT_TRUE(end.messageBoxes.empty());
    ExpectOrder();
}

TEST_F(StartupOrder, ExitRunsTheStartUpBackwardsAfterAReportedFailure) {
    // The folder lies under a file, so that no directory can be made.
    ASSERT_TRUE(zntest::WriteWholeFileForTest(m_cwd / L"blocker", {'x'}));
    zntest::InstallerRun& run = Start();
    ASSERT_NE(run.Dialog(), nullptr) << "the dialog did not show";
    run.TypeIntoFolder(m_cwd / L"blocker\\Kit");
    run.Click(IDC_ACCEPT_EULA);
    run.ClickAndGoOn(IDOK);
    const zntest::ChildResult end = run.WaitForEnd();
    EXPECT_FALSE(end.timedOut);
    EXPECT_EQ(end.exitCode, 1u);
    EXPECT_EQ(end.messageBoxes.size(), 1u);
    ExpectOrder();
}

}  // namespace
