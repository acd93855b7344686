// Character references in attribute values and text.
#pragma once

#include <string>

namespace Znapi {

// Copies `length` characters of `text` (-1: up to its terminator), replacing
// numeric references (decimal digits after "#", hexadecimal after "#x") and
// the named references of HTML 4.01 plus "apos". Anything that is not a
// reference to a valid character is copied as written.
std::wstring DecodeEntities(const wchar_t* text, int length);

// The code point of a named reference, or 0. Names match without regard to
// case; of two names that differ only in case the exact one wins, and the
// one with capitals otherwise.
unsigned NamedEntityValue(const wchar_t* name, int length);

}  // namespace Znapi
