// The installer program itself, driven through its dialog as a user would.
#include <gtest/gtest.h>

#include <vector>

#include "installer/resources/resource.h"
#include "platform/win32.h"

#include <psapi.h>

#include "tests/installer/installer_window.h"
#include "tests/installer/payload_fixture.h"
#include "tests/support/temp_dir.h"

using zntest::ChildResult;
using zntest::InstallerDialog;
using zntest::InstallerRun;
using zntest::TempDir;

namespace {

// The preview for the folder C:\SDK. Its header line is 43 characters with its newline, so the
// first directory starts at offset 43, which the tests below search for.
const wchar_t kSdkPreview[] =
    L"The following directories will be created:\n"
    L"C:\\SDK\\RIZEDUZ\\Include\\\n"
    L"C:\\SDK\\RIZEDUZ\\Lib\\\n"
    L"C:\\SDK\\RIZEDUZ\\Lib\\VC15\\\n"
    L"C:\\SDK\\RIZEDUZ\\Lib\\VC16\\\n"
    L"C:\\SDK\\RIZEDUZ\\Lib\\VC17\\\n"
    L"C:\\SDK\\RIZEDUZ\\Lib\\NET4.0\\\n"
    L"C:\\SDK\\RIZEDUZ\\Doc\\\n";

// Maps each byte to the character of the same value (0x80 to U+0080, 0xE9 to U+00E9), the way the
// agreement view must show the file.
std::wstring Latin1(const std::vector<unsigned char>& bytes) {
    std::wstring text;
    for (unsigned char byte : bytes) text += static_cast<wchar_t>(byte);
    return text;
}

}  // namespace

// A fresh dialog has no folder and an unticked box, so of these buttons only Extract is disabled.
TEST_F(InstallerDialog, StartsEmptyWithTheExtractButtonDisabled) {
    EXPECT_EQ(m_run.Text(IDC_FOLDER), L"");
    EXPECT_EQ(m_run.Text(IDC_PREVIEW), L"");
    EXPECT_EQ(m_run.Text(IDC_STATUS), L"");
    EXPECT_FALSE(m_run.IsChecked(IDC_ACCEPT_EULA));
    EXPECT_FALSE(m_run.IsEnabled(IDOK));
    EXPECT_TRUE(m_run.IsEnabled(IDCANCEL));
    EXPECT_TRUE(m_run.IsEnabled(IDC_READ_EULA_PDF));
    Cancel();
}

// The stored text is read from the payload folder, so a change to the agreement needs no change
// here.
TEST_F(InstallerDialog, ShowsTheAgreementTextWithEachByteAsTheCharacterOfItsValue) {
    std::vector<unsigned char> stored;
    ASSERT_TRUE(zntest::ReadWholeFile(zntest::PayloadFolder() + L"\\EULA.txt", &stored));
    const std::wstring shown = m_run.Text(IDC_EULA_TEXT);
    // One character per byte: no bytes are merged and no line end is rewritten.
    EXPECT_EQ(shown.size(), stored.size());

    // The file holds every byte from 0x80 to 0xFF on two lines; they must show as U+0080 to
    // U+00FF, not as characters of some code page.
    std::wstring high = L"Bytes 80-BF: ";
    for (wchar_t c = 0x80; c <= 0xBF; ++c) high += c;
    high += L"\r\nBytes C0-FF: ";
    for (wchar_t c = 0xC0; c <= 0xFF; ++c) high += c;
    EXPECT_NE(shown.find(high), std::wstring::npos);
    // Offset 0: the title starts the text, with nothing before it.
    EXPECT_EQ(shown.find(L"ZNAPI-TS END USER LICENSE AGREEMENT"), 0u);
    EXPECT_EQ(shown, Latin1(stored));
    Cancel();
}

// One dialog, one sequence of user actions; after each the extract button
// must be as the rule says: enabled exactly when the folder field is not
// empty and the agreement box is ticked.
TEST_F(InstallerDialog, ExtractButtonIsEnabledExactlyWhenAFolderIsGivenAndTheBoxTicked) {
    // Tick clicks the auto checkbox, which toggles it; Type sends characters one at a time;
    // SetText replaces the whole field.
    enum Action { Tick, Type, SetText };
    struct Step {
        Action action;
        const wchar_t* text;
        bool enabled;
        const char* what;
    };
    // Each step gives the button's expected state after it. After "D" and ":\SDK" the field holds
    // D:\SDK, six characters, so six backspaces empty it. The blanks steps show that a field of
    // spaces counts as not empty.
    const Step steps[] = {
        {Tick, nullptr, false, "ticking with an empty field"},
        {Type, L"C", true, "typing one character"},
        {SetText, L"", false, "clearing the field"},
        {Type, L"D", true, "typing again"},
        {Tick, nullptr, false, "unticking"},
        {Type, L":\\SDK", false, "typing while unticked"},
        {Tick, nullptr, true, "ticking again"},
        {Type, L"\b\b\b\b\b\b", false, "erasing every character"},
        {SetText, L"   ", true, "blanks only"},
        {SetText, L" ", true, "one blank"},
        {Tick, nullptr, false, "unticking with blanks"},
    };
    for (const Step& step : steps) {
        switch (step.action) {
            case Tick: m_run.Click(IDC_ACCEPT_EULA); break;
            case Type: m_run.TypeIntoFolder(step.text); break;
            case SetText: m_run.SetFolderText(step.text); break;
        }
        EXPECT_EQ(m_run.IsEnabled(IDOK), step.enabled) << step.what;
        // No step may write a status message.
        EXPECT_EQ(m_run.Text(IDC_STATUS), L"") << step.what;
    }
    Cancel();
}

TEST_F(InstallerDialog, PreviewFollowsTheFolderAsItIsTyped) {
    // The preview is rebuilt after each character, not only when typing ends.
    m_run.TypeIntoFolder(L"C:\\SDK");
    EXPECT_EQ(m_run.Text(IDC_PREVIEW), kSdkPreview);
    // Appending \RIZEDUZ gives C:\SDK\RIZEDUZ, and the preview stays the one for C:\SDK.
    m_run.TypeIntoFolder(L"\\RIZEDUZ");
    EXPECT_EQ(m_run.Text(IDC_PREVIEW), kSdkPreview) << "the tree's own name is not doubled";
    // Eight backspaces remove \RIZEDUZ (a backslash and seven letters), which leaves C:\SDK.
    m_run.TypeIntoFolder(L"\b\b\b\b\b\b\b\b");
    EXPECT_EQ(m_run.Text(IDC_PREVIEW), kSdkPreview);
    // One backspace and an X give C:\SDX; its Include line starts right after the 43-character
    // header.
    m_run.TypeIntoFolder(L"\bX");
    EXPECT_EQ(m_run.Text(IDC_PREVIEW).find(L"C:\\SDX\\RIZEDUZ\\Include\\\n"), 43u);
    // An empty field gives an empty preview, not a header with no directories.
    m_run.SetFolderText(L"");
    EXPECT_EQ(m_run.Text(IDC_PREVIEW), L"");
    Cancel();
}

TEST_F(InstallerDialog, EnterDoesNothingWhileTheExtractButtonIsDisabled) {
    // The folder lies inside the scratch folder, so the extraction in the second half writes
    // nothing outside it.
    const std::wstring folder = m_cwd / L"SDK";
    // In the field, Enter means the default button. (Were a push button
    // focused, Enter would press that one instead.) Another program's window
    // may take the activation, and with it the focus, at any time.
    m_run.ClickIntoFolder();
    const HWND focus = m_run.Focus();
    // Null is accepted because another program's window may have taken the focus.
    ASSERT_TRUE(focus == m_run.Control(IDC_FOLDER) || focus == nullptr);
    m_run.TypeIntoFolder(folder);
    // Posted key messages; with Extract disabled, the dialog must ignore the default-button
    // command.
    m_run.PressKey(IDC_FOLDER, VK_RETURN);
    // Sync returns false if the program ended, which Enter must not cause here.
    ASSERT_TRUE(m_run.Sync()) << "the dialog ended";
    EXPECT_TRUE(IsWindow(m_run.Dialog()));

    // Ticked, the same key extracts.
    m_run.Click(IDC_ACCEPT_EULA);
    // The field is clicked again so that Enter is pressed in it, as in the first half, and not on
    // the box.
    m_run.ClickIntoFolder();
    m_run.PressKey(IDC_FOLDER, VK_RETURN);
    const ChildResult end = m_run.WaitForEnd();
    EXPECT_EQ(end.exitCode, 0u);
    EXPECT_TRUE(end.messageBoxes.empty());
    // All payload files must be under folder, each equal to its source.
    zntest::ExpectCompleteTree(folder);
}

// One way of ending the dialog, with a name for its test.
struct EndingCase {
    const char* name;
    bool escape;   // else the Cancel button
};

class InstallerDialogEnding : public InstallerDialog,
                              public testing::WithParamInterface<EndingCase> {};

TEST_P(InstallerDialogEnding, EndsTheDialogWithoutCreatingAnything) {
    // A folder and a ticked box enable Extract, so ending the dialog here turns down an extraction
    // that was possible.
    m_run.SetFolderText(m_cwd / L"SDK");
    m_run.Click(IDC_ACCEPT_EULA);
    ASSERT_TRUE(m_run.IsEnabled(IDOK));
    m_run.ClickIntoFolder();
    if (GetParam().escape) {
        // In a dialog, Escape is handled as the IDCANCEL command.
        m_run.PressKey(IDC_FOLDER, VK_ESCAPE);
    } else {
        m_run.ClickAndGoOn(IDCANCEL);
    }
    const ChildResult end = m_run.WaitForEnd();
    EXPECT_FALSE(end.timedOut);
    EXPECT_TRUE(end.messageBoxes.empty());
    // The scratch folder stays empty: no tree and no agreement PDF.
    EXPECT_TRUE(zntest::ListFilesRecursively(m_cwd.Path()).empty());
    EXPECT_FALSE(zntest::DirectoryExists(m_cwd / L"SDK"));
}

// The name lambda makes the test names end in CancelButton and EscKey.
INSTANTIATE_TEST_SUITE_P(Ways, InstallerDialogEnding,
                         testing::Values(EndingCase{"CancelButton", false},
                                         EndingCase{"EscKey", true}),
                         [](const testing::TestParamInfo<EndingCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(InstallerDialog, ExtractsIntoTheFolderFieldAsItIsWhenTheButtonIsPressed) {
    const std::wstring first = m_cwd / L"First";
    const std::wstring chosen = m_cwd / L"Chosen";
    // The typed folder and the ticked box enable Extract first; the field is then replaced before
    // the press.
    m_run.TypeIntoFolder(first);
    m_run.Click(IDC_ACCEPT_EULA);
    m_run.SetFolderText(chosen);
    m_run.ClickAndGoOn(IDOK);
    const ChildResult end = m_run.WaitForEnd();
    EXPECT_EQ(end.exitCode, 0u);
    EXPECT_TRUE(end.messageBoxes.empty());
    zntest::ExpectCompleteTree(chosen);
    // Nothing is created under the first folder, which shows the field is read at the press and
    // not when first typed.
    EXPECT_FALSE(zntest::DirectoryExists(first));
}

TEST_F(InstallerDialog, UnknownCommandsAndHelpLeaveTheDialogAsItIs) {
    // Sent, so each command is handled before SendMessageW returns.
    SendMessageW(m_run.Dialog(), WM_COMMAND, 0xE146, 0);   // help
    SendMessageW(m_run.Dialog(), WM_COMMAND, 0x7777, 0);
    // Sync also waits for any messages the commands posted.
    ASSERT_TRUE(m_run.Sync());
    EXPECT_TRUE(IsWindowVisible(m_run.Dialog()));
    Cancel();
}

// The picker opens at the shell's default folder (the field is empty) and
// OK picks that folder.
TEST_F(InstallerDialog, BrowseButtonPutsThePickedFolderIntoTheField) {
    m_run.Click(IDC_ACCEPT_EULA);
    m_run.ClickBrowseButton();
    // An empty caption with the installer dialog excluded matches any other dialog of the program,
    // here the folder picker, within 10 seconds.
    HWND picker = zntest::FindProcessDialog(m_run.Process().ProcessId(), L"", m_run.Dialog(), 10000);
    ASSERT_NE(picker, nullptr) << "no folder picker";
    // While the picker shows, the installer dialog is disabled.
    EXPECT_FALSE(IsWindowEnabled(m_run.Dialog())) << "the picker is modal";
    // IDOK picks the folder the picker opened at; Sync then waits until the picker has closed and
    // the field holds the pick.
    PostMessageW(picker, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(m_run.Sync());

    const std::wstring picked = m_run.Text(IDC_FOLDER);
    EXPECT_TRUE(zntest::DirectoryExists(picked)) << zntest::Narrow(picked);
    // The picked text counts as any change does.
    EXPECT_EQ(m_run.Text(IDC_PREVIEW).find(picked + L"\\RIZEDUZ\\Include\\\n"), 43u);
    // The box was ticked at the start, so a non-empty pick enables Extract.
    EXPECT_TRUE(m_run.IsEnabled(IDOK));

    // Cancelling the picker leaves the field as it is.
    m_run.SetFolderText(L"C:\\SDK");
    m_run.ClickBrowseButton();
    picker = zntest::FindProcessDialog(m_run.Process().ProcessId(), L"", m_run.Dialog(), 10000);
    ASSERT_NE(picker, nullptr) << "no folder picker";
    // Cancelling the picker must change neither the field nor its preview.
    PostMessageW(picker, WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(m_run.Sync());
    EXPECT_EQ(m_run.Text(IDC_FOLDER), L"C:\\SDK");
    EXPECT_EQ(m_run.Text(IDC_PREVIEW), kSdkPreview);
    Cancel();
}

TEST_F(InstallerDialog, RunsWithCommonControlsVersion6) {
    // Opens the installer's process to read its list of modules.
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE,
                                 m_run.Process().ProcessId());
    ASSERT_NE(process, nullptr);
    // Room for 512 module handles; bytes tells how many of them were filled.
    HMODULE modules[512];
    DWORD bytes = 0;
    ASSERT_TRUE(EnumProcessModules(process, modules, sizeof(modules), &bytes));
    std::wstring comctl32;
    for (DWORD i = 0; i < bytes / sizeof(HMODULE); ++i) {
        wchar_t path[MAX_PATH];
        // Modules whose path cannot be read are skipped.
        if (GetModuleFileNameExW(process, modules[i], path, MAX_PATH) == 0) continue;
        std::wstring lower = path;
        for (wchar_t& c : lower) c = towlower(c);
        // 12 is the length of comctl32.dll. The path is lower-cased first so case does not matter,
        // and the last match wins.
        if (lower.size() >= 12 && lower.compare(lower.size() - 12, 12, L"comctl32.dll") == 0) {
            comctl32 = lower;
        }
    }
    CloseHandle(process);
    // Version 6 of the common controls is recognised by its side-by-side folder name, which holds
    // version 6.0.
    EXPECT_NE(comctl32.find(L"common-controls_6595b64144ccf1df_6.0."), std::wstring::npos)
        << zntest::Narrow(comctl32);
    Cancel();
}

// Each row gives a control id, its window class, its expected text (null skips that check) and the
// styles that must be set.
TEST_F(InstallerDialog, ShowsEveryControlOfItsTemplate) {
    struct Control {
        int id;
        const wchar_t* className;
        const wchar_t* text;
        // Styles that must be set, WS_CHILD and WS_VISIBLE besides. (Edit
        // controls replace WS_BORDER with a border of their own.)
        LONG styles;
    };
    // -1 is the id of the unnamed description text; the folder field is of class MfcEditBrowse.
    const Control controls[] = {
        {IDOK, L"Button", L"Extract ZNAPI-TS", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_DISABLED},
        {IDCANCEL, L"Button", L"Cancel", WS_TABSTOP},
        {IDC_EXTRACT_TO_LABEL, L"Static", L"Extract to:", WS_GROUP},
        {IDC_FOLDER, L"MfcEditBrowse", L"", WS_TABSTOP | ES_AUTOHSCROLL},
        {IDC_READ_EULA_PDF, L"Button", L"Read EULA as PDF file", WS_TABSTOP},
        {IDC_ACCEPT_EULA, L"Button", L"I've read and accepted the EULA.",
         BS_AUTOCHECKBOX | WS_TABSTOP},
        {IDC_STATUS, L"Static", L"", WS_GROUP},
        {IDC_EULA_TEXT, L"Edit", nullptr,
         ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP},
        {-1, L"Static",
         L"ZNAPI-TS is a C++ library for retrieving information about services, PIDs and tables "
         L"from a Transport Stream. Analysis functions include bitrate measurement, full PCR "
         L"analysis, getting video resolution and much more.",
         WS_GROUP},
        {IDC_PREVIEW, L"Static", L"", WS_GROUP},
    };
    for (const Control& control : controls) {
        HWND window = m_run.Control(control.id);
        ASSERT_NE(window, nullptr) << control.id;
        wchar_t className[64];
        GetClassNameW(window, className, 64);
        EXPECT_STREQ(className, control.className) << control.id;
        if (control.text != nullptr) {
            EXPECT_EQ(m_run.Text(control.id), control.text) << control.id;
        }
        // Only the listed bits are checked; other styles may be set as well.
        const LONG styles = control.styles | WS_CHILD | WS_VISIBLE;
        EXPECT_EQ(GetWindowLongW(window, GWL_STYLE) & styles, styles) << control.id;
    }

    wchar_t caption[64];
    GetWindowTextW(m_run.Dialog(), caption, 64);
    EXPECT_STREQ(caption, L"ZNAPI-TS Installer");
    const LONG style = GetWindowLongW(m_run.Dialog(), GWL_STYLE);
    // A resizable popup window with a caption.
    EXPECT_EQ(style & (WS_CAPTION | WS_THICKFRAME | WS_POPUP),
              static_cast<LONG>(WS_CAPTION | WS_THICKFRAME | WS_POPUP));
    EXPECT_EQ(style & WS_SYSMENU, 0) << "no system menu, so no close box";
    // WS_EX_APPWINDOW gives the dialog a taskbar button of its own.
    EXPECT_NE(GetWindowLongW(m_run.Dialog(), GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);
    Cancel();
}

// The agreement text is loaded while the dialog is being set up: its absence
// is reported before the dialog shows, and the program ends at once.
TEST(InstallerWithoutAgreement, ReportsTheMissingTextAndEndsWithExitCodeOne) {
    // A scratch folder, so the program writes nothing anywhere else.
    TempDir cwd;
    zntest::ChildOptions options;
    options.currentDirectory = cwd.Path();
    const ChildResult end = zntest::RunChildProgram(
        zntest::HostPathToWindows(ZN_TEST_INSTALLER_WITHOUT_AGREEMENT), {}, options);
    EXPECT_FALSE(end.timedOut);
    // RunChildProgram collects the message boxes the child shows, and the program must end after
    // the first one.
    EXPECT_EQ(end.exitCode, 1u);
    ASSERT_EQ(end.messageBoxes.size(), 1u);
    EXPECT_EQ(end.messageBoxes[0].text, L"Failed to find resource #143");
    EXPECT_EQ(end.messageBoxes[0].caption, L"installer_without_agreement");
}
