// TempString: the fixed-size wide text that every installer message and path
// is built in.
#pragma once

#include <cwchar>

class TempString {
public:
    static constexpr int kCapacity = 1024;  // UTF-16 units, terminator included

    // Formats like the C run time's bounded wide printf, where %s and %ls both
    // take a wide string. A failed or truncated format leaves the text empty.
    explicit TempString(const wchar_t* format, ...);
    virtual ~TempString() = default;

    TempString(const TempString&) = delete;
    TempString& operator=(const TempString&) = delete;

    const wchar_t* Text() const { return m_text; }

private:
    wchar_t m_text[kCapacity];
};
