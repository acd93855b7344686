// Splitting a frame and merging the parts again, and dealing a line to four
// lines and gathering it again, give the frame back: for every format of
// these operations, on every variant, at widths whose half lines are and are
// not whole V210 groups (1920-pixel halves are, 1280- and 2048-pixel halves
// are not), and with half lines of an odd pixel count.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "media/mx_utility.h"
#include "tests/media/transform/transform_harness.h"

namespace zntest {
namespace {

using Znapi::MxPixelFormat;
using Znapi::MxUtility;
using Znapi::Qlx1_0::MxPlaneDescr;
using Znapi::Qlx1_0::MxTransform;
using Bytes = std::vector<uint8_t>;
namespace Formats = Znapi::MxPixelFormats;

// Quadrant frames have twice this many lines, so each quadrant holds five; the
// two-sample-interleave frames have five, an odd count, and their parts are given (5 + 1) / 2 = 3
// lines.
constexpr int kLines = 5;

// `lines` lines of `samples` random samples each (ten bits, or 16 for the
// 16-bit encoding), `pitch` bytes apart.
Bytes RandomLines(Encoding encoding, int64_t samples, int lines, int pitch, std::mt19937& rng) {
    // Bytes after the samples of each line stay zero, as do those of the zero-filled buffers the
    // merges write into, so whole-buffer comparisons see equal padding unless a merge writes
    // there.
    Bytes bytes(static_cast<size_t>(pitch) * lines);
    for (int i = 0; i < lines; ++i) {
        for (int64_t k = 0; k < samples; ++k) {
            // Every encoding but Bytes, Words included, gets values below 1024, so 16-bit samples
            // pass through packed 10-bit parts without loss.
            const unsigned value = encoding == Encoding::Bytes ? rng() & 0xFF : rng() & 0x3FF;
            PutSample(encoding, bytes.data() + static_cast<size_t>(pitch) * i, k, value);
        }
    }
    return bytes;
}

// Empty lines of `pitch` bytes for the parts.
std::vector<Bytes> Parts(int count, int pitch, int lines) {
    // Every part is a separate zero-filled buffer of pitch times lines bytes.
    return std::vector<Bytes>(count, Bytes(static_cast<size_t>(pitch) * lines));
}

// Every part gets the same width, line count and pitch.
Planes Over(std::vector<Bytes>& parts, int width, int lines, int pitch) {
    Planes planes;
    for (Bytes& part : parts) planes.push_back(PlaneOver(part, width, lines, pitch));
    return planes;
}

// The interleaved tests give the frame plane 2 * pixels samples as its width.
struct Width {
    int pixels;  // of a frame line
    const char* what;
};

// Half lines of 3 pixels end inside a byte in packed 10-bit form; 6-pixel
// halves are one V210 group, 4-pixel halves part of one.
constexpr Width kQuadrantWidths[] = {{6, "3-pixel halves"},     {8, "4-pixel halves"},
                                     {12, "6-pixel halves"},    {2560, "1280-pixel halves"},
                                     {3840, "1920-pixel halves"}, {4096, "2048-pixel halves"}};

// split deals a frame into four planes and merge gathers them back; encoding sets how the random
// frame samples are written.
struct QuadrantFormat {
    const char* name;
    MxPixelFormat format;
    Encoding encoding;
    void (MxTransform::*split)(const MxPlaneDescr&, const Planes&);
    void (MxTransform::*merge)(const Planes&, const MxPlaneDescr&);
};

TEST(TransformRoundTrip, QuadrantsOfInterleavedAndV210Frames) {
    const QuadrantFormat formats[] = {
        {"Uyvy8", Formats::Uyvy8, Encoding::Bytes, &MxTransform::SplitQuadrantsUyvy8,
         &MxTransform::MergeQuadrantsUyvy8},
        {"Uyvy10", Formats::Uyvy10, Encoding::Packed10, &MxTransform::SplitQuadrantsUyvy10,
         &MxTransform::MergeQuadrantsUyvy10},
        {"Uyvy16", Formats::Uyvy16, Encoding::Words, &MxTransform::SplitQuadrantsUyvy16,
         &MxTransform::MergeQuadrantsUyvy16},
        {"V210", Formats::V210, Encoding::V210, &MxTransform::SplitQuadrantsV210ToUyvy10,
         &MxTransform::MergeQuadrantsUyvy10ToV210},
    };
    std::mt19937 rng(TestSeed());
    for (const QuadrantFormat& f : formats) {
        for (const Width& w : kQuadrantWidths) {
            SCOPED_TRACE(testing::Message() << f.name << ", " << w.what);
            // Line sizes come from the pixel-format utility: for the whole line here, and below
            // for a half line in the quadrants' format.
            const int pitch = MxUtility::LineNumBytes(f.format, 0, w.pixels, -1);
            // V210 frames are split into packed 10-bit quadrants.
            const MxPixelFormat quadrantFormat = f.format == Formats::V210 ? Formats::Uyvy10 : f.format;
            const int quadrantPitch = MxUtility::LineNumBytes(quadrantFormat, 0, w.pixels / 2, -1);
            // Twice kLines lines of two samples per pixel: each quadrant takes half the lines and
            // half of each line.
            Bytes frame = RandomLines(f.encoding, 2 * w.pixels, 2 * kLines, pitch, rng);
            OnEveryVariant([&](MxTransform& t) {
                std::vector<Bytes> quadrants = Parts(4, quadrantPitch, kLines);
                // A quadrant's width is w.pixels samples, the half line of w.pixels / 2 pixels;
                // the quadrants are rebuilt for each variant, so no variant sees another's output.
                const Planes parts = Over(quadrants, w.pixels, kLines, quadrantPitch);
                (t.*f.split)(PlaneOver(frame, 2 * w.pixels, 2 * kLines, pitch), parts);
                Bytes merged(frame.size());
                (t.*f.merge)(parts, PlaneOver(merged, 2 * w.pixels, 2 * kLines, pitch));
                // Whole buffers are compared, padding after each line included.
                EXPECT_EQ(merged, frame);
            });
        }
    }
}

// Planes of 16-bit samples to packed 10-bit quadrants and back; 16-bit
// interleaved frames to packed 10-bit quadrants, merged into the frame's
// packed form.
TEST(TransformRoundTrip, QuadrantsOfSixteenBitFrames) {
    std::mt19937 rng(TestSeed());
    for (const Width& w : kQuadrantWidths) {
        if (w.pixels % 4 != 0) continue;  // whole pixel pairs in each half
        SCOPED_TRACE(w.what);
        const int p = w.pixels;
        // 4:2:2 planes of 16-bit samples: luma holds p samples at 2p bytes a line, and each chroma
        // plane p / 2 samples at p bytes, over 2 * kLines lines.
        std::vector<Bytes> planes = {RandomLines(Encoding::Words, p, 2 * kLines, 2 * p, rng),
                                     RandomLines(Encoding::Words, p / 2, 2 * kLines, p, rng),
                                     RandomLines(Encoding::Words, p / 2, 2 * kLines, p, rng)};
        const Planes planar = {PlaneOver(planes[0], p, 2 * kLines, 2 * p), PlaneOver(planes[1], p / 2, 2 * kLines, p),
                               PlaneOver(planes[2], p / 2, 2 * kLines, p)};
        const int quadrantPitch = MxUtility::LineNumBytes(Formats::Uyvy10, 0, p / 2, -1);
        // An interleaved 16-bit frame of 2p samples at 4p bytes a line, so its lines lie back to
        // back with no gap.
        Bytes interleaved = RandomLines(Encoding::Words, 2 * p, 2 * kLines, 4 * p, rng);
        std::vector<unsigned> samples;
        for (int i = 0; i < 2 * kLines; ++i) {
            for (int k = 0; k < 2 * p; ++k) samples.push_back(GetSample(Encoding::Words, interleaved.data(), 2 * p * i + k));
        }
        // Packing the frame as one run gives the expected packed frame: with p a multiple of 4, a
        // line's 2p samples fill 5p / 2 whole bytes (p = 8 gives 16 samples, 160 bits, 20 bytes),
        // so each line starts on a byte.
        const Bytes packed = Packed10(samples);
        OnEveryVariant([&](MxTransform& t) {
            std::vector<Bytes> quadrants = Parts(4, quadrantPitch, kLines);
            const Planes parts = Over(quadrants, p, kLines, quadrantPitch);
            t.SplitQuadrantsYuv422P16ToUyvy10(planar, parts);
            std::vector<Bytes> merged = {Bytes(planes[0].size()), Bytes(planes[1].size()),
                                         Bytes(planes[2].size())};
            t.MergeQuadrantsUyvy10ToYuv422P16(
                parts, {PlaneOver(merged[0], p, 2 * kLines, 2 * p), PlaneOver(merged[1], p / 2, 2 * kLines, p),
                        PlaneOver(merged[2], p / 2, 2 * kLines, p)});
            EXPECT_EQ(merged, planes);

            // The same quadrant layout is filled again, this time from the interleaved 16-bit
            // frame.
            std::vector<Bytes> fromWords = Parts(4, quadrantPitch, kLines);
            const Planes wordParts = Over(fromWords, p, kLines, quadrantPitch);
            t.SplitQuadrantsUyvy16ToUyvy10(PlaneOver(interleaved, 2 * p, 2 * kLines, 4 * p), wordParts);
            Bytes frame(packed.size());
            // The quadrants are merged as an ordinary Uyvy10 frame at the 5p / 2 pitch, which must
            // equal the direct packing of the 16-bit frame.
            t.MergeQuadrantsUyvy10(wordParts, PlaneOver(frame, 2 * p, 2 * kLines, 5 * p / 2));
            EXPECT_EQ(frame, packed);
        });
    }
}

// Two-sample-interleave division: widths in whole steps of every format
// (the frame lines hold the rounded-up samples otherwise).
constexpr Width kSubImageWidths[] = {{12, "12 pixels"},     {24, "24 pixels"},
                                     {1280, "1280 pixels"}, {1920, "1920 pixels"},
                                     {2048, "2048 pixels"}};

// frame and subImage are the encodings of the frame and of its four parts; the steps set how far
// each operation rounds a line up.
struct SubImageFormat {
    const char* name;
    Encoding frame;
    Encoding subImage;
    int splitStep;  // frame samples per step of the split
    int mergeStep;  // and of the merge
    void (MxTransform::*split)(const MxPlaneDescr&, const Planes&);
    void (MxTransform::*merge)(const Planes&, const MxPlaneDescr&);
};

// Rounds samples up to a whole number of steps, e.g. RoundedUp(24, 16) = 32.
int RoundedUp(int samples, int step) { return (samples + step - 1) / step * step; }

TEST(TransformRoundTrip, SubImagesOfInterleavedAndV210Frames) {
    const SubImageFormat formats[] = {
        {"Uyvy8", Encoding::Bytes, Encoding::Bytes, 8, 8, &MxTransform::Split2siUyvy8,
         &MxTransform::Merge2siUyvy8},
        {"Uyvy10", Encoding::Packed10, Encoding::Packed10, 8, 8, &MxTransform::Split2siUyvy10,
         &MxTransform::Merge2siUyvy10},
        {"Uyvy16", Encoding::Words, Encoding::Words, 16, 8, &MxTransform::Split2siUyvy16,
         &MxTransform::Merge2siUyvy16},
        {"V210", Encoding::V210, Encoding::Packed10, 24, 24, &MxTransform::Split2siV210ToUyvy10,
         &MxTransform::Merge2siUyvy10ToV210},
    };
    std::mt19937 rng(TestSeed());
    for (const SubImageFormat& f : formats) {
        for (const Width& w : kSubImageWidths) {
            SCOPED_TRACE(testing::Message() << f.name << ", " << w.what);
            // The lines hold the split's rounded-up samples; the merge gives
            // back its own rounded-up part of them.
            const int samples = RoundedUp(2 * w.pixels, f.splitStep);
            const int merged = RoundedUp(2 * w.pixels, f.mergeStep);
            // Frame and part pitches hold the split's rounded-up count, each part half of it: for
            // Uyvy16 at 12 pixels, 24 samples round to 32, and each part holds 16.
            const int pitch = static_cast<int>(BytesSpanned(f.frame, samples));
            const int subPitch = static_cast<int>(BytesSpanned(f.subImage, samples / 2));
            Bytes frame = RandomLines(f.frame, samples, kLines, pitch, rng);
            OnEveryVariant([&](MxTransform& t) {
                std::vector<Bytes> subImages = Parts(4, subPitch, (kLines + 1) / 2);
                const Planes parts = Over(subImages, Decoy(1), Decoy(1), subPitch);
                (t.*f.split)(PlaneOver(frame, 2 * w.pixels, kLines, pitch), parts);
                Bytes back(frame.size());
                (t.*f.merge)(parts, PlaneOver(back, 2 * w.pixels, kLines, pitch));
                for (int i = 0; i < kLines; ++i) {
                    const auto line = frame.begin() + static_cast<ptrdiff_t>(pitch) * i;
                    const auto lineBack = back.begin() + static_cast<ptrdiff_t>(pitch) * i;
                    // Only the merge's rounded-up bytes of each line are compared: for Uyvy16 at
                    // 12 pixels, 24 samples in 48 bytes of the line's 64.
                    const ptrdiff_t bytes = BytesSpanned(f.frame, merged);
                    EXPECT_EQ(Bytes(lineBack, lineBack + bytes), Bytes(line, line + bytes)) << "line " << i;
                }
            });
        }
    }
}

TEST(TransformRoundTrip, SubImagesOfPlanarFrames) {
    struct Case {
        const char* name;
        Encoding plane;
        int bytesPerSample;
        Encoding subImage;
        void (MxTransform::*split)(const Planes&, const Planes&);
        void (MxTransform::*merge)(const Planes&, const Planes&);
    };
    const Case cases[] = {
        {"8-bit", Encoding::Bytes, 1, Encoding::Bytes, &MxTransform::Split2siYuv422P8ToUyvy8,
         &MxTransform::Merge2siUyvy8ToYuv422P8},
        {"16-bit", Encoding::Words, 2, Encoding::Words, &MxTransform::Split2siYuv422P16ToUyvy16,
         &MxTransform::Merge2siUyvy16ToYuv422P16},
        {"16-bit through packed 10-bit", Encoding::Words, 2, Encoding::Packed10,
         &MxTransform::Split2siYuv422P16ToUyvy10, &MxTransform::Merge2siUyvy10ToYuv422P16},
    };
    std::mt19937 rng(TestSeed());
    for (const Case& c : cases) {
        for (const Width& w : kSubImageWidths) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << w.what);
            const int p = w.pixels;
            const int b = c.bytesPerSample;
            // 4:2:2 planes: luma holds p samples and each chroma plane p / 2, at b bytes a sample.
            std::vector<Bytes> planes = {RandomLines(c.plane, p, kLines, b * p, rng),
                                         RandomLines(c.plane, p / 2, kLines, b * p / 2, rng),
                                         RandomLines(c.plane, p / 2, kLines, b * p / 2, rng)};
            // Each part holds p samples, half of the 2p samples of an interleaved line, in the
            // part's own encoding.
            const int subPitch = static_cast<int>(BytesSpanned(c.subImage, p));
            OnEveryVariant([&](MxTransform& t) {
                std::vector<Bytes> subImages = Parts(4, subPitch, (kLines + 1) / 2);
                const Planes parts = Over(subImages, p, Decoy(1), subPitch);
                (t.*c.split)({PlaneOver(planes[0], p, kLines, b * p), PlaneOver(planes[1], p / 2, kLines, b * p / 2),
                              PlaneOver(planes[2], p / 2, kLines, b * p / 2)},
                             parts);
                std::vector<Bytes> merged = {Bytes(planes[0].size()), Bytes(planes[1].size()),
                                             Bytes(planes[2].size())};
                (t.*c.merge)(parts, {PlaneOver(merged[0], p, kLines, b * p),
                                     PlaneOver(merged[1], p / 2, kLines, b * p / 2),
                                     PlaneOver(merged[2], p / 2, kLines, b * p / 2)});
                // Every plane must come back whole, padding included.
                EXPECT_EQ(merged, planes);
            });
        }
    }
}

TEST(TransformRoundTrip, FourWayDealingAndGathering) {
    struct Case {
        const char* name;
        Encoding encoding;
        int stepSamples;  // of the dealing
    };
    std::mt19937 rng(TestSeed());
    for (const Case& c : {Case{"packed 10-bit", Encoding::Packed10, 16}, Case{"16-bit", Encoding::Words, 16}}) {
        for (int width : {16, 24, 1920, 3840}) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << width << " samples");
            // The dealing works in 16-sample steps, so 24 samples round to 32 and each of the four
            // entries gets 8.
            const int samples = (width + c.stepSamples - 1) / c.stepSamples * c.stepSamples;
            const int pitch = static_cast<int>(BytesSpanned(c.encoding, samples));
            // A quarter of the rounded line: as packed 10-bit, 32 samples take 40 bytes and each
            // entry takes 10.
            const int entryPitch = static_cast<int>(BytesSpanned(c.encoding, samples / 4));
            Bytes line = RandomLines(c.encoding, samples, 3, pitch, rng);
            OnEveryVariant([&](MxTransform& t) {
                std::vector<Bytes> entries = Parts(4, entryPitch, 3);
                const Planes parts = Over(entries, samples / 4, Decoy(3), entryPitch);
                Bytes gathered(line.size());
                if (c.encoding == Encoding::Packed10) {
                    // Dealing gets the true width and gathering the rounded count, and the whole
                    // buffer is compared, so the samples past the true width must also pass
                    // through the entries.
                    t.DeinterleaveSamples4Uyvy10(PlaneOver(line, width, 3, pitch), parts);
                    t.InterleaveSamples4Uyvy10(parts, PlaneOver(gathered, samples, 3, pitch));
                } else {
                    t.DeinterleaveSamples4Uyvy16(PlaneOver(line, width, 3, pitch), parts);
                    t.InterleaveSamples4Uyvy16(parts, PlaneOver(gathered, samples, 3, pitch));
                }
                EXPECT_EQ(gathered, line);
            });
        }
    }
}

}  // namespace
}  // namespace zntest
