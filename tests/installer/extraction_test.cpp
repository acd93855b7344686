// ExtractPayload, run in child processes because its failures end the process.
#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <vector>

#include "installer/payload_table.h"
#include "platform/win32.h"
#include "tests/installer/payload_fixture.h"
#include "tests/installer/tree_link.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

using zntest::ChildResult;
using zntest::TempDir;

namespace {

// Runs the "extract" child scenario with the folder as its only argument. The result holds the
// child's exit code and each message box it showed, with its text and caption.
ChildResult Extract(const std::wstring& folder) {
    return zntest::RunChildScenario("extract", {folder});
}

// Returns the bytes of a C string without its terminating zero, so Text("") is an empty vector. It
// is used both to write test files and to compare their contents.
std::vector<unsigned char> Text(const char* text) {
    return std::vector<unsigned char>(text, text + strlen(text));
}

}  // namespace

TEST(ExtractPayload, WritesEveryFileEqualToItsSourceAndShowsNothing) {
    TempDir temp;
    // SDK does not exist yet but its parent does, so the child must create SDK itself.
    const ChildResult child = Extract(temp / L"SDK");
    EXPECT_EQ(child.exitCode, 0u);
    EXPECT_TRUE(child.messageBoxes.empty());
    // Checks each payload file's bytes below the folder; the loop then checks each kInstallDirs
    // entry by name below the same folder.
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
    // Pairs each chosen folder with the folder the tree lands below, following NormaliseFolder. A
    // trailing RIZEDUZ name is dropped, with or without its backslash, and so is a bare trailing
    // backslash. The lower-case rizeduz and MYRIZEDUZ are kept as the user's own folders, so the
    // tree goes inside them.
    for (const Case& c : {Case{L"A\\RIZEDUZ", L"A"}, Case{L"B\\RIZEDUZ\\", L"B"},
                          Case{L"C\\", L"C"}, Case{L"D\\rizeduz", L"D\\rizeduz"},
                          Case{L"D\\MYRIZEDUZ", L"D\\MYRIZEDUZ"}}) {
        TempDir temp;
        // D is made beforehand because the last two cases keep D\rizeduz and D\MYRIZEDUZ as the
        // target. A target whose parent is missing is refused, as a later test shows.
        ASSERT_TRUE(CreateDirectoryW((temp / L"D").c_str(), nullptr));
        const ChildResult child = Extract(temp / c.chosen);
        EXPECT_EQ(child.exitCode, 0u) << zntest::Narrow(c.chosen);
        zntest::ExpectCompleteTree(temp / c.treeParent);
    }
}

TEST(ExtractPayload, RewritesEveryFileWhenRunTwice) {
    TempDir temp;
    // The first run lays the whole tree directly into the temp folder, so RIZEDUZ sits right below
    // it.
    ASSERT_EQ(Extract(temp.Path()).exitCode, 0u);
    const std::wstring header = temp / L"RIZEDUZ\\Include\\RIZEDUZ.h";
    const std::wstring library = temp / L"RIZEDUZ\\Lib\\VC17\\RIZEDUZ64MD.lib";
    // One file gets other contents and one is cut to zero bytes. ExpectCompleteTree after the
    // second run requires both to hold their source bytes again, so existing files are
    // overwritten, not skipped.
    ASSERT_TRUE(zntest::WriteWholeFileForTest(header, Text("changed")));
    ASSERT_TRUE(zntest::WriteWholeFileForTest(library, Text("")));

    const ChildResult again = Extract(temp.Path());
    EXPECT_EQ(again.exitCode, 0u);
    EXPECT_TRUE(again.messageBoxes.empty());
    zntest::ExpectCompleteTree(temp.Path());
}

TEST(ExtractPayload, MissingParentFolderIsReportedAndNothingIsWritten) {
    TempDir temp;
    // Both "missing" and "SDK" are absent, so creating the target fails.
    const std::wstring folder = temp / L"missing\\SDK";
    const ChildResult child = Extract(folder);
    EXPECT_EQ(child.exitCode, 1u);
    ASSERT_EQ(child.messageBoxes.size(), 1u);
    // The report quotes the exact folder that was passed in; the caption is checked as well.
    EXPECT_EQ(child.messageBoxes[0].text, L"Failed to create directory \"" + folder + L"\"");
    EXPECT_EQ(child.messageBoxes[0].caption, L"installer_tests");
    // Nothing at all may appear below the temp folder, and "missing" must not be created along the
    // way.
    EXPECT_TRUE(zntest::ListFilesRecursively(temp.Path()).empty());
    EXPECT_FALSE(zntest::DirectoryExists(temp / L"missing"));
}

// A file another program holds open without sharing cannot be written. (A
// read-only attribute would do under Windows, but Wine leaves it to the host's
// permissions, which do not bind root.)
TEST(ExtractPayload, FileThatCannotBeOpenedIsReportedAfterTheOthersAreWritten) {
    TempDir temp;
    // A full first run creates every file, so one can then be changed and another removed.
    ASSERT_EQ(Extract(temp.Path()).exitCode, 0u);
    const std::wstring header = temp / L"RIZEDUZ\\Include\\RIZEDUZ.h";
    ASSERT_TRUE(zntest::WriteWholeFileForTest(header, Text("kept")));
    const std::wstring library = temp / L"RIZEDUZ\\Lib\\VC15\\RIZEDUZMT.lib";
    // With the library deleted, its reappearance shows that files other than the failing one are
    // still written in the same run.
    ASSERT_TRUE(DeleteFileW(library.c_str()));

    // Share mode 0 opens the header without sharing, so the child cannot open it for writing while
    // this handle is held. The handle is closed only after the child has ended.
    HANDLE locked = CreateFileW(header.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    const ChildResult child = Extract(temp.Path());
    CloseHandle(locked);

    EXPECT_EQ(child.exitCode, 1u);
    ASSERT_EQ(child.messageBoxes.size(), 1u);
    // There must be exactly one failure line, naming the header alone.
    EXPECT_EQ(child.messageBoxes[0].text, L"Failed to write file \"" + header + L"\"");

    std::vector<unsigned char> kept;
    ASSERT_TRUE(zntest::ReadWholeFile(header, &kept));
    // The header keeps the bytes written before it was locked, so the failed open did not truncate
    // it.
    EXPECT_TRUE(kept == Text("kept"));
    std::vector<unsigned char> rewritten;
    ASSERT_TRUE(zntest::ReadWholeFile(library, &rewritten));
    EXPECT_TRUE(rewritten == zntest::PayloadSourceBytes(L"RIZEDUZ\\Lib\\VC15", L"RIZEDUZMT.lib"));
}

TEST(ExtractPayload, FileInPlaceOfATreeDirectoryIsReportedAfterTheOthersAreWritten) {
    TempDir temp;
    // A plain file named Doc stands where the RIZEDUZ\Doc directory belongs.
    ASSERT_TRUE(CreateDirectoryW((temp / L"RIZEDUZ").c_str(), nullptr));
    ASSERT_TRUE(zntest::WriteWholeFileForTest(temp / L"RIZEDUZ\\Doc", Text("not a folder")));

    const ChildResult child = Extract(temp.Path());
    EXPECT_EQ(child.exitCode, 1u);
    ASSERT_EQ(child.messageBoxes.size(), 1u);
    // A single box holds every failure, one per line, with no trailing newline. First comes the
    // directory, with its trailing backslash, and then the two files that belong in Doc.
    EXPECT_EQ(child.messageBoxes[0].text,
              L"Failed to create directory \"" + (temp / L"RIZEDUZ\\Doc\\") + L"\"\n" +
                  L"Failed to write file \"" + (temp / L"RIZEDUZ\\Doc\\ZNAPI-TS.pdf") + L"\"\n" +
                  L"Failed to write file \"" + (temp / L"RIZEDUZ\\Doc\\ZNAPI-TS.chm") + L"\"");
    // Each payload file outside RIZEDUZ\Doc is read back and compared with its source. The count
    // shows that exactly two files were left out.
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

namespace {

// What stands in place of one of the tree's directories.
enum class InTheWay { File, Link };

// Describes one case of the following test: a label for failure output, the blocked directory, and
// what stands in its place.
struct BlockedCase {
    const char* name;
    const wchar_t* entry;  // as kInstallDirs writes it
    InTheWay what;
};

// True when the file lies in entry or in any directory below it. Appending a backslash to subDir
// makes the prefix match whole names only. With entry "RIZEDUZ\Lib\", the subDir
// "RIZEDUZ\Lib\VC17" becomes "RIZEDUZ\Lib\VC17\" and matches, and "RIZEDUZ\Lib" itself matches. A
// sibling such as "RIZEDUZ\LibX" does not match, because 'X' stands where the backslash must be.
bool IsBelow(const PayloadEntry& file, const std::wstring& entry) {
    return (std::wstring(file.subDir) + L"\\").compare(0, entry.size(), entry) == 0;
}

// The report of a blocked tree directory: the directory itself, then each
// file that belongs in it or below it.
std::wstring BlockedReport(const std::wstring& folder, const std::wstring& entry) {
    // entry already ends with a backslash, so the reported directory does too. Only the blocked
    // directory is named, not the directories below it.
    std::wstring text = L"Failed to create directory \"" + folder + L"\\" + entry + L"\"";
    // Files follow in kPayloadFiles order, the order the child's report is compared in.
    for (const PayloadEntry& file : kPayloadFiles) {
        if (!IsBelow(file, entry)) continue;
        text += L"\nFailed to write file \"" + folder + L"\\" + file.subDir + L"\\" + file.fileName + L"\"";
    }
    return text;
}

}  // namespace

TEST(ExtractPayload, SomethingInPlaceOfATreeDirectoryIsReportedAndTheRestWritten) {
    // Places a file or a directory link where the tree root, its Lib directory or its Include
    // directory belongs.
    const BlockedCase cases[] = {
        {"file for the tree", L"RIZEDUZ\\", InTheWay::File},
        {"file for Lib", L"RIZEDUZ\\Lib\\", InTheWay::File},
        {"link for the tree", L"RIZEDUZ\\", InTheWay::Link},
        {"link for Lib", L"RIZEDUZ\\Lib\\", InTheWay::Link},
        {"link for Include", L"RIZEDUZ\\Include\\", InTheWay::Link},
    };
    for (const BlockedCase& c : cases) {
        TempDir temp;
        const std::wstring folder = temp / L"SDK";
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
        // For each entry below the root, RIZEDUZ is first made as a real directory, so the blocker
        // sits inside it.
        if (std::wstring(c.entry) != L"RIZEDUZ\\") {
            ASSERT_TRUE(CreateDirectoryW((folder + L"\\RIZEDUZ").c_str(), nullptr));
        }
        // Drops the entry's trailing backslash; for example, "RIZEDUZ\Lib\" gives
        // folder\RIZEDUZ\Lib.
        const std::wstring blocked = folder + L"\\" + std::wstring(c.entry, wcslen(c.entry) - 1);
        // This is the link's target. It must stay empty after the run, which shows that nothing
        // was written through the link.
        const std::wstring outside = temp / L"outside";
        ASSERT_TRUE(CreateDirectoryW(outside.c_str(), nullptr));
        // Declared after temp, so the link object is destroyed before the temporary folder.
        std::unique_ptr<zntest::TreeLink> link;
        if (c.what == InTheWay::File) {
            ASSERT_TRUE(zntest::WriteWholeFileForTest(blocked, Text("not a folder")));
        } else {
            link = std::make_unique<zntest::TreeLink>(blocked, outside, true);
            ASSERT_TRUE(link->Made());
        }

        const ChildResult child = Extract(folder);
        EXPECT_EQ(child.exitCode, 1u) << c.name;
        ASSERT_EQ(child.messageBoxes.size(), 1u) << c.name;
        // For the root case, the report lists every payload file, since all of them lie below
        // RIZEDUZ\.
        EXPECT_EQ(child.messageBoxes[0].text, BlockedReport(folder, c.entry)) << c.name;
        EXPECT_TRUE(zntest::ListFilesRecursively(outside).empty()) << c.name << ": written through the link";
        // Each file not below the blocked entry must hold its source bytes; in the root case no
        // file is checked.
        for (const PayloadEntry& entry : kPayloadFiles) {
            if (IsBelow(entry, c.entry)) continue;
            std::vector<unsigned char> bytes;
            EXPECT_TRUE(zntest::ReadWholeFile(folder + L"\\" + entry.subDir + L"\\" + entry.fileName, &bytes) &&
                        bytes == zntest::PayloadSourceBytes(entry.subDir, entry.fileName))
                << c.name << ": " << zntest::Narrow(entry.fileName);
        }
    }
}

namespace {

// How a payload file's name in the tree can lead to a file elsewhere.
enum class FileLink { Symbolic, Hard };

// Makes `link` a link of that kind to `target`; the symbolic one is removed
// when the returned object goes, the hard one with the folder.
std::unique_ptr<zntest::TreeLink> LinkFile(FileLink kind, const std::wstring& link,
                                           const std::wstring& target) {
    // A symbolic link is handed to a TreeLink, and the returned object owns it.
    if (kind == FileLink::Symbolic) return std::make_unique<zntest::TreeLink>(link, target, false);
    // This uses EXPECT rather than ASSERT because gtest's ASSERT macros work only in functions
    // returning void. The caller then checks that the file exists.
    EXPECT_TRUE(CreateHardLinkW(link.c_str(), target.c_str(), nullptr))
        << "no hard link could be made: error " << GetLastError();
    return nullptr;
}

}  // namespace

TEST(ExtractPayload, LinkInPlaceOfAPayloadFileIsRefusedAndLeftAlone) {
    const struct {
        const char* name;
        FileLink kind;
    } cases[] = {{"symbolic link", FileLink::Symbolic}, {"hard link", FileLink::Hard}};
    for (const auto& c : cases) {
        TempDir temp;
        const std::wstring include = temp / L"RIZEDUZ\\Include";
        // Both directories are made so that the link can stand where the header goes.
        ASSERT_TRUE(CreateDirectoryW((temp / L"RIZEDUZ").c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW(include.c_str(), nullptr));
        const std::wstring elsewhere = temp / L"elsewhere.txt";
        ASSERT_TRUE(zntest::WriteWholeFileForTest(elsewhere, Text("someone else's")));
        const std::wstring header = include + L"\\RIZEDUZ.h";
        const std::unique_ptr<zntest::TreeLink> link = LinkFile(c.kind, header, elsewhere);
        // A hard link leaves no object, so it is checked by the header's existence; a symbolic
        // link is checked through Made().
        ASSERT_TRUE(link == nullptr ? zntest::FileExists(header) : link->Made()) << c.name;

        const ChildResult child = Extract(temp.Path());
        EXPECT_EQ(child.exitCode, 1u) << c.name;
        ASSERT_EQ(child.messageBoxes.size(), 1u) << c.name;
        // The link is refused like a file that cannot be written: one line naming the header.
        EXPECT_EQ(child.messageBoxes[0].text, L"Failed to write file \"" + header + L"\"") << c.name;
        std::vector<unsigned char> kept;
        ASSERT_TRUE(zntest::ReadWholeFile(elsewhere, &kept)) << c.name;
        // The target keeps its bytes, so the child wrote neither through the symbolic link nor
        // into the data shared through the hard link.
        EXPECT_TRUE(kept == Text("someone else's")) << c.name << ": written through the link";
        for (const PayloadEntry& entry : kPayloadFiles) {
            // Only RIZEDUZ.h is skipped, matched by file name alone.
            if (std::wstring(entry.fileName) == L"RIZEDUZ.h") continue;
            std::vector<unsigned char> bytes;
            EXPECT_TRUE(zntest::ReadWholeFile(temp / entry.subDir + L"\\" + entry.fileName, &bytes) &&
                        bytes == zntest::PayloadSourceBytes(entry.subDir, entry.fileName))
                << c.name << ": " << zntest::Narrow(entry.fileName);
        }
    }
}
