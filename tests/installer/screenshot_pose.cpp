// Poses the running installer's dialog for the README's picture
// (scripts/screenshot.sh): run as this test program's child scenario
//   --zn-child=pose_for_screenshot <folder> <rectangle file>
// it types <folder> into the dialog, ticks the agreement box and writes the
// dialog's screen rectangle ("left top width height") into <rectangle file>.
#include <cstdio>
#include <string>
#include <vector>

#include "installer/resources/resource.h"
#include "platform/win32.h"
#include "tests/support/child_process.h"

ZN_CHILD_SCENARIO(pose_for_screenshot) {
    if (arguments.size() != 2) return 2;
    HWND dialog = nullptr;
    for (int i = 0; i < 3000 && dialog == nullptr; ++i) {
        dialog = FindWindowW(L"#32770", L"ZNAPI-TS Installer");
        if (dialog != nullptr && !IsWindowVisible(dialog)) dialog = nullptr;
        if (dialog == nullptr) Sleep(10);
    }
    if (dialog == nullptr) return 3;

    SendMessageW(GetDlgItem(dialog, IDC_FOLDER), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(arguments[0].c_str()));
    SendMessageW(GetDlgItem(dialog, IDC_ACCEPT_EULA), BM_CLICK, 0, 0);
    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);

    RECT rect;
    GetWindowRect(dialog, &rect);
    FILE* out = _wfopen(arguments[1].c_str(), L"w");
    if (out == nullptr) return 4;
    std::fprintf(out, "%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top);
    return std::fclose(out) == 0 ? 0 : 4;
}
