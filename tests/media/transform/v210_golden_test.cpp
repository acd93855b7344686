// Known results of the V210 packing and unpacking and their group routines.
#include <gtest/gtest.h>

#include <vector>

#include "media/blocks/v210_sse2.h"
#include "tests/media/transform/transform_harness.h"

namespace zntest {
namespace {

using Znapi::Qlx1_0::MxTransform;
using Bytes = std::vector<uint8_t>;

// Equal to Packed10 of samples 0 to 11, as the first assertion of the next test checks.
const Bytes kTwelveSamples = {0x00, 0x04, 0x20, 0xC0, 0x00, 0x04, 0x14, 0x60,
                              0xC0, 0x01, 0x08, 0x24, 0xA0, 0xC0, 0x02};
// The same twelve samples as four 32-bit V210 words, 16 bytes.
const Bytes kTwelveSamplesAsWords = {0x00, 0x04, 0x20, 0x00, 0x03, 0x10, 0x50, 0x00,
                                     0x06, 0x1C, 0x80, 0x00, 0x09, 0x28, 0xB0, 0x00};

// Destination widths are 0 because the Width of a destination goes unread; the source Width of 12
// sets the sample count. The 0xEE fill means any byte left unwritten would show up as a mismatch.
TEST(TransformV210, TwelveSamplesFillFourWords) {
    ASSERT_EQ(Packed10({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), kTwelveSamples);
    Bytes packed = kTwelveSamples;
    Bytes words = kTwelveSamplesAsWords;
    OnEveryVariant([&](MxTransform& t) {
        Bytes toWords(16, 0xEE), toPacked(15, 0xEE);
        t.Uyvy10ToV210(PlaneOver(packed, 12), PlaneOver(toWords, 0));
        t.V210ToUyvy10(PlaneOver(words, 12), PlaneOver(toPacked, 0));
        EXPECT_EQ(toWords, kTwelveSamplesAsWords);
        EXPECT_EQ(toPacked, kTwelveSamples);
    });
}

TEST(TransformV210, LinesEndInsideAWordOrContinueIt) {
    Bytes packed = Packed10({1, 2, 3, 4, 5, 6, 7, 8});
    OnEveryVariant([&](MxTransform& t) {
        // A positive pitch starts each line at a new word; the fields that
        // the last sample leaves are zero.
        Bytes pitched(16, 0xEE);
        // Each source line of 4 samples takes 40 bits, so its pitch is 5 bytes; the two
        // destination lines of two words each are 8 bytes apart.
        t.Uyvy10ToV210(PlaneOver(packed, 4, 1, 5), PlaneOver(pitched, 0, 2, 8));
        Bytes expected = V210({1, 2, 3, 4});
        const Bytes second = V210({5, 6, 7, 8});
        expected.insert(expected.end(), second.begin(), second.end());
        EXPECT_EQ(pitched, expected);

        // Back to back, the second line's first two samples complete the
        // first line's second word.
        Bytes stream(16, 0xEE);
        // With no pitch, the 8 samples run on as one stream and fill three words, 12 bytes, so the
        // last 4 bytes keep their 0xEE.
        t.Uyvy10ToV210(PlaneOver(packed, 4, 1, -1), PlaneOver(stream, 0, 2, -1));
        expected = V210({1, 2, 3, 4, 5, 6, 7, 8});
        expected.insert(expected.end(), {0xEE, 0xEE, 0xEE, 0xEE});
        EXPECT_EQ(stream, expected);
    });
}

TEST(TransformV210, AShortUnpackedLineChangesOnlyItsOwnBits) {
    Bytes words = V210({0x3FF, 0x001, 0x2AA});
    OnEveryVariant([&](MxTransform& t) {
        // Two samples take twenty bits: the upper half of the third byte and
        // everything after it stay as they were.
        Bytes dst = {0x55, 0x55, 0xF5, 0x55};
        // Only one line is converted, so the pitch of 8 never reaches past the 4-byte buffer. The
        // third source sample must not appear in the output.
        t.V210ToUyvy10(PlaneOver(words, 2), PlaneOver(dst, 0, 1, 8));
        Bytes expected = Packed10({0x3FF, 0x001});
        // The upper nibble of byte 2 and all of byte 3 keep their values from dst.
        expected[2] |= 0xF0;
        expected.push_back(0x55);
        EXPECT_EQ(dst, expected);
    });
}

TEST(TransformV210, RoundTripGivesTheSamplesBack) {
    for (int width : {6, 12, 18, 30, 1920, 3840}) {
        SCOPED_TRACE(width);
        std::vector<unsigned> samples;
        for (int k = 0; k < 3 * width; ++k) samples.push_back((k * 389u + 17) % 1024);
        Bytes packed = Packed10(samples);
        OnEveryVariant([&](MxTransform& t) {
            // (width + 2) / 3 is the number of words per line, rounded up; width 30 gives 10 words
            // per line, 120 bytes over the 3 back-to-back lines.
            Bytes words(3 * ((width + 2) / 3) * 4), back(packed.size());
            t.Uyvy10ToV210(PlaneOver(packed, width), PlaneOver(words, 0, 3));
            t.V210ToUyvy10(PlaneOver(words, width), PlaneOver(back, 0, 3));
            EXPECT_EQ(back, packed);
        });
    }
}

TEST(TransformV210, GroupRoutinesConvertWholeGroupsOfTwelve) {
    struct Case {
        int count;
        int groups;
    };
    // A count is rounded up to whole groups of twelve, and a count of zero or less converts
    // nothing: 13 samples convert two groups.
    for (const Case& c : {Case{-5, 0}, Case{0, 0}, Case{1, 1}, Case{12, 1}, Case{13, 2}}) {
        SCOPED_TRACE(c.count);
        Bytes packed = kTwelveSamples;
        packed.insert(packed.end(), kTwelveSamples.begin(), kTwelveSamples.end());
        // Each buffer has room for two groups plus 4 spare bytes, all filled with 0xEE, so a group
        // that is not converted still reads 0xEE.
        Bytes words(32 + 4, 0xEE), back(30 + 4, 0xEE);
        Znapi::Blocks::Packed10ToV210Words(packed.data(), words.data(), c.count);
        Znapi::Blocks::V210WordsToPacked10(words.data(), back.data(), c.count);
        for (int g = 0; g < 2; ++g) {
            const bool converted = g < c.groups;
            EXPECT_EQ(Bytes(words.begin() + 16 * g, words.begin() + 16 * g + 16),
                      converted ? kTwelveSamplesAsWords : Bytes(16, 0xEE));
            EXPECT_EQ(Bytes(back.begin() + 15 * g, back.begin() + 15 * g + 15),
                      converted ? kTwelveSamples : Bytes(15, 0xEE));
        }
    }
}

TEST(TransformV210, TheTopTwoBitsOfAWordAreNoSample) {
    Bytes words = kTwelveSamplesAsWords;
    // Sets the top two bits of each word's last byte; both the group routine and every variant
    // must ignore them.
    for (int w = 0; w < 4; ++w) words[4 * w + 3] |= 0xC0;
    Bytes packed(15);
    Znapi::Blocks::V210WordsToPacked10(words.data(), packed.data(), 12);
    EXPECT_EQ(packed, kTwelveSamples);
    OnEveryVariant([&](MxTransform& t) {
        Bytes unpacked(15);
        t.V210ToUyvy10(PlaneOver(words, 12), PlaneOver(unpacked, 0));
        EXPECT_EQ(unpacked, kTwelveSamples);
    });
}

}  // namespace
}  // namespace zntest
