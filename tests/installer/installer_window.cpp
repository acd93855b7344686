/*
 * Runs the installer as a child process and drives its dialog from outside through window
 * messages. The constructor starts the program and finds the dialog by enumerating top-level
 * windows with MatchDialog; every control is then reached through GetDlgItem on that dialog.
 * Helpers built on SendMessageW return only after the program has handled the message, while
 * ClickAndGoOn, PressKey and ClickBrowseButton post and return at once, for actions that end the
 * program or open a modal window. Sync posts a marker behind pending messages and polls until it
 * can read it back, and WaitForEnd or Cancel end the run.
 */
#include "tests/installer/installer_window.h"

#include <vector>

#include "installer/resources/resource.h"
#include "tests/support/temp_dir.h"

namespace zntest {
namespace {

const wchar_t kDialogCaption[] = L"ZNAPI-TS Installer";

// State for one EnumWindows pass: the wanted process, the caption and the excluded window, plus
// the match, which is null if there is none.
struct DialogSearch {
    DWORD processId;
    const std::wstring* caption;
    HWND except;
    HWND found;
};

// Returns TRUE to keep enumerating and FALSE once it has stored a match, which stops EnumWindows.
BOOL CALLBACK MatchDialog(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<DialogSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || window == search->except || !IsWindowVisible(window)) {
        return TRUE;
    }
    wchar_t className[64];
    GetClassNameW(window, className, 64);
    // #32770 is the window class of dialog boxes.
    if (std::wstring(className) != L"#32770") return TRUE;
    // An empty caption matches any dialog.
    if (!search->caption->empty()) {
        wchar_t caption[256];
        GetWindowTextW(window, caption, 256);
        if (*search->caption != caption) return TRUE;
    }
    search->found = window;
    return FALSE;
}

std::wstring WindowTextOf(HWND window) {
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    // One extra element for the terminator that WM_GETTEXT writes; for an empty control the buffer
    // is a single zero.
    std::vector<wchar_t> text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied = SendMessageW(window, WM_GETTEXT, text.size(),
                                        reinterpret_cast<LPARAM>(text.data()));
    // Only the copied count is kept, so a zero or negative result gives an empty string.
    return std::wstring(text.data(), copied > 0 ? static_cast<size_t>(copied) : 0);
}

}  // namespace

std::wstring InstallerProgram() { return HostPathToWindows(ZN_TEST_INSTALLER); }

HWND FindProcessDialog(unsigned long processId, const std::wstring& caption, HWND except,
                       unsigned timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    // A do-while, so one search is made even when the timeout is zero.
    do {
        DialogSearch search = {processId, &caption, except, nullptr};
        EnumWindows(MatchDialog, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr) return search.found;
        Sleep(20);
    } while (GetTickCount64() < deadline);
    return nullptr;
}

InstallerRun::InstallerRun(const std::wstring& currentDirectory, const std::wstring& program) {
    ChildOptions options;
    options.currentDirectory = currentDirectory;
    // If the start fails, m_dialog stays null, and the fixture's SetUp reports that.
    if (!m_process.Start(program, {}, options)) return;
    m_dialog = FindProcessDialog(m_process.ProcessId(), kDialogCaption, nullptr, 30000);
}

std::wstring InstallerRun::Text(int id) const { return WindowTextOf(Control(id)); }

bool InstallerRun::IsChecked(int id) const {
    return SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void InstallerRun::SetFolderText(const std::wstring& text) const {
    SendMessageW(Control(IDC_FOLDER), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void InstallerRun::TypeIntoFolder(const std::wstring& text) const {
    // lParam 1 is a repeat count of one; L'\b' is backspace, which the edit control handles as
    // erasing.
    for (wchar_t c : text) SendMessageW(Control(IDC_FOLDER), WM_CHAR, c, 1);
}

void InstallerRun::ClickIntoFolder() const {
    HWND field = Control(IDC_FOLDER);
    // Point (2, 2) in client coordinates, just inside the field's left edge.
    SendMessageW(field, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageW(field, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

void InstallerRun::Click(int id) const { SendMessageW(Control(id), BM_CLICK, 0, 0); }

void InstallerRun::ClickAndGoOn(int id) const { PostMessageW(Control(id), BM_CLICK, 0, 0); }

void InstallerRun::PressKey(int id, UINT virtualKey) const {
    HWND target = Control(id);
    const UINT scanCode = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    // The scan code goes in bits 16 to 23. On key up, bits 30 and 31 mark the key as previously
    // down and now being released.
    PostMessageW(target, WM_KEYDOWN, virtualKey, 1 | (scanCode << 16));
    PostMessageW(target, WM_KEYUP, virtualKey, 1 | (scanCode << 16) | 0xC0000000u);
}

void InstallerRun::ClickBrowseButton() const {
    // The button fills the right end of the field, inside its border.
    HWND field = Control(IDC_FOLDER);
    RECT window;
    GetWindowRect(field, &window);
    // 6 pixels in from the right edge, at half height.
    const POINT screen = {window.right - 6, (window.top + window.bottom) / 2};
    POINT client = screen;
    ScreenToClient(field, &client);
    // WM_NCLBUTTONDOWN takes screen coordinates and WM_LBUTTONUP takes client ones, so both points
    // are needed.
    PostMessageW(field, WM_NCLBUTTONDOWN, HTBORDER, MAKELPARAM(screen.x, screen.y));
    PostMessageW(field, WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
}

HWND InstallerRun::Focus() const {
    GUITHREADINFO info = {};
    info.cbSize = sizeof(info);
    if (!GetGUIThreadInfo(m_process.ThreadId(), &info)) return nullptr;
    return info.hwndFocus;
}

bool InstallerRun::Sync() {
    // A marker posted behind everything else: the agreement view's length
    // limit, which changes nothing a test looks at (the view is read-only).
    HWND view = Control(IDC_EULA_TEXT);
    // Each call's marker is new, so a value left by an earlier Sync never matches.
    const WPARAM marker = 0x40000000u + (++m_syncCount);
    PostMessageW(view, EM_SETLIMITTEXT, marker, 0);
    // Up to 500 polls 10 ms apart, about five seconds; returns false if the program ends or the
    // marker is never read back.
    for (int i = 0; i < 500; ++i) {
        if (static_cast<WPARAM>(SendMessageW(view, EM_GETLIMITTEXT, 0, 0)) == marker) return true;
        if (m_process.HasEnded()) return false;
        Sleep(10);
    }
    return false;
}

ChildResult InstallerRun::WaitForEnd(unsigned timeoutMs) {
    ChildOptions options;
    options.timeoutMs = timeoutMs;
    return m_process.Wait(options);
}

void InstallerDialog::Cancel() {
    m_run.ClickAndGoOn(IDCANCEL);
    const ChildResult end = m_run.WaitForEnd();
    EXPECT_FALSE(end.timedOut);
    EXPECT_TRUE(end.messageBoxes.empty());
}

}  // namespace zntest
