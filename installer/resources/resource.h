// Resource identifiers of the installer executable.
#pragma once

// Ids of the dialog template and its resources; the IDC_ values below name controls inside the
// dialog.
#define IDD_INSTALLER_DIALOG 102
#define IDR_MAINFRAME 128
#define IDR_EULA_PDF 133
#define IDR_EULA_TEXT 143

#define IDC_EXTRACT_TO_LABEL 1002
#define IDC_FOLDER 1003
#define IDC_STATUS 1004
#define IDC_READ_EULA_PDF 1006
#define IDC_ACCEPT_EULA 1007
#define IDC_EULA_TEXT 1010
#define IDC_PREVIEW 1011
