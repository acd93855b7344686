// OpenEulaPdf, run in a child process because its failure ends the process.
#include <gtest/gtest.h>

#include "platform/win32.h"

#include <objbase.h>

#include <vector>

#include "installer/eula_pdf.h"
#include "tests/installer/payload_fixture.h"
#include "tests/installer/pdf_association.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

using zntest::ChildResult;
using zntest::TempDir;

namespace {

// Runs the "open_eula_pdf" scenario with no arguments in a child whose current directory is set
// through the child options.
ChildResult OpenIn(const std::wstring& currentDirectory) {
    zntest::ChildOptions options;
    options.currentDirectory = currentDirectory;
    return zntest::RunChildScenario("open_eula_pdf", {}, options);
}

}  // namespace

ZN_CHILD_SCENARIO(open_eula_pdf) {
    // COM is initialised apartment-threaded before OpenEulaPdf. The scenario reaches return 0 only
    // when OpenEulaPdf comes back, so a failure shows as the child's own exit code 1.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    OpenEulaPdf();
    return 0;
}

ZN_CHILD_SCENARIO(open_eula_pdf_from) {
    // The child sets the directory itself and exits with 2 when it cannot, which keeps a setup
    // failure apart from OpenEulaPdf's exit code 1.
    if (!SetCurrentDirectoryW(arguments.at(0).c_str())) return 2;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    OpenEulaPdf();
    return 0;
}

TEST(OpenEulaPdf, WritesTheAbsentPdfThenOpensIt) {
    zntest::PdfRecorder recorder;
    TempDir cwd;
    const ChildResult child = OpenIn(cwd.Path());
    EXPECT_EQ(child.exitCode, 0u);
    EXPECT_TRUE(child.messageBoxes.empty());

    const std::wstring pdf = cwd / zntest::EulaPdfName();
    std::vector<unsigned char> written;
    ASSERT_TRUE(zntest::ReadWholeFile(pdf, &written));
    // The written file must equal the RIZEDUZ payload's EULA PDF byte for byte.
    EXPECT_TRUE(written == zntest::PayloadSourceBytes(L"RIZEDUZ", zntest::EulaPdfName()));
    EXPECT_EQ(recorder.WaitForRecordedOpen(), pdf);
}

TEST(OpenEulaPdf, OpensAPresentPdfWithoutRewritingIt) {
    zntest::PdfRecorder recorder;
    TempDir cwd;
    const std::wstring pdf = cwd / zntest::EulaPdfName();
    // Three bytes unlike the payload's PDF, so any rewrite would show.
    const std::vector<unsigned char> existing = {'o', 'l', 'd'};
    ASSERT_TRUE(zntest::WriteWholeFileForTest(pdf, existing));

    const ChildResult child = OpenIn(cwd.Path());
    EXPECT_EQ(child.exitCode, 0u);
    std::vector<unsigned char> after;
    ASSERT_TRUE(zntest::ReadWholeFile(pdf, &after));
    EXPECT_TRUE(after == existing);
    EXPECT_EQ(recorder.WaitForRecordedOpen(), pdf);
}

TEST(OpenEulaPdf, ReportsWhenNoProgramOpensPdfFiles) {
    // Points the PDF association at no program for the test's duration, so the open fails and one
    // message box is expected.
    zntest::PdfAssociation association(zntest::kNoPdfProgram);
    TempDir cwd;
    const ChildResult child = OpenIn(cwd.Path());
    EXPECT_EQ(child.exitCode, 1u);
    ASSERT_EQ(child.messageBoxes.size(), 1u);
    EXPECT_EQ(child.messageBoxes[0].text, L"Failed to open EULA pdf, aborting.");
    EXPECT_EQ(child.messageBoxes[0].caption, L"eula_pdf_tests");
}

// A current directory the path buffer cannot hold names no PDF: it is
// reported rather than a cut path written to.
TEST(OpenEulaPdf, ACurrentDirectoryLongerThanItsBufferIsReported) {
    TempDir temp;
    std::wstring deep = temp.Path();
    while (deep.size() <= MAX_PATH) {
        deep += L"\\" + std::wstring(40, L'd');
        ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + deep).c_str(), nullptr));
    }
    const ChildResult child = zntest::RunChildScenario("open_eula_pdf_from", {deep});
    EXPECT_EQ(child.exitCode, 1u);
    ASSERT_EQ(child.messageBoxes.size(), 1u);
    EXPECT_EQ(child.messageBoxes[0].text, L"Failed to open EULA pdf, aborting.");
    // Nothing at all is written anywhere under the temporary tree.
    EXPECT_TRUE(zntest::ListFilesRecursively(temp.Path()).empty());
}
