// The installer's dialog run inside this test program, where its window hands
// out the font and icon handles it holds: Wine passes no handle results of
// WM_GETFONT or WM_GETICON to another process.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "installer/installer_dlg.h"
#include "installer/resources/resource.h"
#include "platform/win32.h"

namespace {

// What the reader thread saw; shown stays false when no dialog of this process appeared within the
// wait, and the other fields then stay empty.
struct DialogHandles {
    bool shown = false;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
    bool fontRead = false;
    LOGFONTW agreementFont = {};
};

// Waits for this process's installer dialog, reads its handles and cancels it.
DialogHandles ReadHandlesAndCancel() {
    DialogHandles seen;
    HWND dialog = nullptr;
    // Polls every 10 ms for up to 30 seconds while DoModal, on the test thread, creates the
    // dialog.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (dialog == nullptr && std::chrono::steady_clock::now() < deadline) {
        dialog = FindWindowW(MAKEINTATOM(32770), L"ZNAPI-TS Installer");
        DWORD process = 0;
        if (dialog != nullptr) GetWindowThreadProcessId(dialog, &process);
        // A window with this caption in another process, such as another test's installer, is
        // dropped and the search goes on.
        if (process != GetCurrentProcessId()) {
            dialog = nullptr;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    if (dialog == nullptr) return seen;
    seen.shown = true;
    seen.bigIcon = reinterpret_cast<HICON>(SendMessageW(dialog, WM_GETICON, ICON_BIG, 0));
    seen.smallIcon = reinterpret_cast<HICON>(SendMessageW(dialog, WM_GETICON, ICON_SMALL, 0));
    const HFONT font = reinterpret_cast<HFONT>(
        SendMessageW(GetDlgItem(dialog, IDC_EULA_TEXT), WM_GETFONT, 0, 0));
    seen.fontRead = font != nullptr && GetObjectW(font, sizeof seen.agreementFont, &seen.agreementFont) != 0;
    // Posted, not sent, so the reader thread does not wait on the dialog it is ending; DoModal
    // then returns IDCANCEL.
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    return seen;
}

}  // namespace

TEST(InstallerDialogHandles, AgreementInEightPointCourierNewAndTheIconInBothSizes) {
    DialogHandles seen;
    // The reader needs a thread of its own because DoModal blocks this one until the dialog ends.
    std::thread reader([&seen] { seen = ReadHandlesAndCancel(); });
    CInstallerDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    reader.join();
    ASSERT_TRUE(seen.shown);

    // LoadIcon hands out shared icons, so loading the same resource again gives the handle the
    // dialog set.
    const HICON programIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME));
    ASSERT_NE(programIcon, nullptr);
    EXPECT_EQ(seen.bigIcon, programIcon);
    EXPECT_EQ(seen.smallIcon, programIcon);

    ASSERT_TRUE(seen.fontRead) << "the view has no font of its own";
    EXPECT_STREQ(seen.agreementFont.lfFaceName, L"Courier new");
    HDC screen = GetDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // A point is 1/72 inch, so the height is -(8 × pixelsPerInch / 72), rounded; at 96 pixels per
    // inch MulDiv(80, 96, 720) is 10.67, rounded to 11, so lfHeight must be -11.
    EXPECT_EQ(seen.agreementFont.lfHeight, -MulDiv(80, pixelsPerInch, 720)) << "8 points";
}
