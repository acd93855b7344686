#include "installer/installer_dlg.h"

#include <shlobj.h>

#include "installer/agreement_text.h"
#include "installer/eula_pdf.h"
#include "installer/extract_folder.h"
#include "installer/folder_preview.h"
#include "installer/framework/font.h"
#include "installer/framework/paint_dc.h"
#include "installer/minimised_icon.h"
#include "installer/resource_loader.h"
#include "installer/resources/resource.h"
#include "platform/startup_step.h"

CInstallerDlg::CInstallerDlg()
    : CDialogEx(IDD_INSTALLER_DIALOG, nullptr),
      m_hIcon(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAINFRAME))) {}

BEGIN_MESSAGE_MAP(CInstallerDlg, CDialogEx)
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_EN_CHANGE(IDC_FOLDER, &CInstallerDlg::OnFolderChange)
    ON_BN_CLICKED(IDOK, &CInstallerDlg::OnExtractClicked)
    ON_BN_CLICKED(IDC_READ_EULA_PDF, &CInstallerDlg::OnReadEulaPdfClicked)
    ON_BN_CLICKED(IDC_ACCEPT_EULA, &CInstallerDlg::UpdateExtractButton)
END_MESSAGE_MAP()

void CInstallerDlg::DoDataExchange(CDataExchange* exchange) {
    CDialogEx::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_FOLDER, m_folderEdit);
    DDX_Control(exchange, IDC_STATUS, m_statusText);
    DDX_Control(exchange, IDOK, m_extractButton);
    DDX_Control(exchange, IDC_ACCEPT_EULA, m_acceptCheck);
    DDX_Control(exchange, IDC_EULA_TEXT, m_eulaView);
    DDX_Control(exchange, IDC_PREVIEW, m_previewText);
}

BOOL CInstallerDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    m_folderEdit.EnableFolderBrowseButton(nullptr, BIF_RETURNONLYFSDIRS);
    ShowAgreementText();
    SetAgreementFont();
    return TRUE;
}

void CInstallerDlg::ShowAgreementText() {
    // A missing agreement is reported, and the program ends, here.
    const ResourceBytes agreement = LoadFileResource(IDR_EULA_TEXT, false);
    const std::wstring text = WidenAgreementText(agreement.data.get(), agreement.size);
    m_eulaView.SetWindowText(text.c_str());
}

void CInstallerDlg::SetAgreementFont() {
    // Built on the first call and destroyed at exit, after the dialog: the
    // view uses it for as long as it exists. It is created once; a later
    // dialog uses the same font.
    static CFont agreementFont;
    static const Znapi::StartupStep agreementFontBuilt("agreement font");
    if (agreementFont.GetSafeHandle() == nullptr) agreementFont.CreatePointFont(80, L"Courier new");
    // Without it the view keeps the dialog's font.
    if (agreementFont.GetSafeHandle() != nullptr) {
        m_eulaView.SetFont(agreementFont.GetSafeHandle(), TRUE);
    }
}

void CInstallerDlg::OnPaint() {
    if (!IsIconic()) {
        CDialogEx::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    RECT client;
    GetClientRect(&client);
    const IconOrigin origin =
        CentredIconOrigin(client.right - client.left, client.bottom - client.top,
                          GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    dc.DrawIcon(origin.x, origin.y, m_hIcon);
}

HCURSOR CInstallerDlg::OnQueryDragIcon() { return m_hIcon; }

void CInstallerDlg::UpdateExtractButton() {
    m_extractButton.EnableWindow(FALSE);
    // The control's own text: this also runs for clicks on the box, when the
    // stored folder may not have been written yet.
    const std::wstring folder = m_folderEdit.GetWindowText();
    m_statusText.SetWindowText(L"");
    if (!folder.empty() && m_acceptCheck.GetCheck() != 0) {
        m_extractButton.EnableWindow(TRUE);
    }
}

void CInstallerDlg::OnFolderChange() {
    UpdateExtractButton();
    g_extractFolder = m_folderEdit.GetWindowText();
    m_previewText.SetWindowText(BuildDirectoryPreview().c_str());
}

void CInstallerDlg::OnExtractClicked() {
    g_extractFolder = m_folderEdit.GetWindowText();
    CDialogEx::OnOK();
}

void CInstallerDlg::OnReadEulaPdfClicked() { OpenEulaPdf(); }
