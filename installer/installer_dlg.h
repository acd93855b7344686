// The installer's dialog: the target folder with its preview, the agreement
// as text and as PDF, the acceptance box and the extract button.
#pragma once

#include "installer/framework/controls.h"
#include "installer/framework/dialog.h"
#include "installer/framework/edit_browse_ctrl.h"

class CInstallerDlg : public CDialogEx {
public:
    CInstallerDlg();
    ~CInstallerDlg() override = default;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;

    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnFolderChange();
    void OnExtractClicked();
    void OnReadEulaPdfClicked();
    // Enabled exactly when the folder field is not empty and the agreement
    // box is ticked.
    void UpdateExtractButton();

    DECLARE_MESSAGE_MAP()

private:
    void ShowAgreementText();
    void SetAgreementFont();

    HICON m_hIcon;
    CMFCEditBrowseCtrl m_folderEdit;
    CStatic m_statusText;
    CButton m_extractButton;
    CButton m_acceptCheck;
    CEdit m_eulaView;
    CStatic m_previewText;
};
