// One UTF-8 sequence at a time, in both directions.
#pragma once

#include <cstddef>

namespace Znapi {

// Decodes the sequence at `cursor`, which it advances, and returns the code
// point, or -1. Lenient: any byte from 0x80 counts as a continuation, and
// overlong forms and surrogate values pass. A byte below 0x80 where a
// continuation is due ends the sequence with -1 and is not consumed.
int DecodeUtf8Char(const unsigned char*& cursor, const unsigned char* end);

// Adds the length of the UTF-8 form of `codePoint` to `count`; with an output,
// first writes the bytes at output + count.
void EncodeUtf8Char(unsigned codePoint, unsigned char* output, size_t& count);

// Number of bytes of the sequence a lead byte starts (1 for ASCII), or 0 for
// a byte that cannot start one (a continuation byte, or 0xF8 and above).
int Utf8SequenceLength(unsigned char lead);

}  // namespace Znapi

namespace Znapi {

// True when the bytes are well-formed UTF-8: shortest forms only, no
// surrogates, nothing beyond U+10FFFF. NUL bytes count as characters. A
// sequence cut by the end passes when `moreFollows` (the next block holds
// the rest).
bool IsStrictUtf8(const unsigned char* bytes, size_t count, bool moreFollows);

// Converts well-formed UTF-8 (as IsStrictUtf8 judges it with nothing
// following) to UTF-16 at `output`, which has room for `count` units, and
// leaves out NUL characters. Returns the units written, or -1 when the bytes
// are not well formed (the output then holds some of them): only
// well-formed text has one UTF-16 form that every converter agrees on.
ptrdiff_t ConvertWellFormedUtf8(const unsigned char* bytes, size_t count, wchar_t* output);

}  // namespace Znapi
