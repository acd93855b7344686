// Known results of the frame copies, the line copier and the pair swaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "media/transform/copy_lines.h"
#include "tests/media/transform/transform_harness.h"

namespace zntest {
namespace {

using Znapi::Qlx1_0::MxPlaneDescr;
using Znapi::Qlx1_0::MxTransform;
using Bytes = std::vector<uint8_t>;

// For each format a whole-frame copy runs on every variant, and every case gives the exact bytes
// one line of its width must take.
TEST(TransformCopies, EachFormatCopiesTheBytesOfItsLineSize) {
    using Copy = void (MxTransform::*)(const MxPlaneDescr&, const MxPlaneDescr&);
    // Each case names a copy, a width in samples and the bytes one such line takes: 3840 samples
    // of Uyvy10 at 10 bits are 4800 bytes, and 6 samples are 60 bits, rounded up to 8 bytes.
    struct Case {
        const char* name;
        Copy copy;
        int width;
        size_t lineBytes;
    };
    // The V210 cases expect the format's own line size, not a tight 10-bit one: 3840 samples would
    // be 4800 bytes tightly packed but are 5120 here.
    const Case cases[] = {
        {"Uyvy8", &MxTransform::CopyFrameUyvy8, 3840, 3840},
        {"Uyvy10", &MxTransform::CopyFrameUyvy10, 3840, 4800},
        {"Uyvy10 odd pixels", &MxTransform::CopyFrameUyvy10, 6, 8},
        {"Uyvy16", &MxTransform::CopyFrameUyvy16, 3840, 7680},
        {"Rgb8", &MxTransform::CopyFrameRgb8, 5760, 5760},
        {"V210", &MxTransform::CopyFrameV210, 2560, 3416},
        {"V210 1920 pixels", &MxTransform::CopyFrameV210, 3840, 5120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The source plane says one line while the destination says three, and all three lines
        // must arrive, so the line count follows the destination.
        Bytes src = Counting(3 * c.lineBytes);
        // The destination is built inside the lambda, so every variant writes into a fresh 0xEE
        // fill whose 16 spare bytes must stay untouched.
        OnEveryVariant([&](MxTransform& t) {
            // Three lines back to back: exactly three line sizes are written.
            Bytes dst(3 * c.lineBytes + 16, 0xEE);
            (t.*c.copy)(PlaneOver(src, c.width, 1), PlaneOver(dst, 0, 3));
            EXPECT_TRUE(std::equal(src.begin(), src.end(), dst.begin()));
            EXPECT_EQ(Bytes(dst.end() - 16, dst.end()), Bytes(16, 0xEE));
        });
    }
}

TEST(TransformCopies, PitchesSpreadOrPackTheLines) {
    // 1920 pixels of Uyvy10: 4800 bytes a line.
    Bytes spread = Counting(2 * 5120);
    OnEveryVariant([&](MxTransform& t) {
        Bytes packed(2 * 4800, 0);
        // The checks expect a destination pitch of -1 to pack the lines at their 4800-byte size,
        // while the source's 5120-byte pitch skips 320 unused bytes after its first line.
        t.CopyFrameUyvy10(PlaneOver(spread, 3840, 2, 5120), PlaneOver(packed, 0, 2, -1));
        EXPECT_TRUE(std::equal(packed.begin(), packed.begin() + 4800, spread.begin()));
        EXPECT_TRUE(std::equal(packed.begin() + 4800, packed.end(), spread.begin() + 5120));
    });
}

TEST(TransformCopies, NoLinesCopyNothing) {
    Bytes src = Counting(64);
    OnEveryVariant([&](MxTransform& t) {
        Bytes dst(64, 0xEE);
        // Both destinations give zero lines, so neither the interleaved copy nor the two-plane
        // copy may write a byte of the fill.
        t.CopyFrameUyvy8(PlaneOver(src, 32), PlaneOver(dst, 32, 0));
        t.CopyFrameYuv420P2_8({PlaneOver(src, 32), PlaneOver(src, 32)},
                              {PlaneOver(dst, 32, 0), PlaneOver(dst, 32, 0)});
        EXPECT_EQ(dst, Bytes(64, 0xEE));
    });
}

TEST(TransformCopies, CopyFrameYuv420P2_8TakesEachPlanesOwnLineCount) {
    Bytes luma = Counting(4 * 8), chroma = Counting(2 * 8);
    // Reversed, so a plane that received the other plane's bytes would show.
    std::reverse(chroma.begin(), chroma.end());
    OnEveryVariant([&](MxTransform& t) {
        Bytes lumaOut(4 * 8 + 8, 0xEE), chromaOut(2 * 8 + 8, 0xEE);
        t.CopyFrameYuv420P2_8({PlaneOver(luma, 8), PlaneOver(chroma, 8)},
                              {PlaneOver(lumaOut, 0, 4), PlaneOver(chromaOut, 0, 2)});
        EXPECT_TRUE(std::equal(luma.begin(), luma.end(), lumaOut.begin()));
        EXPECT_TRUE(std::equal(chroma.begin(), chroma.end(), chromaOut.begin()));
        // The two chroma lines end at byte 16, and the fill there stays, so the chroma copy used
        // its own two lines, not luma's four.
        EXPECT_EQ(chromaOut[16], 0xEE);
    });
}

TEST(TransformCopies, CopyLinesWritesExactlyItsBytesAtAnyAlignment) {
    // Line lengths around the 16- and 64-byte steps, destinations at every
    // place within a 64-byte block, strides as given (here a bottom-up
    // destination).
    for (int bytesPerLine : {0, 1, 5, 15, 16, 17, 63, 64, 65, 130, 200}) {
        for (int offset = 0; offset < 64; ++offset) {
            SCOPED_TRACE(testing::Message() << bytesPerLine << " bytes at offset " << offset);
            // Seven bytes past the line length keep the line starts from sharing one alignment,
            // and leave gaps that must keep their fill.
            const int stride = bytesPerLine + 7;
            const Bytes src = Counting(3 * 256);
            alignas(64) uint8_t dst[64 + 3 * 256];
            std::fill(std::begin(dst), std::end(dst), 0xEE);
            // With a negative stride, source line k lands at offset + (2 - k) * stride, as the
            // expected buffer is built below; a length of 0 must leave every byte 0xEE.
            uint8_t* lastLine = dst + offset + 2 * stride;
            Znapi::Qlx1_0::CopyLines(lastLine, src.data(), bytesPerLine, 3, 256, -stride);
            Bytes expected(std::begin(dst), std::end(dst));
            std::fill(expected.begin(), expected.end(), 0xEE);
            for (int line = 0; line < 3; ++line) {
                std::copy(src.begin() + 256 * line, src.begin() + 256 * line + bytesPerLine,
                          expected.begin() + offset + (2 - line) * stride);
            }
            EXPECT_EQ(Bytes(std::begin(dst), std::end(dst)), expected);
        }
    }
}

TEST(TransformSwaps, Uyvy8ToYuyv8SwapsTheBytesOfEachPair) {
    Bytes src = {10, 20, 30, 40};
    OnEveryVariant([&](MxTransform& t) {
        Bytes once(4), twice(4);
        t.Uyvy8ToYuyv8(PlaneOver(src, 4), PlaneOver(once, 0));
        t.Uyvy8ToYuyv8(PlaneOver(once, 4), PlaneOver(twice, 0));
        // Swapping neighbouring bytes twice gives the source back.
        EXPECT_EQ(once, (Bytes{20, 10, 40, 30}));
        EXPECT_EQ(twice, src);
    });
}

TEST(TransformSwaps, EveryPairIsSwappedWhereverTheLineStarts) {
    // 64 samples from a destination 4 bytes after a 16-byte boundary: the
    // vector code starts at the boundary and stops before the last samples.
    for (int offset : {0, 1, 2, 4, 8, 12}) {
        SCOPED_TRACE(offset);
        Bytes bytes = Counting(64);
        Bytes words = Counting(128);
        OnEveryVariant([&](MxTransform& t) {
            alignas(16) uint8_t dst[128 + 16 + 2];
            std::fill(std::begin(dst), std::end(dst), 0xEE);
            MxPlaneDescr out;
            out.Data = dst + offset;
            t.Uyvy8ToYuyv8(PlaneOver(bytes, 64), out);
            // Byte j takes byte j ^ 1, so 0 comes from 1 and 1 from 0; byte 64 keeps its fill.
            for (int j = 0; j < 64; ++j) ASSERT_EQ(dst[offset + j], bytes[j ^ 1]) << j;
            EXPECT_EQ(dst[offset + 64], 0xEE);

            // The reused destination now takes 64 two-byte samples, 128 bytes: whole samples swap
            // in pairs with their two bytes kept in order, and byte 128 keeps its fill.
            t.Uyvy16ToYuyv16(PlaneOver(words, 64), out);
            for (int j = 0; j < 64; ++j) {
                ASSERT_EQ(dst[offset + 2 * j], words[2 * (j ^ 1)]) << j;
                ASSERT_EQ(dst[offset + 2 * j + 1], words[2 * (j ^ 1) + 1]) << j;
            }
            EXPECT_EQ(dst[offset + 128], 0xEE);
        });
    }
}

}  // namespace
}  // namespace zntest
