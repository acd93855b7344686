/*
 * Maps an encoding name to its code page through the hashed table of encoding_name_table.h. The
 * name is folded to lower case into `folded`, and its folded characters are summed to pick a
 * bucket. Entries in that bucket are then matched on length and on folded text.
 */
#include "xml/encoding_names.h"

#include <cwchar>

#include "xml/ascii.h"
#include "xml/encoding_name_table.h"

namespace Znapi {
namespace {

constexpr size_t kLongestName = 99;

}  // namespace

int EncodingCodePage(const wchar_t* name) {
    if (!name || !*name) return kCodePageAnsi;
    if (std::wcsncmp(name, L"UTF-32", 6) == 0) return kCodePageUtf32;
    const size_t length = std::wcslen(name);
    // Besides rejecting names that no entry can match, this bound keeps `folded` within its 100
    // characters.
    if (length > kLongestName) return kCodePageUnknown;

    wchar_t folded[kLongestName + 1];
    unsigned hash = 0;
    for (size_t i = 0; i < length; ++i) {
        folded[i] = FoldAscii(name[i]);
        hash += folded[i];
    }
    for (const wchar_t* const* entry = kEncodingBuckets[hash % kEncodingBucketCount]; **entry; ++entry) {
        const wchar_t* e = *entry;
        // Entries are "LLCCCCCname". The two-digit length is compared first so that wmemcmp never
        // reads past a shorter entry's name, and the five-digit code page is read only on a match.
        if (DecimalField(e, 2) == static_cast<int>(length) &&
            std::wmemcmp(e + 7, folded, length) == 0) {
            return DecimalField(e + 2, 5);
        }
    }
    return kCodePageUnknown;
}

bool NeedsNoDefaultCharFlag(int codePage) {
    switch (codePage) {
    case 50220: case 50221: case 50222: case 50225: case 50227: case 50229:
    case 52936: case 54936: case 65000: case 65001:
        return true;
    default:
        return codePage >= 57002 && codePage <= 57011;
    }
}

}  // namespace Znapi
