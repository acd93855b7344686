// ASCII helpers shared by the name tables, the scanner, the tokenizer and the
// editing code.
#pragma once

namespace Znapi {

// The four blanks of XML: space, tab, line feed, carriage return.
inline bool IsXmlBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r';
}

// The two quotes that delimit attribute values.
inline bool IsXmlQuote(wchar_t c) {
    return c == L'"' || c == L'\'';
}

// Folds A to Z to lower case; every other character stays as it is.
inline wchar_t FoldAscii(wchar_t c) {
    return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
}

// The value of `count` decimal digits, as the hashed tables store numbers.
inline int DecimalField(const wchar_t* digits, int count) {
    int value = 0;
    for (int i = 0; i < count; ++i) value = value * 10 + (digits[i] - L'0');
    return value;
}

}  // namespace Znapi
