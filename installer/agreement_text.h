// The agreement text as the dialog shows it.
#pragma once

#include <string>

// The stored agreement is single-byte text: each byte becomes the character
// of the same value (U+0000 to U+00FF). Exactly `size` bytes are read; the
// text carries no terminator.
std::wstring WidenAgreementText(const unsigned char* bytes, int size);
