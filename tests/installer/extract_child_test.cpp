// Extraction by programs built with payloads of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "installer/payload_table.h"
#include "platform/scoped_handle.h"
#include "platform/win32.h"
#include "tests/installer/payload_fixture.h"
#include "tests/installer/tree_link.h"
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

namespace {

using Znapi::KernelHandle;

// A name for an event of this test program alone: named objects are shared
// by every process of the Wine server.
std::wstring UniqueEventName(const wchar_t* what) {
    static std::atomic<unsigned> counter{0};
    return L"zn-extract-" + std::wstring(what) + L"-" + std::to_wstring(GetCurrentProcessId()) +
           L"-" + std::to_wstring(++counter);
}

// The extraction of the stand-in kit in a child that stops at its first
// payload copy, when the tree's directories are made and no file is written
// yet, until it is resumed.
class PausedExtraction {
public:
    PausedExtraction(const std::wstring& folder, const std::wstring& report)
        : m_pausedName(UniqueEventName(L"paused")), m_resumeName(UniqueEventName(L"resume")),
          m_paused(CreateEventW(nullptr, TRUE, FALSE, m_pausedName.c_str())),
          m_resume(CreateEventW(nullptr, TRUE, FALSE, m_resumeName.c_str())) {
        m_started = m_paused.IsValid() && m_resume.IsValid() &&
                    m_child.Start(zntest::HostPathToWindows(ZN_TEST_CHILD),
                                  {folder, report, m_pausedName, m_resumeName});
    }

    // Waits until the child has paused; false when it ended (or did not
    // start) without pausing.
    bool Paused() {
        if (!m_started) return false;
        const KernelHandle process(OpenProcess(SYNCHRONIZE, FALSE, m_child.ProcessId()));
        const HANDLE either[] = {m_paused.Get(), process.Get()};
        return process.IsValid() &&
               WaitForMultipleObjects(2, either, FALSE, kLongestWaitMs) == WAIT_OBJECT_0;
    }

    // Lets the child go on and waits for its end.
    ChildResult Resume() {
        SetEvent(m_resume.Get());
        return m_child.Wait();
    }

private:
    static constexpr DWORD kLongestWaitMs = 60000;

    std::wstring m_pausedName;
    std::wstring m_resumeName;
    KernelHandle m_paused;
    KernelHandle m_resume;
    zntest::ChildProcess m_child;
    bool m_started = false;
};

// A tree directory as a path to move or to put a link at: no trailing
// backslash.
std::wstring TreeDirectory(const std::wstring& folder, const std::wstring& entry) {
    return folder + L"\\" + entry.substr(0, entry.size() - 1);
}

// The lines of the child's report, if it showed one.
std::vector<std::wstring> ReportLines(const ChildResult& child) {
    std::vector<std::wstring> lines;
    if (child.messageBoxes.empty()) return lines;
    const std::wstring& text = child.messageBoxes[0].text;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(L'\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Removes `line` from `lines`; false when it is not there.
bool TakeLine(std::vector<std::wstring>* lines, const std::wstring& line) {
    const auto found = std::find(lines->begin(), lines->end(), line);
    if (found == lines->end()) return false;
    lines->erase(found);
    return true;
}

}  // namespace

TEST(ExtractPausedBeforeTheFiles, TreeDirectoriesCannotBeMovedUntilTheFilesAreWritten) {
    TempDir temp;
    const std::wstring folder = temp / L"SDK";
    PausedExtraction extraction(folder, temp / L"peak.txt");
    ASSERT_TRUE(extraction.Paused());

    const std::wstring moved = temp / L"moved";
    for (const wchar_t* entry : kInstallDirs) {
        const std::wstring directory = TreeDirectory(folder, entry);
        const bool wasMoved = MoveFileW(directory.c_str(), moved.c_str());
        const DWORD error = GetLastError();
        EXPECT_FALSE(wasMoved) << zntest::Narrow(entry) << " could be swapped for a link";
        if (wasMoved) {
            ASSERT_TRUE(MoveFileW(moved.c_str(), directory.c_str()));
        } else {
            EXPECT_EQ(error, static_cast<DWORD>(ERROR_SHARING_VIOLATION)) << zntest::Narrow(entry);
        }
    }

    const ChildResult child = extraction.Resume();
    EXPECT_EQ(child.exitCode, 0u);
    EXPECT_TRUE(child.messageBoxes.empty());
    zntest::ExpectCompleteTree(folder);
}

// Outside Wine nothing moves a directory past the handles the extraction
// holds (see the test above); Wine's host can, and then the files must
// still go into the directory that was made, wherever it now is, or not be
// written at all: never through the link now standing at its name.
TEST(ExtractPausedBeforeTheFiles, TreeDirectorySwappedForALinkIsNotFollowed) {
    for (const std::wstring entry : {L"RIZEDUZ\\", L"RIZEDUZ\\Include\\", L"RIZEDUZ\\Lib\\"}) {
        TempDir temp;
        const std::wstring folder = temp / L"SDK";
        const std::wstring outside = temp / L"outside";
        const std::wstring moved = temp / L"moved";
        ASSERT_TRUE(CreateDirectoryW(outside.c_str(), nullptr));
        PausedExtraction extraction(folder, temp / L"peak.txt");
        ASSERT_TRUE(extraction.Paused()) << zntest::Narrow(entry);

        const std::wstring directory = TreeDirectory(folder, entry);
        if (!zntest::MoveAsTheHost(directory, moved)) {
            GTEST_SKIP() << "no host to move a directory past the handles open on it";
        }
        const zntest::TreeLink link(directory, outside, true);
        ASSERT_TRUE(link.Made());
        const ChildResult child = extraction.Resume();

        EXPECT_TRUE(zntest::ListFilesRecursively(outside).empty())
            << zntest::Narrow(entry) << ": written through the link";
        ASSERT_EQ(child.messageBoxes.size(), child.exitCode == 0 ? 0u : 1u) << zntest::Narrow(entry);
        std::vector<std::wstring> reported = ReportLines(child);
        for (const PayloadEntry& file : kPayloadFiles) {
            const std::wstring relative = std::wstring(file.subDir) + L"\\" + file.fileName;
            const std::wstring path = folder + L"\\" + relative;
            const bool wasReported = TakeLine(&reported, L"Failed to write file \"" + path + L"\"");
            std::vector<unsigned char> bytes;
            if (relative.compare(0, entry.size(), entry) != 0) {
                EXPECT_FALSE(wasReported) << zntest::Narrow(relative);
                EXPECT_TRUE(zntest::ReadWholeFile(path, &bytes) &&
                            bytes == zntest::PayloadSourceBytes(file.subDir, file.fileName))
                    << zntest::Narrow(relative);
            } else if (!wasReported) {
                // Written into the directory that was made, now moved.
                const std::wstring movedPath = moved + L"\\" + relative.substr(entry.size());
                EXPECT_TRUE(zntest::ReadWholeFile(movedPath, &bytes) &&
                            bytes == zntest::PayloadSourceBytes(file.subDir, file.fileName))
                    << zntest::Narrow(relative) << " neither written nor reported";
            }
        }
        EXPECT_TRUE(reported.empty()) << zntest::Narrow(entry) << ": reported as well: "
                                      << zntest::Narrow(reported.front());
    }
}
