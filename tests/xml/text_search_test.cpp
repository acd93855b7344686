#include "xml/text_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <cwchar>
#include <vector>

#include "tests/support/guarded_buffer.h"

using namespace Znapi;

namespace {

constexpr int kLongest = 40;  // several eight-unit steps and every tail length
constexpr int kPhases = 8;    // start addresses modulo 16 bytes

// Filler that matches no searched unit; the look-alikes share a byte with
// "<" or ">" and must not match either.
const wchar_t kFiller[] = {L'a', L'\u3C00', L'\u013C', L'\u3E3E', L' '};

std::vector<wchar_t> Filled(int phase, int length) {
    std::vector<wchar_t> units(static_cast<size_t>(phase + length + 1));
    for (size_t i = 0; i < units.size(); ++i) units[i] = kFiller[i % (sizeof(kFiller) / sizeof(kFiller[0]))];
    return units;
}

}  // namespace

// Every length, start phase and place of the sought unit (and none): the
// eight-unit search finds what the one-unit loop finds.
TEST(TextSearch, FindsWhatTheScalarSearchFinds) {
    for (int phase = 0; phase < kPhases; ++phase) {
        for (int length = 0; length <= kLongest; ++length) {
            for (int at = -1; at < length; ++at) {
                std::vector<wchar_t> units = Filled(phase, length);
                const wchar_t* p = units.data() + phase;
                const wchar_t* end = p + length;
                units[phase + length] = L'<';  // just past the range: never found
                if (at >= 0) units[phase + at] = L'<';
                SCOPED_TRACE(testing::Message() << "phase " << phase << " length " << length << " at " << at);
                ASSERT_EQ(FindUnit(p, end, L'<'), FindUnitScalar(p, end, L'<'));
                ASSERT_EQ(FindUnit(p, end, L'<'), at < 0 ? end : p + at);
                // ">" before, at or after the "<".
                for (int other = -1; other < length; ++other) {
                    std::vector<wchar_t> both = units;
                    if (other >= 0 && other != at) both[phase + other] = L'>';
                    const wchar_t* q = both.data() + phase;
                    ASSERT_EQ(FindEitherUnit(q, q + length, L'<', L'>'),
                              FindEitherUnitScalar(q, q + length, L'<', L'>'));
                }
            }
        }
    }
}

// The length scan of a NUL-terminated text reads nothing past the 16-byte
// block that holds the NUL: a text ending at (or just before) a no-access
// page is measured without a fault, from every start address, even and odd.
TEST(TextSearch, TerminatedLengthStopsAtTheNulBeforeAGuardPage) {
    for (int offset = 0; offset < 16; ++offset) {
        for (int length = 0; length <= kLongest; ++length) {
            const size_t bytes = 2 * static_cast<size_t>(length + 1);
            zntest::GuardedBuffer buffer(bytes, zntest::GuardedBuffer::Placement{offset, true}, 0xFF);
            std::vector<wchar_t> units = Filled(0, length);
            units[length] = L'\0';
            // A unit whose low byte is 0 is not the end.
            if (length > 1) units[length / 2] = L'\u0100';
            std::memcpy(buffer.data(), units.data(), bytes);
            const wchar_t* text = reinterpret_cast<const wchar_t*>(buffer.data());
            SCOPED_TRACE(testing::Message() << "offset " << offset << " length " << length);
            ASSERT_EQ(TerminatedLength(text), static_cast<size_t>(length));
        }
    }
}

// NUL units and bytes at every place of every length and phase: counted as
// one at a time counts them, and left out with the other units in order.
TEST(TextSearch, CountsAndRemovesNuls) {
    for (int phase = 0; phase < kPhases; ++phase) {
        for (int length = 0; length <= kLongest; ++length) {
            for (int every = 1; every <= 9; every += 4) {  // NULs at every 1st, 5th or 9th place
                for (int first = 0; first < every && first <= length; ++first) {
                    std::vector<wchar_t> units = Filled(phase, length);
                    wchar_t* p = units.data() + phase;
                    units[phase + length] = L'\0';  // past the range: never counted
                    size_t nuls = 0;
                    std::wstring expected;
                    for (int i = 0; i < length; ++i) {
                        if (i >= first && (i - first) % every == 0) {
                            p[i] = L'\0';
                            ++nuls;
                        } else {
                            p[i] = static_cast<wchar_t>(L'\u0100' + i);  // low byte 0 in the first
                            expected += p[i];
                        }
                    }
                    SCOPED_TRACE(testing::Message() << "phase " << phase << " length " << length << " every "
                                                    << every << " first " << first);
                    std::vector<unsigned char> bytes(static_cast<size_t>(phase + length));
                    for (int i = 0; i < length; ++i) bytes[phase + i] = static_cast<unsigned char>(p[i]);
                    ASSERT_EQ(CountNulUnits(p, static_cast<size_t>(length)), nuls);
                    ASSERT_EQ(CountNulBytes(bytes.data() + phase, static_cast<size_t>(length)),
                              static_cast<size_t>(std::count(bytes.begin() + phase, bytes.end(), 0)));
                    const size_t kept = RemoveNulUnits(p, static_cast<size_t>(length));
                    ASSERT_EQ(std::wstring(p, kept), expected);
                }
            }
        }
    }
}
