// The extraction and the agreement PDF on a disk with no room left. This
// program runs through with_full_disk.sh, under which no file can grow.
#include <gtest/gtest.h>

#include "platform/win32.h"

#include <objbase.h>

#include <string>

#include "installer/eula_pdf.h"
#include "installer/payload_table.h"
#include "tests/installer/payload_fixture.h"
#include "tests/installer/pdf_association.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

using zntest::ChildResult;
using zntest::TempDir;

// Child scenario that initialises COM as a single-threaded apartment on its thread, then opens the
// agreement PDF. It returns 0 only if OpenEulaPdf comes back; the full-disk test expects exit code
// 1.
ZN_CHILD_SCENARIO(open_eula_pdf) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    OpenEulaPdf();
    return 0;
}

// What the tests below stand on.
TEST(FullDisk, HasNoRoomForAByte) {
    TempDir temp;
    // CREATE_NEW makes an empty file, which needs no room for data, so only the one-byte write
    // must fail.
    HANDLE file = CreateFileW((temp / L"probe").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    EXPECT_FALSE(WriteFile(file, "x", 1, &written, nullptr))
        << "run this program through tests/installer/with_full_disk.sh";
    CloseHandle(file);
}

TEST(ExtractPayloadOnAFullDisk, ReportsEveryFileAndLeavesNoEmptyOneBehind) {
    TempDir temp;
    const std::wstring folder = temp / L"SDK";
    const ChildResult child = zntest::RunChildScenario("extract", {folder});
    EXPECT_EQ(child.exitCode, 1u);
    ASSERT_EQ(child.messageBoxes.size(), 1u);
    std::wstring expected;
    // Each payload file is expected in kPayloadFiles order, one per line, with no trailing
    // newline.
    for (const PayloadEntry& entry : kPayloadFiles) {
        if (!expected.empty()) expected += L'\n';
        expected += L"Failed to write file \"" + folder + L"\\" + entry.subDir + L"\\" + entry.fileName + L"\"";
    }
    EXPECT_EQ(child.messageBoxes[0].text, expected);
    // No file, not even an empty one, may be left below the temp folder.
    EXPECT_TRUE(zntest::ListFilesRecursively(temp.Path()).empty());
    // The directories are still expected, since creating them needs no room for file data.
    for (const wchar_t* dir : kInstallDirs) {
        EXPECT_TRUE(zntest::DirectoryExists(folder + L"\\" + dir)) << zntest::Narrow(dir);
    }
}

TEST(OpenEulaPdfOnAFullDisk, IsReportedAndLeavesNoEmptyPdfBehind) {
    // The association stays set while this object lives, so kNoPdfProgram is what the association
    // names.
    zntest::PdfAssociation association(zntest::kNoPdfProgram);
    TempDir cwd;
    zntest::ChildOptions options;
    // The child runs in an empty temp folder, where the last check looks for the PDF by
    // EulaPdfName.
    options.currentDirectory = cwd.Path();
    const ChildResult child = zntest::RunChildScenario("open_eula_pdf", {}, options);
    EXPECT_EQ(child.exitCode, 1u);
    ASSERT_EQ(child.messageBoxes.size(), 1u);
    EXPECT_EQ(child.messageBoxes[0].text, L"Failed to open EULA pdf, aborting.");
    EXPECT_FALSE(zntest::FileExists(cwd / zntest::EulaPdfName()));
}
