/*
 * Parses address texts into bytes with small view-based parsers. ParseDotted splits on dots and
 * checks each octet. ParseIpv6Text strips a zone, lets SplitIpv6Groups collect the groups and the
 * position of "::" in Ipv6Groups, then spreads the groups around that zero run. Each parser fills
 * local storage and copies to the caller only after the whole text is accepted.
 */
#include "platform/ip_address_text.h"

#include <cstring>

namespace Znapi {
namespace {

constexpr size_t kIpv6Groups = 8;

template <typename Char>
int DecimalDigit(Char c) {
    return c >= Char('0') && c <= Char('9') ? int(c - Char('0')) : -1;
}

// Only the ASCII digits count: locale-dependent classification would let
// other scripts' digits in.
template <typename Char>
int HexDigit(Char c) {
    if (c >= Char('0') && c <= Char('9')) return int(c - Char('0'));
    if (c >= Char('a') && c <= Char('f')) return int(c - Char('a')) + 10;
    if (c >= Char('A') && c <= Char('F')) return int(c - Char('A')) + 10;
    return -1;
}

// One to three decimal digits, nothing else.
template <typename Char>
bool ParseSmallDecimal(std::basic_string_view<Char> text, int* value) {
    // At most three digits, so the value stays at 999 or below and cannot overflow; an empty text
    // is refused.
    if (text.empty() || text.size() > 3) return false;
    int read = 0;
    for (Char c : text) {
        const int digit = DecimalDigit(c);
        if (digit < 0) return false;
        read = read * 10 + digit;
    }
    *value = read;
    return true;
}

template <typename Char>
bool ParseOctet(std::basic_string_view<Char> text, uint8_t* octet) {
    int value = 0;
    // "0" alone is accepted and "01" is refused; "256" parses but fails the range check.
    if (text.size() > 1 && text[0] == Char('0')) return false;
    if (!ParseSmallDecimal(text, &value) || value > 255) return false;
    *octet = static_cast<uint8_t>(value);
    return true;
}

template <typename Char>
bool ParseDotted(std::basic_string_view<Char> text, uint8_t address[4]) {
    uint8_t octets[4];
    for (int i = 0; i < 4; ++i) {
        const size_t dot = text.find(Char('.'));
        const bool last = i == 3;
        // The first three pieces must end in a dot and the fourth must not: "1.2.3" fails at i =
        // 2, which finds no dot, and "1.2.3.4.5" fails at i = 3, which still finds one.
        if (last != (dot == std::basic_string_view<Char>::npos)) return false;
        if (!ParseOctet(text.substr(0, dot), &octets[i])) return false;
        if (!last) text.remove_prefix(dot + 1);
    }
    std::memcpy(address, octets, sizeof octets);
    return true;
}

bool ParseGroup(std::wstring_view text, uint16_t* group) {
    if (text.empty() || text.size() > 4) return false;
    unsigned value = 0;
    for (wchar_t c : text) {
        const int digit = HexDigit(c);
        if (digit < 0) return false;
        value = value * 16 + unsigned(digit);
    }
    *group = static_cast<uint16_t>(value);
    return true;
}

// The groups of an IPv6 text before the zero run is placed.
struct Ipv6Groups {
    uint16_t values[kIpv6Groups] = {};
    size_t count = 0;
    // Nine means no run. A run can be recorded at any count from 0 to 8, so HasZeroRun tests
    // against 8.
    size_t zeroRunAt = kIpv6Groups + 1;  // none

    bool HasZeroRun() const { return zeroRunAt <= kIpv6Groups; }
    bool Add(uint16_t value) {
        if (count == kIpv6Groups) return false;
        values[count++] = value;
        return true;
    }
};

// One piece between colons: a group, or the dotted tail that ends the text.
bool ParsePiece(std::wstring_view piece, bool endsText, Ipv6Groups* groups) {
    if (piece.find(L'.') == std::wstring_view::npos) {
        uint16_t value = 0;
        return ParseGroup(piece, &value) && groups->Add(value);
    }
    uint8_t tail[4];
    if (!endsText || !ParseDotted(piece, tail)) return false;
    return groups->Add(static_cast<uint16_t>(tail[0] << 8 | tail[1])) &&
           groups->Add(static_cast<uint16_t>(tail[2] << 8 | tail[3]));
}

bool SplitIpv6Groups(std::wstring_view text, Ipv6Groups* groups) {
    // A leading "::" is taken here because the loop would read its first colon as an empty piece;
    // "::" alone yields no groups and a run at 0.
    if (text.substr(0, 2) == L"::") {
        groups->zeroRunAt = 0;
        text.remove_prefix(2);
        if (text.empty()) return true;
    }
    while (true) {
        const size_t colon = text.find(L':');
        const bool endsText = colon == std::wstring_view::npos;
        if (!ParsePiece(text.substr(0, colon), endsText, groups)) return false;
        if (endsText) return true;
        text.remove_prefix(colon + 1);
        // A colon right after a separator marks the run at the current group count: for "fe80::1"
        // the run is recorded at 1, after fe80.
        if (!text.empty() && text[0] == L':') {
            if (groups->HasZeroRun()) return false;  // a second run is ambiguous
            groups->zeroRunAt = groups->count;
            text.remove_prefix(1);
            if (text.empty()) return true;
        } else if (text.empty()) {
            return false;  // a single trailing colon
        }
    }
}

bool IsZoneCharacter(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || DecimalDigit(c) >= 0 ||
           c == L'-' || c == L'.' || c == L'_' || c == L'~';
}

// The system writes link-local addresses with the zone they belong to.
bool DropZone(std::wstring_view* text) {
    // Cuts at the first '%'; any later '%' fails the character check. "fe80::1%eth0" leaves
    // "fe80::1".
    const size_t percent = text->find(L'%');
    if (percent == std::wstring_view::npos) return true;
    const std::wstring_view zone = text->substr(percent + 1);
    if (zone.empty()) return false;
    for (wchar_t c : zone) {
        if (!IsZoneCharacter(c)) return false;
    }
    text->remove_suffix(zone.size() + 1);
    return true;
}

}  // namespace

bool ParseIpv4Text(std::string_view text, uint8_t address[4]) { return ParseDotted(text, address); }

bool ParseIpv4Text(std::wstring_view text, uint8_t address[4]) {
    return ParseDotted(text, address);
}

bool ParseIpv6Text(std::wstring_view text, uint8_t address[16]) {
    Ipv6Groups groups;
    if (!DropZone(&text) || !SplitIpv6Groups(text, &groups)) return false;
    // "::" stands for at least one zero group.
    if (groups.HasZeroRun() ? groups.count >= kIpv6Groups : groups.count != kIpv6Groups) {
        return false;
    }
    uint16_t full[kIpv6Groups] = {};
    // For "fe80::1" the count is 2, so zeros is 6. fe80 goes to full[0], and when i reaches
    // zeroRunAt (1), out jumps to 7 and 1 lands in full[7]. A run at the end is never reached by i
    // and needs no jump, since full starts zeroed.
    const size_t zeros = kIpv6Groups - groups.count;
    for (size_t i = 0, out = 0; i < groups.count; ++i, ++out) {
        if (i == groups.zeroRunAt) out += zeros;
        full[out] = groups.values[i];
    }
    for (size_t i = 0; i < kIpv6Groups; ++i) {
        // Each group is written high byte first, so fe80 becomes FE then 80.
        address[2 * i] = static_cast<uint8_t>(full[i] >> 8);
        address[2 * i + 1] = static_cast<uint8_t>(full[i]);
    }
    return true;
}

bool ParsePrefixLength(std::wstring_view text, int* prefix) {
    // Only the digit count is checked: 0 to 999 pass, "08" gives 8, and "0128" is refused for its
    // length.
    return ParseSmallDecimal(text, prefix);
}

}  // namespace Znapi
