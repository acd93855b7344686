// The payload folder the test programs were built from, and what the
// installer should make of it.
#pragma once

#include <string>
#include <vector>

namespace zntest {

// The payload folder (as Wine sees it) the test program's resources come from.
std::wstring PayloadFolder();

// The source bytes of one payload entry, from the payload folder.
std::vector<unsigned char> PayloadSourceBytes(const std::wstring& subDir,
                                              const std::wstring& fileName);

// "RIZEDUZ\Lib\VC16\RIZEDUZMT.lib" for every entry, in table order.
std::vector<std::wstring> PayloadRelativePaths();

// Checks that `folder` holds exactly the thirty payload files, each equal to
// its source, and nothing else.
void ExpectCompleteTree(const std::wstring& folder);

}  // namespace zntest
