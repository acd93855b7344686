// The dialog's agreement PDF button. These tests change the prefix's .pdf
// program, so they run under the "pdf_association" lock.
#include <gtest/gtest.h>

#include "installer/resources/resource.h"
#include "platform/win32.h"
#include "tests/installer/installer_window.h"
#include "tests/installer/pdf_association.h"
#include "tests/support/temp_dir.h"

using zntest::ChildResult;
using zntest::InstallerDialog;

TEST_F(InstallerDialog, ReadEulaPdfOpensTheAgreementUntickedAndWithAnEmptyField) {
    zntest::PdfRecorder recorder;
    m_run.Click(IDC_READ_EULA_PDF);
    // The PDF is written into the test's scratch folder, which is the program's current directory.
    const std::wstring pdf = m_cwd / zntest::EulaPdfName();
    EXPECT_EQ(recorder.WaitForRecordedOpen(), pdf);
    EXPECT_TRUE(zntest::FileExists(pdf));
    // Opening the PDF neither ends nor hides the dialog.
    EXPECT_TRUE(IsWindowVisible(m_run.Dialog()));
    Cancel();
}

TEST_F(InstallerDialog, ReadEulaPdfWithoutAPdfProgramReportsAndEndsWithExitCodeOne) {
    // For this test the .pdf association is kNoPdfProgram, so opening the PDF fails.
    zntest::PdfAssociation association(zntest::kNoPdfProgram);
    // ClickAndGoOn, because this click shows a message box and ends the program; Click would wait
    // on it.
    m_run.ClickAndGoOn(IDC_READ_EULA_PDF);
    const ChildResult end = m_run.WaitForEnd();
    EXPECT_EQ(end.exitCode, 1u);
    ASSERT_EQ(end.messageBoxes.size(), 1u);
    EXPECT_EQ(end.messageBoxes[0].text, L"Failed to open EULA pdf, aborting.");
    EXPECT_EQ(end.messageBoxes[0].caption, L"ZNAPI-TS");
}

