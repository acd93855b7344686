// Address texts as the management service and the registry hold them:
// dotted IPv4, IPv6 in its standard text forms, and prefix lengths. Each
// parser takes the whole text or refuses it, and writes its output only on
// success.
#pragma once

#include <cstdint>
#include <string_view>

namespace Znapi {

// Four decimal numbers 0-255 separated by dots, nothing else. A number with a
// leading zero is refused: other readers take it as octal.
bool ParseIpv4Text(std::string_view text, uint8_t address[4]);
bool ParseIpv4Text(std::wstring_view text, uint8_t address[4]);

// The text forms of RFC 4291 (which include the compressed output of
// RFC 5952): eight groups of one to four hexadecimal digits separated by
// colons, one "::" standing for one or more zero groups, and optionally the
// last two groups written as a dotted IPv4 address; after it may stand a zone
// (RFC 4007: "%" and a non-empty zone identifier of letters, digits, "-",
// ".", "_" and "~"), which the bytes do not carry. 16 bytes, each group high
// byte first.
bool ParseIpv6Text(std::wstring_view text, uint8_t address[16]);

// One to three decimal digits.
bool ParsePrefixLength(std::wstring_view text, int* prefix);

}  // namespace Znapi
