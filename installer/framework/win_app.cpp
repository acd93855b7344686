#include "installer/framework/win_app.h"

#include "installer/framework/program_title.h"

namespace {

CWinApp* g_app = nullptr;

}  // namespace

CWinApp::CWinApp() : m_title(ProgramTitle()) {
    g_app = this;
}

// Runs among the static destructors at exit, possibly while a dialog still
// exists on a stack that will never unwind: touches no window.
CWinApp::~CWinApp() {
    if (g_app == this) g_app = nullptr;
}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

BOOL CWinApp::InitInstance() { return TRUE; }

void CWinApp::OnHelp() {}

CWinApp* AfxGetApp() { return g_app; }
