// The character classes of the scanner and the tokenizer, in one table: each
// ASCII character has a bit per class it belongs to. Every character from
// 0x80 up belongs to the same classes (it only ever starts or continues a
// name), so the table needs one more row for all of them.
#pragma once

#include <array>
#include <cstdint>

namespace Znapi {

enum XmlCharClass : uint8_t {
    CharBlank = 0x1,              // space, tab, LF, CR
    CharEndsName = 0x2,           // ends a tag name: a blank, "/", ">"
    CharEndsToken = 0x4,          // ends a token: a blank, < > = \ / ? ! " ' ;
    CharEndsComparedName = 0x8,   // where a compared name may go on: NUL, space, = / [ ]
    CharEndsAttributeName = 0x10, // a blank, = > / ?
    CharStartsStartTag = 0x20,    // after "<": A-Z, ":", "_", anything above "`"
    CharEndsUnquotedValue = 0x40, // a blank, ">"
    CharEndsPlainName = 0x80,     // what ends a token, and NUL: a name free of these is one token
};

// Classes of a character from 0x80 up.
constexpr uint8_t kWideCharClasses = CharStartsStartTag;

constexpr std::array<uint8_t, 129> BuildCharClasses() {
    std::array<uint8_t, 129> classes{};
    const auto add = [&classes](const char* characters, uint8_t bits) {
        for (const char* c = characters; *c; ++c) classes[static_cast<unsigned char>(*c)] |= bits;
    };
    add(" \t\n\r", CharBlank | CharEndsName | CharEndsToken | CharEndsAttributeName | CharEndsUnquotedValue);
    add("/>", CharEndsName);
    add("<>=\\/?!\"';", CharEndsToken);
    add(" =/[]", CharEndsComparedName);
    classes[0] |= CharEndsComparedName;
    add("=>/?", CharEndsAttributeName);
    add(">", CharEndsUnquotedValue);
    add(":_ABCDEFGHIJKLMNOPQRSTUVWXYZ", CharStartsStartTag);
    for (int c = '`' + 1; c < 128; ++c) classes[c] |= CharStartsStartTag;
    for (int c = 0; c < 128; ++c) {
        if (classes[c] & CharEndsToken) classes[c] |= CharEndsPlainName;
    }
    classes[0] |= CharEndsPlainName;
    classes[128] = kWideCharClasses;
    return classes;
}

// Row 128 holds the classes of every character from 0x80 up: the lookup
// needs no branch.
inline constexpr std::array<uint8_t, 129> kCharClasses = BuildCharClasses();

inline bool CharIs(wchar_t c, uint8_t classes) {
    const unsigned u = static_cast<unsigned short>(c);
    return (kCharClasses[u < 128 ? u : 128] & classes) != 0;
}

// The end of the token that starts at `p` (not a blank): one character when
// that one ends tokens, else the run up to the first that does.
inline const wchar_t* TokenEnd(const wchar_t* p, const wchar_t* end) {
    if (p < end && CharIs(*p, CharEndsToken)) return p + 1;
    while (p < end && !CharIs(*p, CharEndsToken)) ++p;
    return p;
}

// True when the token equals the start of the name, and the name ends right
// after it or goes on with one of space, "=", "/", "[", "]". With
// `ignoreCase`, ASCII letters match in either case up to the first character
// beyond ASCII, and exactly from there on. The name is read as ending at its
// first NUL.
inline bool TokenMatchesName(const wchar_t* token, int32_t tokenLength, const wchar_t* name, int32_t nameLength,
                             bool ignoreCase) {
    for (int32_t i = 0; i < tokenLength; ++i) {
        const wchar_t t = token[i];
        const wchar_t n = i < nameLength ? name[i] : L'\0';
        if (n == 0) return false;
        if (t != n) {
            if (!ignoreCase) return false;
            const wchar_t ft = (t >= L'A' && t <= L'Z') ? static_cast<wchar_t>(t + 32) : t;
            const wchar_t fn = (n >= L'A' && n <= L'Z') ? static_cast<wchar_t>(n + 32) : n;
            if (ft != fn) return false;
        }
        if (t >= 128) ignoreCase = false;
    }
    return CharIs(tokenLength < nameLength ? name[tokenLength] : L'\0', CharEndsComparedName);
}

}  // namespace Znapi
