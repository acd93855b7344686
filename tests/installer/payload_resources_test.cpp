// The FILE resources built into this program, and their loading.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "installer/payload_table.h"
#include "installer/resource_loader.h"
#include "installer/resources/resource.h"
#include "platform/win32.h"
#include "tests/installer/payload_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace {

// Adds the id of each FILE resource; a resource named by a string is recorded as -1.
BOOL CALLBACK CollectResourceId(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR context) {
    auto* ids = reinterpret_cast<std::set<int>*>(context);
    ids->insert(IS_INTRESOURCE(name) ? static_cast<int>(reinterpret_cast<ULONG_PTR>(name)) : -1);
    return TRUE;
}

// Copies the loaded bytes into a vector so they can be compared with a source file's bytes.
std::vector<unsigned char> LoadForTest(int id, bool unscramble) {
    const ResourceBytes loaded = LoadFileResource(id, unscramble);
    return std::vector<unsigned char>(loaded.begin(), loaded.end());
}

}  // namespace

TEST(PayloadTable, NamesThirtyDistinctFilesInsideTheTree) {
    std::set<std::wstring> paths;
    std::set<int> ids;
    std::set<std::wstring> dirs;
    for (const wchar_t* dir : kInstallDirs) dirs.insert(dir);
    for (const PayloadEntry& entry : kPayloadFiles) {
        paths.insert(std::wstring(entry.subDir) + L"\\" + entry.fileName);
        ids.insert(entry.resourceId);
        // Each file's folder, with a trailing backslash added, must be one of kInstallDirs.
        EXPECT_EQ(dirs.count(std::wstring(entry.subDir) + L"\\"), 1u)
            << zntest::Narrow(entry.subDir);
        EXPECT_STRNE(entry.subDir, L"RIZEDUZ\\Lib") << "nothing goes into Lib itself";
    }
    // Equal set sizes show that no path and no resource id appears twice.
    EXPECT_EQ(paths.size(), kPayloadFileCount);
    EXPECT_EQ(ids.size(), kPayloadFileCount);
    EXPECT_EQ(ids.count(IDR_EULA_TEXT), 0u) << "the agreement text is never extracted";
}

TEST(PayloadResources, AreExactlyThePayloadTableAndTheAgreementText) {
    std::set<int> found;
    // A null module searches this test program's own resources.
    EnumResourceNamesW(nullptr, L"FILE", CollectResourceId, reinterpret_cast<LONG_PTR>(&found));
    std::set<int> expected = {IDR_EULA_TEXT};
    for (const PayloadEntry& entry : kPayloadFiles) expected.insert(entry.resourceId);
    EXPECT_EQ(found, expected);
}

TEST(PayloadResources, LoadEqualToTheirSourceFiles) {
    for (const PayloadEntry& entry : kPayloadFiles) {
        // Scrambled entries are loaded with unscrambling, so every entry must come out equal to
        // its source.
        EXPECT_TRUE(LoadForTest(entry.resourceId, entry.scrambled) ==
                    zntest::PayloadSourceBytes(entry.subDir, entry.fileName))
            << "resource " << entry.resourceId;
    }
}

TEST(PayloadResources, ScrambledEntriesAreNotStoredPlain) {
    for (const PayloadEntry& entry : kPayloadFiles) {
        const std::vector<unsigned char> source =
            zntest::PayloadSourceBytes(entry.subDir, entry.fileName);
        // Only scrambled entries of two bytes or more are checked; loaded without unscrambling,
        // each must differ from its source.
        if (!entry.scrambled || source.size() < 2) continue;
        EXPECT_FALSE(LoadForTest(entry.resourceId, false) == source)
            << "resource " << entry.resourceId;
    }
}

TEST(PayloadResources, AgreementTextIsSingleByteWithCrLfLineEnds) {
    const std::vector<unsigned char> text = LoadForTest(IDR_EULA_TEXT, false);
    std::vector<unsigned char> source;
    ASSERT_TRUE(zntest::ReadWholeFile(zntest::PayloadFolder() + L"\\EULA.txt", &source));
    EXPECT_TRUE(text == source);
    // Every LF must follow a CR, and an LF at offset 0 fails as well.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at " << i;
        }
    }
}

// Runs in a child process because a failed load reports and ends the program; 2 would mean the
// loader returned an empty result instead.
ZN_CHILD_SCENARIO(load_resource) {
    const int id = _wtoi(arguments.at(0).c_str());
    const ResourceBytes loaded = LoadFileResource(id, false);
    return loaded.size > 0 ? 0 : 2;
}

TEST(LoadFileResource, ReportsAMissingResourceAndExitsWithCodeOne) {
    // 999 is an id with no resource. The exit code 1 comes from the loader, not from the
    // scenario's 2.
    const zntest::ChildResult child = zntest::RunChildScenario("load_resource", {L"999"});
    ASSERT_TRUE(child.started);
    EXPECT_EQ(child.exitCode, 1u);
    ASSERT_EQ(child.messageBoxes.size(), 1u);
    EXPECT_EQ(child.messageBoxes[0].text, L"Failed to find resource #999");
    EXPECT_EQ(child.messageBoxes[0].caption, L"installer_tests");
}
