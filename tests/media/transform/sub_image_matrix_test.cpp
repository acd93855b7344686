// The random-frame matrix for the two-sample-interleave merges and splits and
// the four-way sample interleaving. Widths that are not a multiple of an
// operation's step are rounded up to whole steps: the planes hold exactly the
// rounded-up lines.
#include "tests/media/transform/division_shapes.h"

namespace zntest {
namespace {

using Znapi::MxPixelFormat;
using Znapi::Qlx1_0::MxTransform;

// Frame sample n of a line belongs to unit n / 4; the units go alternately
// to the pair's first and second sub-image.
struct SubImagePlace {
    int side;       // 0: the pair's first sub-image, 1: its second
    int64_t index;  // sample index in the sub-image line
};

// Example: frame sample 13 is in unit 3, which goes to the second sub-image at index 3 / 2 * 4 + 1
// = 5. Units 0, 2 and 4 fill the first side's indices 0 to 11 in order.
SubImagePlace PlaceOf(int64_t n) {
    const int64_t unit = n / 4;
    return SubImagePlace{static_cast<int>(unit % 2), unit / 2 * 4 + n % 4};
}

// Even frame lines belong to sub-images 0 and 1, and odd ones to 2 and 3; the models pair this
// with line i / 2 inside the sub-image.
int PairOf(int frameLine) { return frameLine % 2 * 2; }

// Four sub-images of `stepSamples / 2` samples per step each, the frame of
// whole steps; the frame's Pitch -1 selects its line size for w / 2 pixels.
CaseShape MergeShape(Encoding sub, Encoding frame, MxPixelFormat frameFormat, int stepSamples,
                     int w, int lines) {
    // Whole steps of `stepSamples` frame samples: W = 20 with steps of 8 gives 3 steps, 24 frame
    // samples and 12 per sub-image line.
    const int steps = StepsOf(w, stepSamples);
    CaseShape shape;
    for (int k = 0; k < 4; ++k) {
        // Sub-image k has SubImageLines(k, lines) lines and half a step's samples per step, and is
        // built with UnreadPlane.
        shape.src.push_back(UnreadPlane(sub, steps * stepSamples / 2, SubImageLines(k, lines)));
    }
    // The frame is the only plane built with ReadPlane, with Width w and an explicit line size for
    // w / 2 pixels of the frame format.
    shape.dst.push_back(
        ReadPlane(frame, steps * stepSamples, w, lines, LineSize(frameFormat, 0, w / 2)));
    return shape;
}

void MergeModel(const ModelFrame& s, const ModelFrame& d) {
    for (int i = 0; i < d[0].lines; ++i) {
        for (int64_t n = 0; n < d[0].samplesPerLine; ++n) {
            const SubImagePlace at = PlaceOf(n);
            d[0].Put(i, n, s[PairOf(i) + at.side].Get(i / 2, at.index));
        }
    }
}

// Planes Y, Cb, Cr written back to back by default; p = w pixels.
CaseShape MergePlanarShape(Encoding sub, Encoding plane, int p, int lines) {
    // Steps of four pixels: p = 70 rounds to 18 steps, giving 72 luma samples and 36 each of Cb
    // and Cr. Each sub-image line then holds 72 samples, half of the 144 packed ones.
    const int steps = StepsOf(p, 4);
    CaseShape shape;
    for (int k = 0; k < 4; ++k) {
        shape.src.push_back(UnreadPlane(sub, 4 * steps, SubImageLines(k, lines)));
    }
    // Only the luma plane is built with ReadPlane and Width p; the Cb and Cr planes are built with
    // UnreadPlane.
    shape.dst = {ReadPlane(plane, 4 * steps, p, lines), UnreadPlane(plane, 2 * steps, lines),
                 UnreadPlane(plane, 2 * steps, lines)};
    return shape;
}

// Each pixel pair's unit of four samples (Cb, Y0, Cr, Y1) sits where PlaceOf puts frame sample 4 *
// pair. Even pairs go to the first sub-image and odd pairs to the second, at index pair / 2 * 4.
void MergePlanarModel(const ModelFrame& s, const ModelFrame& d) {
    for (int i = 0; i < d[0].lines; ++i) {
        for (int64_t pair = 0; pair < d[1].samplesPerLine; ++pair) {
            const SubImagePlace at = PlaceOf(4 * pair);
            const ModelPlane& sub = s[PairOf(i) + at.side];
            d[1].Put(i, pair, sub.Get(i / 2, at.index));
            // The luma of pair p lands at 2p and 2p + 1 of plane 0, while Cb and Cr take index p
            // of planes 1 and 2.
            d[0].Put(i, 2 * pair, sub.Get(i / 2, at.index + 1));
            d[2].Put(i, pair, sub.Get(i / 2, at.index + 2));
            d[0].Put(i, 2 * pair + 1, sub.Get(i / 2, at.index + 3));
        }
    }
}

// A frame read back to back by default, sub-images written back to back.
CaseShape SplitShape(Encoding frame, Encoding sub, int stepSamples, int w, int lines) {
    // The frame is read with Width w; the four sub-images, each with half a step's samples per
    // step, are built with UnreadPlane.
    const int steps = StepsOf(w, stepSamples);
    CaseShape shape;
    shape.src.push_back(ReadPlane(frame, steps * stepSamples, w, lines));
    for (int k = 0; k < 4; ++k) {
        shape.dst.push_back(UnreadPlane(sub, steps * stepSamples / 2, SubImageLines(k, lines)));
    }
    return shape;
}

void SplitModel(const ModelFrame& s, const ModelFrame& d) {
    for (int i = 0; i < s[0].lines; ++i) {
        for (int64_t n = 0; n < s[0].samplesPerLine; ++n) {
            const SubImagePlace at = PlaceOf(n);
            d[PairOf(i) + at.side].Put(i / 2, at.index, s[0].Get(i, n));
        }
    }
}

// Planes of p pixels per frame line (line sizes of the planar format by
// default); `subImageWidth` says whether the sub-images' Width sets their
// default line distance (bytes per sample) or goes unread (0: back to back).
CaseShape SplitPlanarShape(Encoding plane, MxPixelFormat planar, Encoding sub,
                           int subImageBytesPerSample, int p, int lines) {
    // The three source planes carry the planar format's line sizes for p pixels, for planes 0, 1
    // and 2 in turn.
    const int steps = StepsOf(p, 4);
    CaseShape shape;
    shape.src = {ReadPlane(plane, 4 * steps, p, lines, LineSize(planar, 0, p)),
                 UnreadPlane(plane, 2 * steps, lines, LineSize(planar, 1, p)),
                 UnreadPlane(plane, 2 * steps, lines, LineSize(planar, 2, p))};
    for (int k = 0; k < 4; ++k) {
        const int subLines = SubImageLines(k, lines);
        // A positive byte count builds the sub-image with ReadPlane, Width 4 * steps and a line
        // distance of 4 * steps * bytes: 18 steps at 2 bytes give 144 bytes. A count of 0 builds
        // it with UnreadPlane instead.
        shape.dst.push_back(subImageBytesPerSample > 0
                                ? ReadPlane(sub, 4 * steps, 4 * steps, subLines,
                                            int64_t{4} * steps * subImageBytesPerSample)
                                : UnreadPlane(sub, 4 * steps, subLines));
        // Every sub-image's line count goes through Decoy, whichever branch built it.
        shape.dst.back().numLines = Decoy(subLines);
    }
    return shape;
}

void SplitPlanarModel(const ModelFrame& s, const ModelFrame& d) {
    for (int i = 0; i < s[0].lines; ++i) {
        for (int64_t pair = 0; pair < s[1].samplesPerLine; ++pair) {
            // The four samples that PlanarUnitAt yields for this pair of line i are copied, in
            // their order, to four consecutive sub-image samples.
            const PlanarUnit unit = PlanarUnitAt(s, i, 0, 0, pair);
            const SubImagePlace at = PlaceOf(4 * pair);
            for (int j = 0; j < 4; ++j) {
                d[PairOf(i) + at.side].Put(i / 2, at.index + j, unit.samples[j]);
            }
        }
    }
}

// The entry of the vector that receives sample j of every run of four.
constexpr int kEntryOf[4] = {3, 1, 2, 0};

// Four entries of `entrySamples` samples per line, all at the line distance
// of entry 0 (by default the line size of its Width, whole pixels), the full
// line at its own.
CaseShape FourLinesShape(Encoding encoding, MxPixelFormat format, int entrySamples,
                         int64_t fullSamples, int w, int lines, bool entriesAreSource) {
    // Entries hold whole pixels: 5 samples round up to 6, giving the line size of 3 pixels.
    const int entryWidth = (entrySamples + 1) / 2 * 2;
    std::vector<PlaneShape> entries = {ReadPlane(encoding, entrySamples, entryWidth, lines,
                                                 LineSize(format, 0, entryWidth / 2))};
    entries[0].numLines = Decoy(lines);
    for (int k = 1; k < 4; ++k) {
        // Entries 1 to 3 are built by Following with 0 and marked ownPitchUnread, so their line
        // distance is entry 0's.
        entries.push_back(Following(UnreadPlane(encoding, entrySamples, lines), 0));
        entries.back().ownPitchUnread = true;
    }
    const PlaneShape full = ReadPlane(encoding, fullSamples, w, lines, LineSize(format, 0, w / 2));
    // The same four entries serve both directions: entriesAreSource puts them on the source side
    // for interleaving and on the destination side for deinterleaving.
    return entriesAreSource ? CaseShape{entries, {full}} : CaseShape{{full}, entries};
}

void InterleaveModel(const ModelFrame& s, const ModelFrame& d) {
    for (int i = 0; i < d[0].lines; ++i) {
        for (int64_t n = 0; n < d[0].samplesPerLine; ++n) {
            // Full sample n comes from entry kEntryOf[n % 4] at index n / 4: sample 6 is entry 2,
            // index 1, and samples 0, 4, 8 and so on come from entry 3.
            d[0].Put(i, n, s[kEntryOf[n % 4]].Get(i, n / 4));
        }
    }
}

void DeinterleaveModel(const ModelFrame& s, const ModelFrame& d) {
    for (int i = 0; i < s[0].lines; ++i) {
        for (int64_t n = 0; n < s[0].samplesPerLine; ++n) {
            // The exact inverse of InterleaveModel: each full-line sample goes back to its entry.
            d[kEntryOf[n % 4]].Put(i, n / 4, s[0].Get(i, n));
        }
    }
}

// Each entry joins an operation's name to its shape builder, its call on the transform and its
// model.
const std::vector<OperationSpec> kSpecs = {
    {"Merge2siUyvy8", 2,
     [](int w, int lines) {
         return MergeShape(Encoding::Bytes, Encoding::Bytes, Formats::Uyvy8, 8, w, lines);
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Merge2siUyvy8(s, d[0]); },
     MergeModel},
    {"Merge2siUyvy10", 2,
     [](int w, int lines) {
         return MergeShape(Encoding::Packed10, Encoding::Packed10, Formats::Uyvy10, 8, w, lines);
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Merge2siUyvy10(s, d[0]); },
     MergeModel},
    {"Merge2siUyvy10ToUyvy16", 2,
     [](int w, int lines) {
         // Packed 10-bit sub-images merged into a frame of 16-bit words, in the same steps of 8
         // samples.
         return MergeShape(Encoding::Packed10, Encoding::Words, Formats::Uyvy16, 8, w, lines);
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Merge2siUyvy10ToUyvy16(s, d[0]); },
     MergeModel},
    {"Merge2siUyvy16", 2,
     [](int w, int lines) {
         return MergeShape(Encoding::Words, Encoding::Words, Formats::Uyvy16, 8, w, lines);
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Merge2siUyvy16(s, d[0]); },
     MergeModel},
    {"Merge2siUyvy8ToYuv422P8", 1,
     [](int p, int lines) { return MergePlanarShape(Encoding::Bytes, Encoding::Bytes, p, lines); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Merge2siUyvy8ToYuv422P8(s, d); },
     MergePlanarModel},
    {"Merge2siUyvy10ToYuv422P16", 1,
     [](int p, int lines) {
         return MergePlanarShape(Encoding::Packed10, Encoding::Words, p, lines);
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Merge2siUyvy10ToYuv422P16(s, d); },
     MergePlanarModel},
    {"Merge2siUyvy16ToYuv422P16", 1,
     [](int p, int lines) { return MergePlanarShape(Encoding::Words, Encoding::Words, p, lines); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Merge2siUyvy16ToYuv422P16(s, d); },
     MergePlanarModel},
    {"Merge2siUyvy10ToV210", 2,
     [](int w, int lines) {
         // V210 frames use steps of 24 samples, so each sub-image line takes 12 samples per step.
         return MergeShape(Encoding::Packed10, Encoding::V210, Formats::V210, 24, w, lines);
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Merge2siUyvy10ToV210(s, d[0]); },
     MergeModel},
    {"Split2siUyvy8", 1,
     [](int w, int lines) { return SplitShape(Encoding::Bytes, Encoding::Bytes, 8, w, lines); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Split2siUyvy8(s[0], d); },
     SplitModel},
    {"Split2siUyvy10", 1,
     [](int w, int lines) {
         return SplitShape(Encoding::Packed10, Encoding::Packed10, 8, w, lines);
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Split2siUyvy10(s[0], d); },
     SplitModel},
    {"Split2siUyvy16", 1,
     [](int w, int lines) { return SplitShape(Encoding::Words, Encoding::Words, 16, w, lines); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Split2siUyvy16(s[0], d); },
     SplitModel},
    {"Split2siYuv422P8ToUyvy8", 1,
     [](int p, int lines) {
         // Planar 8-bit to packed sub-images; a byte count of 1 sets each sub-image's line
         // distance from its Width.
         return SplitPlanarShape(Encoding::Bytes, Formats::Yuv422P8, Encoding::Bytes, 1, p, lines);
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Split2siYuv422P8ToUyvy8(s, d); },
     SplitPlanarModel},
    {"Split2siYuv422P16ToUyvy16", 1,
     [](int p, int lines) {
         return SplitPlanarShape(Encoding::Words, Formats::Yuv422P16, Encoding::Words, 2, p,
                                 lines);
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Split2siYuv422P16ToUyvy16(s, d); },
     SplitPlanarModel},
    {"Split2siYuv422P16ToUyvy10", 1,
     [](int p, int lines) {
         // Byte count 0: the packed 10-bit sub-images are built with UnreadPlane.
         return SplitPlanarShape(Encoding::Words, Formats::Yuv422P16, Encoding::Packed10, 0, p,
                                 lines);
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Split2siYuv422P16ToUyvy10(s, d); },
     SplitPlanarModel},
    {"Split2siV210ToUyvy10", 1,
     [](int w, int lines) { return SplitShape(Encoding::V210, Encoding::Packed10, 24, w, lines); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.Split2siV210ToUyvy10(s[0], d); },
     SplitModel},
    {"InterleaveSamples4Uyvy10", 2,
     [](int w, int lines) {
         // Steps of 16 full samples, a quarter of them in each entry: w = 40 rounds to 3 steps,
         // giving 48 full samples and 12 per entry.
         const int steps = StepsOf(w, 16);
         return FourLinesShape(Encoding::Packed10, Formats::Uyvy10, 4 * steps, 16 * steps, w,
                               lines, true);
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.InterleaveSamples4Uyvy10(s, d[0]); },
     InterleaveModel},
    {"InterleaveSamples4Uyvy16", 2,
     [](int w, int lines) {
         // Steps of 4 samples, one per entry: w = 72 gives 18 steps and 18 samples per entry.
         const int steps = StepsOf(w, 4);
         return FourLinesShape(Encoding::Words, Formats::Uyvy16, steps, 4 * steps, w, lines, true);
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.InterleaveSamples4Uyvy16(s, d[0]); },
     InterleaveModel},
    {"DeinterleaveSamples4Uyvy10", 2,
     [](int w, int lines) {
         const int steps = StepsOf(w, 16);
         return FourLinesShape(Encoding::Packed10, Formats::Uyvy10, 4 * steps, 16 * steps, w,
                               lines, false);
     },
     [](MxTransform& t, const Planes& s, const Planes& d) {
         t.DeinterleaveSamples4Uyvy10(s[0], d);
     },
     DeinterleaveModel},
    {"DeinterleaveSamples4Uyvy16", 2,
     [](int w, int lines) {
         // Rounded to steps of 16, unlike the steps of 4 for InterleaveSamples4Uyvy16: w = 18
         // gives 2 steps, 32 full samples and 8 per entry.
         const int steps = StepsOf(w, 16);
         return FourLinesShape(Encoding::Words, Formats::Uyvy16, 4 * steps, 16 * steps, w, lines,
                               false);
     },
     [](MxTransform& t, const Planes& s, const Planes& d) {
         t.DeinterleaveSamples4Uyvy16(s[0], d);
     },
     DeinterleaveModel},
};

// Instantiates the cases of every operation in kSpecs, named by MatrixParamName.
INSTANTIATE_TEST_SUITE_P(SubImagesAndInterleaving, TransformMatrix,
                         testing::ValuesIn(MatrixParams(kSpecs)), MatrixParamName);

}  // namespace
}  // namespace zntest
