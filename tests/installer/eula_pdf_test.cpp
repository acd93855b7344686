// OpenEulaPdf. The tests point the .pdf association of the test prefix at this
// program, which records the path it was asked to open; they hold the
// "pdf_association" lock because the association is shared by the prefix.
#include <gtest/gtest.h>

#include <objbase.h>

#include <cstdlib>
#include <vector>

#include "installer/eula_pdf.h"
#include "installer/payload_table.h"
#include "installer/resources/resource.h"
#include "installer/win32.h"
#include "tests/installer/payload_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

using zntest::ChildResult;
using zntest::TempDir;

namespace {

const wchar_t kRecordVariable[] = L"ZN_TEST_RECORD_OPEN_TO";
const wchar_t kTestProgId[] = L"ZnTest.PdfRecorder";

std::wstring EulaPdfName() {
    for (const PayloadEntry& entry : kPayloadFiles) {
        if (entry.resourceId == IDR_EULA_PDF) return entry.fileName;
    }
    return L"";
}

bool SetDefaultValue(HKEY root, const std::wstring& keyPath, const std::wstring& value) {
    HKEY key;
    if (RegCreateKeyExW(root, keyPath.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return false;
    }
    const LONG status = RegSetValueExW(key, nullptr, 0, REG_SZ,
                                       reinterpret_cast<const BYTE*>(value.c_str()),
                                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

bool GetDefaultValue(HKEY root, const std::wstring& keyPath, std::wstring* value) {
    wchar_t buffer[1024];
    DWORD size = sizeof(buffer);
    if (RegGetValueW(root, keyPath.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, buffer, &size) !=
        ERROR_SUCCESS) {
        return false;
    }
    *value = buffer;
    return true;
}

// Points .pdf at a program id for the life of the object.
class PdfAssociation {
public:
    explicit PdfAssociation(const std::wstring& progId) {
        m_hadOld = GetDefaultValue(HKEY_CLASSES_ROOT, L".pdf", &m_old);
        EXPECT_TRUE(SetDefaultValue(HKEY_CLASSES_ROOT, L".pdf", progId));
    }
    ~PdfAssociation() {
        if (m_hadOld) {
            SetDefaultValue(HKEY_CLASSES_ROOT, L".pdf", m_old);
        } else {
            RegDeleteKeyW(HKEY_CLASSES_ROOT, L".pdf");
        }
    }

private:
    bool m_hadOld = false;
    std::wstring m_old;
};

void RegisterRecorder() {
    const std::wstring command =
        L"\"" + zntest::ThisProgramPath() + L"\" --zn-child=record_open \"%1\"";
    ASSERT_TRUE(SetDefaultValue(HKEY_CLASSES_ROOT,
                                std::wstring(kTestProgId) + L"\\shell\\open\\command", command));
}

// Waits for the recorder started by the shell and returns what it recorded.
std::wstring WaitForRecordedOpen(const std::wstring& recordFile) {
    for (int i = 0; i < 500; ++i) {
        std::vector<unsigned char> bytes;
        if (zntest::ReadWholeFile(recordFile, &bytes) && bytes.size() >= 2 &&
            bytes[bytes.size() - 2] == '\n' && bytes.back() == 0) {
            std::wstring path;
            for (size_t j = 0; j + 1 < bytes.size(); j += 2) {
                path += static_cast<wchar_t>(bytes[j] | (bytes[j + 1] << 8));
            }
            return path.substr(0, path.size() - 1);
        }
        Sleep(20);
    }
    return L"(nothing was opened)";
}

class OpenEulaPdfTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterRecorder();
        m_recordFile = m_recordDir / L"opened.txt";
        SetEnvironmentVariableW(kRecordVariable, m_recordFile.c_str());
    }
    void TearDown() override { SetEnvironmentVariableW(kRecordVariable, nullptr); }

    ChildResult OpenIn(const std::wstring& currentDirectory) {
        zntest::ChildOptions options;
        options.currentDirectory = currentDirectory;
        return zntest::RunChildScenario("open_eula_pdf", {}, options);
    }

    TempDir m_recordDir;
    std::wstring m_recordFile;
};

}  // namespace

ZN_CHILD_SCENARIO(open_eula_pdf) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    OpenEulaPdf();
    return 0;
}

// Started by the shell for a .pdf: writes the path, then a line feed, as UTF-16.
ZN_CHILD_SCENARIO(record_open) {
    wchar_t recordFile[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(kRecordVariable, recordFile, MAX_PATH);
    if (length == 0 || length >= MAX_PATH || arguments.empty()) return 2;
    const std::wstring line = arguments[0] + L"\n";
    FILE* file = _wfopen(recordFile, L"wb");
    if (file == nullptr) return 3;
    fwrite(line.data(), sizeof(wchar_t), line.size(), file);
    fclose(file);
    return 0;
}

TEST_F(OpenEulaPdfTest, WritesTheAbsentPdfThenOpensIt) {
    PdfAssociation association(kTestProgId);
    TempDir cwd;
    const ChildResult child = OpenIn(cwd.Path());
    EXPECT_EQ(child.exitCode, 0u);
    EXPECT_TRUE(child.messageBoxes.empty());

    const std::wstring pdf = cwd / EulaPdfName();
    std::vector<unsigned char> written;
    ASSERT_TRUE(zntest::ReadWholeFile(pdf, &written));
    EXPECT_TRUE(written == zntest::PayloadSourceBytes(L"RIZEDUZ", EulaPdfName()));
    EXPECT_EQ(WaitForRecordedOpen(m_recordFile), pdf);
}

TEST_F(OpenEulaPdfTest, OpensAPresentPdfWithoutRewritingIt) {
    PdfAssociation association(kTestProgId);
    TempDir cwd;
    const std::wstring pdf = cwd / EulaPdfName();
    const std::vector<unsigned char> existing = {'o', 'l', 'd'};
    ASSERT_TRUE(zntest::WriteWholeFileForTest(pdf, existing));

    const ChildResult child = OpenIn(cwd.Path());
    EXPECT_EQ(child.exitCode, 0u);
    std::vector<unsigned char> after;
    ASSERT_TRUE(zntest::ReadWholeFile(pdf, &after));
    EXPECT_TRUE(after == existing);
    EXPECT_EQ(WaitForRecordedOpen(m_recordFile), pdf);
}

TEST_F(OpenEulaPdfTest, ReportsWhenNoProgramOpensPdfFiles) {
    PdfAssociation association(L"ZnTest.NoSuchProgram");
    TempDir cwd;
    const ChildResult child = OpenIn(cwd.Path());
    EXPECT_EQ(child.exitCode, 1u);
    ASSERT_EQ(child.messageBoxes.size(), 1u);
    EXPECT_EQ(child.messageBoxes[0].text, L"Failed to open EULA pdf, aborting.");
    EXPECT_EQ(child.messageBoxes[0].caption, L"eula_pdf_tests");
}
