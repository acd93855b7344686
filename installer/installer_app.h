// The installer's application object.
#pragma once

#include "installer/framework/win_app.h"

class CInstallerApp : public CWinApp {
public:
    ~CInstallerApp() override = default;

    // Runs the dialog and, when it ends with IDOK, the extraction. Returns
    // FALSE: the program then ends.
    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};
