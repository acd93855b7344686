#include "installer/installer_app.h"

#include <commctrl.h>

#include <memory>

#include "installer/extract_folder.h"
#include "installer/extraction.h"
#include "installer/framework/shell_manager.h"
#include "installer/installer_dlg.h"
#include "platform/startup_step.h"

BEGIN_MESSAGE_MAP(CInstallerApp, CWinApp)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

BOOL CInstallerApp::InitInstance() {
    INITCOMMONCONTROLSEX controls = {};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_WIN95_CLASSES;
    InitCommonControlsEx(&controls);

    CWinApp::InitInstance();

    // The folder field's browse button needs it.
    auto shellManager = std::make_unique<CShellManager>();

    {
        CInstallerDlg dialog;
        m_pMainWnd = &dialog;
        // The extraction runs after the dialog window is gone, so nothing is
        // shown while the files are written.
        if (dialog.DoModal() == IDOK) ExtractPayload();
        m_pMainWnd = nullptr;
    }
    shellManager.reset();
    return FALSE;
}

// The application object, then the folder the dialog chooses: the program's
// build links the folder's definition before this file so that the static
// initialisers build them in this order, after every object with a rank
// (platform/startup_ranks.h).
CInstallerApp theApp;
const Znapi::StartupStep theAppBuilt("application object");
