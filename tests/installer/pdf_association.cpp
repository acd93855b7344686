/*
 * Points the .pdf file association at a chosen program id for a test's lifetime, and can aim it at
 * a recorder that captures what the shell opens. PdfAssociation reads the old default value of
 * .pdf before overwriting it, and on destruction puts it back or deletes the key. PdfRecorder
 * registers a program id whose open command relaunches this test program as the record_open child
 * scenario. That scenario writes the opened path as UTF-16 plus a line feed into the recorder's
 * file, and WaitForRecordedOpen polls that file until the line is complete. EulaPdfName looks the
 * agreement PDF's name up in the payload table.
 */
#include "tests/installer/pdf_association.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "installer/payload_table.h"
#include "installer/resources/resource.h"
#include "platform/win32.h"
#include "tests/support/child_process.h"

namespace zntest {
namespace {

const wchar_t kRecorderProgId[] = L"ZnTest.PdfRecorder";

bool SetDefaultValue(HKEY root, const std::wstring& keyPath, const std::wstring& value) {
    HKEY key;
    if (RegCreateKeyExW(root, keyPath.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return false;
    }
    // The size counts the terminating null: a five-character value is stored as (5 + 1) * 2 = 12
    // bytes.
    const LONG status = RegSetValueExW(key, nullptr, 0, REG_SZ,
                                       reinterpret_cast<const BYTE*>(value.c_str()),
                                       static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

bool GetDefaultValue(HKEY root, const std::wstring& keyPath, std::wstring* value) {
    wchar_t buffer[1024];
    DWORD size = sizeof(buffer);
    // Any failure, including a missing key or value, returns false and leaves *value untouched.
    if (RegGetValueW(root, keyPath.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, buffer, &size) !=
        ERROR_SUCCESS) {
        return false;
    }
    *value = buffer;
    return true;
}

// Registers a program id whose open command runs the recorder into `recordFile`.
std::wstring RegisterRecorder(const std::wstring& recordFile) {
    // The shell replaces %1 with the opened file's path; both paths are quoted so spaces in them
    // survive.
    const std::wstring command = L"\"" + ThisProgramPath() + L"\" --zn-child=record_open \"" +
                                 recordFile + L"\" \"%1\"";
    EXPECT_TRUE(SetDefaultValue(HKEY_CLASSES_ROOT,
                                std::wstring(kRecorderProgId) + L"\\shell\\open\\command",
                                command));
    return kRecorderProgId;
}

}  // namespace

PdfAssociation::PdfAssociation(const std::wstring& progId) {
    // The old value must be read before it is overwritten; m_hadOld tells the destructor whether
    // to restore it or delete the key.
    m_hadOld = GetDefaultValue(HKEY_CLASSES_ROOT, L".pdf", &m_old);
    EXPECT_TRUE(SetDefaultValue(HKEY_CLASSES_ROOT, L".pdf", progId));
}

PdfAssociation::~PdfAssociation() {
    if (m_hadOld) {
        SetDefaultValue(HKEY_CLASSES_ROOT, L".pdf", m_old);
    } else {
        RegDeleteKeyW(HKEY_CLASSES_ROOT, L".pdf");
    }
}

// Members are built in declaration order: the temporary folder, the file path in it, the
// registered program id, then the association pointing .pdf at it. Destruction runs backwards, so
// .pdf is restored before the folder goes.
PdfRecorder::PdfRecorder()
    : m_recordFile(m_recordDir / L"opened.txt"),
      m_progId(RegisterRecorder(m_recordFile)),
      m_association(m_progId) {}

std::wstring PdfRecorder::WaitForRecordedOpen() const {
    // 500 tries 20 ms apart give the ten seconds the header promises.
    for (int i = 0; i < 500; ++i) {
        std::vector<unsigned char> bytes;
        if (ReadWholeFile(m_recordFile, &bytes) && bytes.size() >= 2 &&
            bytes[bytes.size() - 2] == '\n' && bytes.back() == 0) {
            std::wstring path;
            for (size_t j = 0; j + 1 < bytes.size(); j += 2) {
                // Bytes are read as little-endian pairs: 43 00 3A 00 0A 00 give L"C:\n", and the
                // substring below drops the line feed.
                path += static_cast<wchar_t>(bytes[j] | (bytes[j + 1] << 8));
            }
            return path.substr(0, path.size() - 1);
        }
        Sleep(20);
    }
    return L"(nothing was opened)";
}

std::wstring EulaPdfName() {
    for (const PayloadEntry& entry : kPayloadFiles) {
        // The first entry with the agreement resource's id wins; an empty name means no entry has
        // it.
        if (entry.resourceId == IDR_EULA_PDF) return entry.fileName;
    }
    return L"";
}

}  // namespace zntest

// Started by the shell for a .pdf as: record_open <record file> <path>.
// Writes the path, then a line feed, as UTF-16.
ZN_CHILD_SCENARIO(record_open) {
    // Distinct exit codes: 2 for a wrong argument count, 3 when the record file cannot be opened.
    if (arguments.size() != 2) return 2;
    const std::wstring line = arguments[1] + L"\n";
    // Binary mode stops the line feed from being expanded to a carriage return and line feed,
    // which WaitForRecordedOpen would not recognise as the end.
    FILE* file = _wfopen(arguments[0].c_str(), L"wb");
    if (file == nullptr) return 3;
    fwrite(line.data(), sizeof(wchar_t), line.size(), file);
    fclose(file);
    return 0;
}
