// Extraction by programs built with payloads of their own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "installer/payload_table.h"
#include "tests/installer/payload_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

using zntest::ChildResult;
using zntest::TempDir;

namespace {

ChildResult RunExtractChild(const char* program, const std::wstring& folder,
                            const std::wstring& report) {
    zntest::ChildOptions options;
    options.timeoutMs = 120000;
    return zntest::RunChildProgram(zntest::HostPathToWindows(program), {folder, report}, options);
}

size_t FileSize(const std::wstring& path) {
    std::vector<unsigned char> bytes;
    return zntest::ReadWholeFile(path, &bytes) ? bytes.size() : 0;
}

}  // namespace

TEST(ExtractLargePayload, WritesEveryFileWithOnePayloadCopyInMemoryAtATime) {
    TempDir temp;
    const ChildResult child =
        RunExtractChild(ZN_TEST_LARGE_CHILD, temp / L"SDK", temp / L"peak.txt");
    ASSERT_FALSE(child.timedOut);
    EXPECT_EQ(child.exitCode, 0u);
    EXPECT_TRUE(child.messageBoxes.empty());

    const std::wstring source = zntest::HostPathToWindows(ZN_TEST_LARGE_PAYLOAD_DIR);
    size_t total = 0;
    size_t largest = 0;
    for (const PayloadEntry& entry : kPayloadFiles) {
        const std::wstring relative = std::wstring(entry.subDir) + L"\\" + entry.fileName;
        std::vector<unsigned char> expected;
        std::vector<unsigned char> written;
        ASSERT_TRUE(zntest::ReadWholeFile(source + L"\\" + relative, &expected));
        ASSERT_TRUE(zntest::ReadWholeFile(temp / L"SDK\\" + relative, &written));
        EXPECT_TRUE(written == expected) << zntest::Narrow(relative);
        total += expected.size();
        largest = std::max(largest, expected.size());
    }
    EXPECT_GE(total, 200u * 1024 * 1024);
    EXPECT_GE(largest, 20u * 1024 * 1024 - 1);

    std::vector<unsigned char> report;
    ASSERT_TRUE(zntest::ReadWholeFile(temp / L"peak.txt", &report));
    const size_t peak = std::strtoull(std::string(report.begin(), report.end()).c_str(),
                                      nullptr, 10);
    EXPECT_GE(peak, largest);
    EXPECT_LT(peak, largest + 64 * 1024) << "more than one payload copy was held at once";
}

TEST(ExtractMissingResource, IsReportedAndLeavesNoEmptyFile) {
    // This child's program was built without resource 141, the manual PDF
    // (row 29 of 30).
    TempDir temp;
    const ChildResult child =
        RunExtractChild(ZN_TEST_MISSING_CHILD, temp.Path(), temp / L"peak.txt");
    EXPECT_EQ(child.exitCode, 1u);
    ASSERT_EQ(child.messageBoxes.size(), 1u);
    EXPECT_EQ(child.messageBoxes[0].text, L"Failed to find resource #141");
    EXPECT_EQ(child.messageBoxes[0].caption, L"extract_missing_child");

    EXPECT_FALSE(zntest::FileExists(temp / L"RIZEDUZ\\Doc\\ZNAPI-TS.pdf"));
    EXPECT_FALSE(zntest::FileExists(temp / L"RIZEDUZ\\Doc\\ZNAPI-TS.chm"));
    EXPECT_FALSE(zntest::FileExists(temp / L"peak.txt"));
    // The 28 rows before it were written.
    EXPECT_EQ(zntest::ListFilesRecursively(temp.Path()).size(), 28u);
    EXPECT_GT(FileSize(temp / L"RIZEDUZ\\Lib\\NET4.0\\RIZEDUZNET64.dll"), 0u);
}

TEST(LoadFileResource, APayloadCopyThatCannotBeAllocatedIsALoadFailure) {
    const ChildResult child =
        zntest::RunChildProgram(zntest::HostPathToWindows(ZN_TEST_NO_MEMORY_CHILD), {L"146"});
    EXPECT_EQ(child.exitCode, 1u);
    ASSERT_EQ(child.messageBoxes.size(), 1u);
    EXPECT_EQ(child.messageBoxes[0].text, L"Failed to load resource #146");
    EXPECT_EQ(child.messageBoxes[0].caption, L"load_without_memory_child");
}
