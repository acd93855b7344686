/*
 * Helpers for the file tests, built on Win32 calls. They write and read raw bytes and turn UTF-16
 * text into code-page bytes or into UTF-16 bytes of a chosen byte order. They also give the first
 * line of a system error message, as it appears in file_error notes.
 */
#include "tests/xml/file_fixtures.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/temp_dir.h"
#include "platform/win32.h"

namespace zntest {

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    // A failed ASSERT here returns only from this helper; the calling test goes on.
    ASSERT_TRUE(WriteWholeFileForTest(path, std::vector<unsigned char>(bytes.begin(), bytes.end())))
        << Narrow(path);
}

std::string ReadBytes(const std::wstring& path) {
    std::vector<unsigned char> bytes;
    if (!ReadWholeFile(path, &bytes)) return std::string("<unreadable>");
    return std::string(bytes.begin(), bytes.end());
}

std::string Encode(const std::wstring& text, unsigned codePage) {
    // Empty input returns early because WideCharToMultiByte fails when asked to convert zero
    // characters.
    if (text.empty()) return std::string();
    const int needed =
        WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(needed, '\0');
    WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), &bytes[0], needed, nullptr, nullptr);
    return bytes;
}

std::string Utf16Bytes(const std::wstring& text, bool bigEndian) {
    std::string bytes;
    for (wchar_t unit : text) {
        // For U+00E9 this gives E9 00 in little-endian order and 00 E9 in big-endian order.
        const char low = static_cast<char>(unit & 0xFF);
        const char high = static_cast<char>((unit >> 8) & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

std::wstring SystemMessage(unsigned long code) {
    wchar_t message[100];
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                                        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), message, 100, nullptr);
    std::wstring line(message, length);
    // System messages end in a line break; cutting there lets the result sit inside a note's msg
    // attribute.
    return line.substr(0, line.find_first_of(L"\r\n"));
}

bool CodePageConverts(unsigned codePage) {
    return IsValidCodePage(codePage) != 0;
}

}  // namespace zntest
