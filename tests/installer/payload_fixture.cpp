/*
 * Reads the payload folder the test programs were built from and checks an extracted tree against
 * it. PayloadRelativePaths builds each relative path from kPayloadFiles. ExpectCompleteTree first
 * checks that the folder holds exactly those files, then that each file's bytes equal its source.
 */
#include "tests/installer/payload_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "installer/payload_table.h"
#include "tests/support/temp_dir.h"

namespace zntest {

std::wstring PayloadFolder() { return HostPathToWindows(ZN_TEST_PAYLOAD_DIR); }

std::vector<unsigned char> PayloadSourceBytes(const std::wstring& subDir,
                                              const std::wstring& fileName) {
    std::vector<unsigned char> bytes;
    const std::wstring path = PayloadFolder() + L"\\" + subDir + L"\\" + fileName;
    EXPECT_TRUE(ReadWholeFile(path, &bytes)) << Narrow(path);
    return bytes;
}

std::vector<std::wstring> PayloadRelativePaths() {
    std::vector<std::wstring> paths;
    for (const PayloadEntry& entry : kPayloadFiles) {
        paths.push_back(std::wstring(entry.subDir) + L"\\" + entry.fileName);
    }
    return paths;
}

void ExpectCompleteTree(const std::wstring& folder) {
    std::vector<std::wstring> expected = PayloadRelativePaths();
    // The file listing is compared with this sorted list, so any extra or missing file fails
    // EXPECT_EQ.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ListFilesRecursively(folder), expected);
    for (const PayloadEntry& entry : kPayloadFiles) {
        std::vector<unsigned char> written;
        const std::wstring path = folder + L"\\" + entry.subDir + L"\\" + entry.fileName;
        // ASSERT stops the check at the first file that cannot be read.
        ASSERT_TRUE(ReadWholeFile(path, &written)) << Narrow(path);
        EXPECT_TRUE(written == PayloadSourceBytes(entry.subDir, entry.fileName))
            << Narrow(path) << " differs from its source";
    }
}

}  // namespace zntest
