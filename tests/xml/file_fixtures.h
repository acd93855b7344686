// Writing fixture files and encoding test text, for the file tests.
#pragma once

#include <string>

namespace zntest {

// Writes bytes to a file; the test fails when it cannot.
void WriteBytes(const std::wstring& path, const std::string& bytes);
std::string ReadBytes(const std::wstring& path);

// UTF-16 text in a code page or UTF-8, through the system conversion.
std::string Encode(const std::wstring& text, unsigned codePage);
std::string Utf16Bytes(const std::wstring& text, bool bigEndian);

// The first line of the system's message for an error code.
std::wstring SystemMessage(unsigned long code);

bool CodePageConverts(unsigned codePage);

}  // namespace zntest
