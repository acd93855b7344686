/*
 * Checks NormaliseFolder against a table of folder spellings, and checks BuildDirectoryPreview,
 * which reads the global g_extractFolder and lists the tree's directories below the normalised
 * folder. The preview tests set that global and clear it again at the end, so later tests in the
 * same process start with an empty folder.
 */
#include "installer/folder_preview.h"

#include <gtest/gtest.h>

#include "installer/extract_folder.h"

namespace {

struct FolderCase {
    const wchar_t* folder;
    const wchar_t* normalised;
};

// The table shows the rule. One trailing backslash is dropped first, then a trailing whole name
// RIZEDUZ together with the backslash before it. After a slash only the name is dropped, and a
// name with nothing before it stays.
const FolderCase kFolderCases[] = {
    {L"C:\\SDK", L"C:\\SDK"},
    {L"C:\\SDK\\", L"C:\\SDK"},
    {L"C:\\SDK\\RIZEDUZ", L"C:\\SDK"},
    {L"C:\\SDK\\RIZEDUZ\\", L"C:\\SDK"},
    {L"C:\\SDK\\rizeduz", L"C:\\SDK\\rizeduz"},              // case-sensitive
    {L"C:\\SDK\\RIZEDUZ\\RIZEDUZ", L"C:\\SDK\\RIZEDUZ"},    // only the last name
    {L"RIZEDUZ", L"RIZEDUZ"},                               // not longer than 7
    {L"RIZEDUZ\\", L"RIZEDUZ"},                             // not longer than 8: only the backslash
    {L"\\RIZEDUZ", L""},                                   // the whole name after the backslash
    {L"C:/SDK/RIZEDUZ", L"C:/SDK/"},                        // a slash separates names too
    // Only a whole last name is the tree's: the user's own folder stays.
    {L"XRIZEDUZ", L"XRIZEDUZ"},
    {L"XRIZEDUZ\\", L"XRIZEDUZ"},
    {L"C:\\inst\\MYRIZEDUZ", L"C:\\inst\\MYRIZEDUZ"},
    {L"C:\\inst\\MYRIZEDUZ\\", L"C:\\inst\\MYRIZEDUZ"},
    {L"C:\\inst\\RIZEDUZ.old\\RIZEDUZ", L"C:\\inst\\RIZEDUZ.old"},
    {L"C:\\SDK\\\\", L"C:\\SDK\\"},                         // one backslash only
    {L"C:\\SDK\\RIZEDUZ\\\\", L"C:\\SDK\\RIZEDUZ\\"},       // step 3 alone
    {L"\\", L""},
    {L"", L""},
    {L"   ", L"   "},
};

class NormaliseFolderTest : public testing::TestWithParam<FolderCase> {};

}  // namespace

TEST_P(NormaliseFolderTest, ReducesTheFolderByTheTreeRule) {
    EXPECT_EQ(NormaliseFolder(GetParam().folder), GetParam().normalised);
}

// Names are built from the index because parameterised test names must be plain identifiers, which
// the wide folder strings are not.
INSTANTIATE_TEST_SUITE_P(Folders, NormaliseFolderTest, testing::ValuesIn(kFolderCases),
                         [](const testing::TestParamInfo<FolderCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

TEST(BuildDirectoryPreview, IsEmptyWithoutAFolder) {
    g_extractFolder.clear();
    EXPECT_EQ(BuildDirectoryPreview(), L"");
}

TEST(BuildDirectoryPreview, ListsTheTreeBelowTheNormalisedFolder) {
    const wchar_t* expected =
        L"The following directories will be created:\n"
        L"C:\\SDK\\RIZEDUZ\\Include\\\n"
        L"C:\\SDK\\RIZEDUZ\\Lib\\\n"
        L"C:\\SDK\\RIZEDUZ\\Lib\\VC15\\\n"
        L"C:\\SDK\\RIZEDUZ\\Lib\\VC16\\\n"
        L"C:\\SDK\\RIZEDUZ\\Lib\\VC17\\\n"
        L"C:\\SDK\\RIZEDUZ\\Lib\\NET4.0\\\n"
        L"C:\\SDK\\RIZEDUZ\\Doc\\\n";
    // All four spellings normalise to C:\SDK, so each must give the same preview.
    for (const wchar_t* folder :
         {L"C:\\SDK", L"C:\\SDK\\", L"C:\\SDK\\RIZEDUZ", L"C:\\SDK\\RIZEDUZ\\"}) {
        g_extractFolder = folder;
        EXPECT_EQ(BuildDirectoryPreview(), expected) << "folder " << testing::PrintToString(
                                                            std::wstring(folder));
    }
    g_extractFolder.clear();
}

TEST(BuildDirectoryPreview, KeepsAFolderOfBlanks) {
    g_extractFolder = L" ";
    const std::wstring preview = BuildDirectoryPreview();
    // rfind at position 0 is a starts-with check: the blank folder is kept as it is, and the
    // tree's paths follow it.
    EXPECT_EQ(preview.rfind(L"The following directories will be created:\n \\RIZEDUZ\\Include\\\n", 0),
              0u);
    g_extractFolder.clear();
}
