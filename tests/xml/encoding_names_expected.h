// The encoding names and code pages the class must know, by code page.
#pragma once

#include <cstddef>
#include <vector>

struct ExpectedEncoding {
    int codePage;
    std::vector<const wchar_t*> names;
};

extern const ExpectedEncoding kExpectedEncodings[];
extern const size_t kExpectedEncodingCount;
