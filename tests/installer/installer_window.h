// The installer program run as a child process, and its dialog driven from
// outside as a user would: through window messages to its controls.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/win32.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace zntest {

// The path of the installer program under test, as Wine sees it.
std::wstring InstallerProgram();

class InstallerRun {
public:
    // Starts the program in `currentDirectory` (empty: the test's) and waits
    // for its dialog to show.
    explicit InstallerRun(const std::wstring& currentDirectory = L"",
                          const std::wstring& program = InstallerProgram());

    HWND Dialog() const { return m_dialog; }   // null if it did not show
    HWND Control(int id) const { return GetDlgItem(m_dialog, id); }
    ChildProcess& Process() { return m_process; }

    // The window text of a control, read through WM_GETTEXT.
    std::wstring Text(int id) const;
    bool IsEnabled(int id) const { return IsWindowEnabled(Control(id)) != FALSE; }
    bool IsChecked(int id) const;

    // Replaces the folder field's text at once, as a paste would.
    void SetFolderText(const std::wstring& text) const;
    // Types into the folder field one character at a time (L'\b' erases one).
    void TypeIntoFolder(const std::wstring& text) const;
    // Clicks into the folder field, which takes the focus.
    void ClickIntoFolder() const;
    // Clicks the button; returns once the click is handled.
    void Click(int id) const;
    // Clicks the button and returns at once: for clicks that end the program
    // or show a message box.
    void ClickAndGoOn(int id) const;
    // Presses and releases a key in a control of the dialog.
    void PressKey(int id, UINT virtualKey) const;
    // Clicks the browse button at the right end of the folder field.
    void ClickBrowseButton() const;

    // The focused window of the program's dialog thread.
    HWND Focus() const;

    // Returns once the program has handled every message posted to it before.
    bool Sync();

    // Waits for the program to end, answering its message boxes.
    ChildResult WaitForEnd(unsigned timeoutMs = 60000);

private:
    ChildProcess m_process;
    HWND m_dialog = nullptr;
    unsigned m_syncCount = 0;
};

// The top-level visible dialog window of process `processId` whose caption is
// `caption`, or, with an empty caption, any such dialog but `except`.
HWND FindProcessDialog(unsigned long processId, const std::wstring& caption, HWND except,
                       unsigned timeoutMs);

// Each test runs the program in a scratch folder of its own, so that nothing
// it writes (the agreement PDF) lands anywhere else.
class InstallerDialog : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(m_run.Dialog(), nullptr) << "the dialog did not show"; }

    // Ends the program with Cancel and checks that it ends quietly.
    void Cancel();

    TempDir m_cwd;
    InstallerRun m_run{m_cwd.Path()};
};

}  // namespace zntest
