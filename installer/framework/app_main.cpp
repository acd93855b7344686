// The program's entry point: runs the application object's InitInstance on
// this, the program's one UI thread.
#include <objbase.h>

#include "installer/framework/win_app.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return 1;
    // The folder picker and opening files through the shell need COM here.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    app->InitInstance();
    if (SUCCEEDED(com)) CoUninitialize();
    return 0;
}
