// ExtractPayload, run in child processes because its failures end the process.
#include <gtest/gtest.h>

#include <vector>

#include "installer/extract_folder.h"
#include "installer/extraction.h"
#include "installer/payload_table.h"
#include "platform/win32.h"
#include "tests/installer/payload_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

using zntest::ChildResult;
using zntest::TempDir;

ZN_CHILD_SCENARIO(extract) {
    g_extractFolder = arguments.at(0);
    ExtractPayload();
    return 0;
}

namespace {

ChildResult Extract(const std::wstring& folder) {
    return zntest::RunChildScenario("extract", {folder});
}

std::vector<unsigned char> Text(const char* text) {
    return std::vector<unsigned char>(text, text + strlen(text));
}

}  // namespace

TEST(ExtractPayload, WritesEveryFileEqualToItsSourceAndShowsNothing) {
    TempDir temp;
    const ChildResult child = Extract(temp / L"SDK");
    EXPECT_EQ(child.exitCode, 0u);
    EXPECT_TRUE(child.messageBoxes.empty());
    zntest::ExpectCompleteTree(temp / L"SDK");
    for (const wchar_t* dir : kInstallDirs) {
        EXPECT_TRUE(zntest::DirectoryExists(temp / L"SDK\\" + dir)) << zntest::Narrow(dir);
    }
}

TEST(ExtractPayload, PutsTheTreeWhereThePreviewSays) {
    struct Case {
        const wchar_t* chosen;
        const wchar_t* treeParent;
    };
    for (const Case& c : {Case{L"A\\RIZEDUZ", L"A"}, Case{L"B\\RIZEDUZ\\", L"B"},
                          Case{L"C\\", L"C"}, Case{L"D\\rizeduz", L"D\\rizeduz"}}) {
        TempDir temp;
        ASSERT_TRUE(CreateDirectoryW((temp / L"D").c_str(), nullptr));
        const ChildResult child = Extract(temp / c.chosen);
        EXPECT_EQ(child.exitCode, 0u) << zntest::Narrow(c.chosen);
        zntest::ExpectCompleteTree(temp / c.treeParent);
    }
}

TEST(ExtractPayload, RewritesEveryFileWhenRunTwice) {
    TempDir temp;
    ASSERT_EQ(Extract(temp.Path()).exitCode, 0u);
    const std::wstring header = temp / L"RIZEDUZ\\Include\\RIZEDUZ.h";
    const std::wstring library = temp / L"RIZEDUZ\\Lib\\VC17\\RIZEDUZ64MD.lib";
    ASSERT_TRUE(zntest::WriteWholeFileForTest(header, Text("changed")));
    ASSERT_TRUE(zntest::WriteWholeFileForTest(library, Text("")));

    const ChildResult again = Extract(temp.Path());
    EXPECT_EQ(again.exitCode, 0u);
    EXPECT_TRUE(again.messageBoxes.empty());
    zntest::ExpectCompleteTree(temp.Path());
}

TEST(ExtractPayload, MissingParentFolderIsReportedAndNothingIsWritten) {
    TempDir temp;
    const std::wstring folder = temp / L"missing\\SDK";
    const ChildResult child = Extract(folder);
    EXPECT_EQ(child.exitCode, 1u);
    ASSERT_EQ(child.messageBoxes.size(), 1u);
    EXPECT_EQ(child.messageBoxes[0].text, L"Failed to create directory \"" + folder + L"\"");
    EXPECT_EQ(child.messageBoxes[0].caption, L"installer_tests");
    EXPECT_TRUE(zntest::ListFilesRecursively(temp.Path()).empty());
    EXPECT_FALSE(zntest::DirectoryExists(temp / L"missing"));
}

// A file another program holds open without sharing cannot be written. (A
// read-only attribute would do under Windows, but Wine leaves it to the host's
// permissions, which do not bind root.)
TEST(ExtractPayload, FileThatCannotBeOpenedIsReportedAfterTheOthersAreWritten) {
    TempDir temp;
    ASSERT_EQ(Extract(temp.Path()).exitCode, 0u);
    const std::wstring header = temp / L"RIZEDUZ\\Include\\RIZEDUZ.h";
    ASSERT_TRUE(zntest::WriteWholeFileForTest(header, Text("kept")));
    const std::wstring library = temp / L"RIZEDUZ\\Lib\\VC15\\RIZEDUZMT.lib";
    ASSERT_TRUE(DeleteFileW(library.c_str()));

    HANDLE locked = CreateFileW(header.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    const ChildResult child = Extract(temp.Path());
    CloseHandle(locked);

    EXPECT_EQ(child.exitCode, 1u);
    ASSERT_EQ(child.messageBoxes.size(), 1u);
    EXPECT_EQ(child.messageBoxes[0].text, L"Failed to write file \"" + header + L"\"");

    std::vector<unsigned char> kept;
    ASSERT_TRUE(zntest::ReadWholeFile(header, &kept));
    EXPECT_TRUE(kept == Text("kept"));
    std::vector<unsigned char> rewritten;
    ASSERT_TRUE(zntest::ReadWholeFile(library, &rewritten));
    EXPECT_TRUE(rewritten == zntest::PayloadSourceBytes(L"RIZEDUZ\\Lib\\VC15", L"RIZEDUZMT.lib"));
}

TEST(ExtractPayload, FileInPlaceOfATreeDirectoryIsReportedAfterTheOthersAreWritten) {
    TempDir temp;
    ASSERT_TRUE(CreateDirectoryW((temp / L"RIZEDUZ").c_str(), nullptr));
    ASSERT_TRUE(zntest::WriteWholeFileForTest(temp / L"RIZEDUZ\\Doc", Text("not a folder")));

    const ChildResult child = Extract(temp.Path());
    EXPECT_EQ(child.exitCode, 1u);
    ASSERT_EQ(child.messageBoxes.size(), 1u);
    EXPECT_EQ(child.messageBoxes[0].text,
              L"Failed to create directory \"" + (temp / L"RIZEDUZ\\Doc\\") + L"\"\n" +
                  L"Failed to write file \"" + (temp / L"RIZEDUZ\\Doc\\ZNAPI-TS.pdf") + L"\"\n" +
                  L"Failed to write file \"" + (temp / L"RIZEDUZ\\Doc\\ZNAPI-TS.chm") + L"\"");
    size_t written = 0;
    for (const PayloadEntry& entry : kPayloadFiles) {
        if (std::wstring(entry.subDir) == L"RIZEDUZ\\Doc") continue;
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(zntest::ReadWholeFile(temp / entry.subDir + L"\\" + entry.fileName, &bytes));
        EXPECT_TRUE(bytes == zntest::PayloadSourceBytes(entry.subDir, entry.fileName));
        ++written;
    }
    EXPECT_EQ(written, kPayloadFileCount - 2);
}
