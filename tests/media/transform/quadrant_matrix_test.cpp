// The random-frame matrix for the quadrant merges and splits. A case of
// `lines` frame lines has (lines + 1) / 2 top lines and the rest at the
// bottom; quadrants 1 to 3 (a pair's second entry, for the planar splits)
// lie at the line distance of entry 0 (of the pair's first entry), whatever
// their own Pitch says.
#include "tests/media/transform/division_shapes.h"

namespace zntest {
namespace {

using Znapi::MxPixelFormat;
using Znapi::Qlx1_0::MxTransform;

int TopLines(int lines) { return (lines + 1) / 2; }
int BottomLines(int lines) { return lines - TopLines(lines); }

Encoding EncodingOf(MxPixelFormat format) {
    switch (format) {
        case Formats::Uyvy10: return Encoding::Packed10;
        case Formats::Uyvy16: return Encoding::Words;
        case Formats::V210: return Encoding::V210;
        default: return Encoding::Bytes;
    }
}

// Quadrants of `samples` samples per line, entry 0 giving the geometry:
// its Width, its NumLines (the top lines) and its line distance.
std::vector<PlaneShape> QuadrantSources(Encoding encoding, int samples, int lines,
                                        int64_t defaultPitch) {
    std::vector<PlaneShape> quadrants = {
        ReadPlane(encoding, samples, samples, TopLines(lines), defaultPitch)};
    for (int k = 1; k < 4; ++k) {
        const int quadrantLines = k < 2 ? TopLines(lines) : BottomLines(lines);
        quadrants.push_back(Following(UnreadPlane(encoding, samples, quadrantLines), 0));
        quadrants.back().ownPitchUnread = true;
    }
    return quadrants;
}

// Four quadrant destinations: entry 0 gives the top lines, entry 2 the
// bottom ones; `pairs` makes entry 2 give its own geometry (the planar
// splits treat each pair on its own).
std::vector<PlaneShape> QuadrantDestinations(Encoding encoding, int samples, int lines,
                                             int64_t defaultPitch, bool pairs) {
    std::vector<PlaneShape> quadrants;
    for (int k = 0; k < 4; ++k) {
        const int quadrantLines = k < 2 ? TopLines(lines) : BottomLines(lines);
        const bool leads = k == 0 || (pairs && k == 2);
        PlaneShape shape = leads ? ReadPlane(encoding, samples, samples, quadrantLines, defaultPitch)
                                 : UnreadPlane(encoding, samples, quadrantLines);
        if (!leads) {
            shape.defaultPitchOf = pairs ? k - 1 : 0;
            shape.ownPitchUnread = true;
        }
        if (k == 2 && !pairs) shape.numLines = quadrantLines;
        quadrants.push_back(shape);
    }
    return quadrants;
}

// Merged line i of a frame of `topLines` top lines: its quadrant and line.
struct QuadrantRow {
    int left;
    int line;
};

QuadrantRow RowOf(int i, int topLines) {
    return i < topLines ? QuadrantRow{0, i} : QuadrantRow{2, i - topLines};
}

// Copy merges: each merged line is the left quadrant's samples, then the
// right one's.
CaseShape CopyMergeShape(MxPixelFormat format, int w, int lines) {
    const int halfPixels = w / 4;
    const Encoding encoding = EncodingOf(format);
    return CaseShape{
        QuadrantSources(encoding, 2 * halfPixels, lines, LineSize(format, 0, halfPixels)),
        {ReadPlane(encoding, 4 * halfPixels, w, lines, 2 * LineSize(format, 0, halfPixels))}};
}

void MergeModel(const ModelFrame& s, const ModelFrame& d) {
    const int64_t half = d[0].samplesPerLine / 2;
    for (int i = 0; i < d[0].lines; ++i) {
        const QuadrantRow row = RowOf(i, s[0].lines);
        for (int64_t k = 0; k < 2 * half; ++k) {
            d[0].Put(i, k, s[row.left + k / half].Get(row.line, k % half));
        }
    }
}

// Copy splits: a quadrant line that ends inside a byte leaves the rest of the
// byte zero.
CaseShape CopySplitShape(MxPixelFormat format, int w, int lines, int entries) {
    const int halfPixels = w / 4;
    const Encoding encoding = EncodingOf(format);
    CaseShape shape{{UnreadPlane(encoding, 4 * halfPixels, lines,
                                 LineSize(format, 0, 2 * halfPixels))},
                    QuadrantDestinations(encoding, 2 * halfPixels, lines,
                                         LineSize(format, 0, halfPixels), false)};
    shape.src[0].width = w;
    if (entries == 2) {
        shape.dst.resize(2);
        shape.src[0].lines = TopLines(lines);
    }
    return shape;
}

void SplitModel(const ModelFrame& s, const ModelFrame& d) {
    const int64_t half = d[0].samplesPerLine;
    for (size_t k = 0; k < d.size(); ++k) {
        const int firstLine = k < 2 ? 0 : d[0].lines;
        for (int j = 0; j < d[k].lines; ++j) {
            for (int64_t n = 0; n < half; ++n) {
                d[k].Put(j, n, s[0].Get(firstLine + j, k % 2 * half + n));
            }
            if (half > 0) d[k].ClearRestOfByte(j, half - 1);
        }
    }
}

// Splits whose quadrant lines keep the bits after their last sample.
void SplitKeepingBitsModel(const ModelFrame& s, const ModelFrame& d) {
    const int64_t half = d[0].samplesPerLine;
    for (size_t k = 0; k < d.size(); ++k) {
        const int firstLine = k < 2 ? 0 : d[0].lines;
        for (int j = 0; j < d[k].lines; ++j) {
            for (int64_t n = 0; n < half; ++n) {
                d[k].Put(j, n, s[0].Get(firstLine + j, s[0].samplesPerLine / 2 * (k % 2) + n));
            }
        }
    }
}

// Planar splits: pixel pair t of a quadrant line is Cb, Y, Cr, Y of the
// frame half's pair t.
CaseShape PlanarSplitShape(Encoding plane, MxPixelFormat planar, MxPixelFormat quadrant, int p,
                           int lines) {
    CaseShape shape{{ReadPlane(plane, p, p, lines, LineSize(planar, 0, p)),
                     UnreadPlane(plane, p / 2, lines, LineSize(planar, 1, p)),
                     UnreadPlane(plane, p / 2, lines, LineSize(planar, 2, p))},
                    QuadrantDestinations(EncodingOf(quadrant), p, lines,
                                         LineSize(quadrant, 0, p / 2), true)};
    // The destinations say how many lines are read.
    shape.src[0].numLines = Decoy(lines);
    return shape;
}

void PlanarSplitModel(const ModelFrame& s, const ModelFrame& d) {
    const int64_t halfPixels = s[0].samplesPerLine / 2;
    for (size_t k = 0; k < 4; ++k) {
        const int firstLine = k < 2 ? 0 : d[0].lines;
        for (int j = 0; j < d[k].lines; ++j) {
            for (int64_t t = 0; t < d[k].samplesPerLine / 4; ++t) {
                const PlanarUnit unit = PlanarUnitAt(s, firstLine + j, k % 2 * halfPixels,
                                                     k % 2 * halfPixels / 2, t);
                for (int c = 0; c < 4; ++c) d[k].Put(j, 4 * t + c, unit.samples[c]);
            }
        }
    }
}

// 4:2:0: luma lines of 2 * ceil(Ws / 2) bytes, Ws the quadrant's samples;
// chroma lines the same size at the luma distance, one for each pair of
// luma lines.
CaseShape Yuv420Shape(int quadrantSamples, int lines) {
    const int lineBytes = 2 * ((quadrantSamples + 1) / 2);
    CaseShape shape{QuadrantSources(Encoding::Bytes, quadrantSamples, lines,
                                    LineSize(Formats::Uyvy8, 0, quadrantSamples / 2)),
                    {UnreadPlane(Encoding::Bytes, lineBytes, lines, 2 * (quadrantSamples / 2)),
                     UnreadPlane(Encoding::Bytes, lineBytes, (lines + 1) / 2)}};
    shape.dst[0].numLines = lines;
    shape.dst[1].defaultPitchOf = 0;
    shape.dst[1].ownPitchUnread = true;
    return shape;
}

// Chroma of two lines' samples: `blockPixels` is the number of pixels from
// the start of each half that the vector code rounds (0 in the portable
// class).
void Yuv420Model(const ModelFrame& s, const ModelFrame& d, int64_t blockPixels) {
    const int64_t half = (s[0].samplesPerLine + 1) / 2;
    const int lines = d[0].lines;
    for (int r = 0; r < lines; r += 2) {
        const QuadrantRow row0 = RowOf(r, s[0].lines);
        const QuadrantRow row1 = RowOf(r + 1, s[0].lines);
        for (int64_t k = 0; k < 2 * half; ++k) {
            const int side = static_cast<int>(k / half);
            const int64_t at = k % half;
            const ModelPlane& top = s[row0.left + side];
            d[0].Put(r, k, top.Get(row0.line, 2 * at + 1));
            unsigned chroma = top.Get(row0.line, 2 * at);
            if (r + 1 < lines) {
                const ModelPlane& bottom = s[row1.left + side];
                d[0].Put(r + 1, k, bottom.Get(row1.line, 2 * at + 1));
                const unsigned sum = chroma + bottom.Get(row1.line, 2 * at);
                chroma = at < blockPixels ? (sum + 1) / 2 : sum / 2;
            }
            d[1].Put(r / 2, k, chroma);
        }
    }
}

void Yuv420PortableModel(const ModelFrame& s, const ModelFrame& d) { Yuv420Model(s, d, 0); }

// The vector code's blocks: 16 pixels, as many as a half holds.
void Yuv420VectorModel(const ModelFrame& s, const ModelFrame& d) {
    Yuv420Model(s, d, (s[0].samplesPerLine + 1) / 2 / 16 * 16);
}

// 16-bit planes of whole groups: the quadrants read back to back by default,
// each from its own start, and the planes written back to back.
CaseShape Yuv422P16Shape(int p, int lines) {
    const int groups = p / 4;
    CaseShape shape;
    for (int k = 0; k < 4; ++k) {
        const int quadrantLines = k < 2 ? TopLines(lines) : BottomLines(lines);
        shape.src.push_back(UnreadPlane(Encoding::Packed10, 4 * groups, quadrantLines));
    }
    shape.src[0].numLines = TopLines(lines);
    shape.dst = {ReadPlane(Encoding::Words, 4 * groups, p, lines),
                 UnreadPlane(Encoding::Words, 2 * groups, lines),
                 UnreadPlane(Encoding::Words, 2 * groups, lines)};
    return shape;
}

void Yuv422P16Model(const ModelFrame& s, const ModelFrame& d) {
    const int64_t groups = d[1].samplesPerLine / 2;
    for (int i = 0; i < d[0].lines; ++i) {
        const QuadrantRow row = RowOf(i, s[0].lines);
        for (int64_t pair = 0; pair < 2 * groups; ++pair) {
            const ModelPlane& quadrant = s[row.left + pair / groups];
            const int64_t base = 4 * (pair % groups);
            d[1].Put(i, pair, quadrant.Get(row.line, base));
            d[0].Put(i, 2 * pair, quadrant.Get(row.line, base + 1));
            d[2].Put(i, pair, quadrant.Get(row.line, base + 2));
            d[0].Put(i, 2 * pair + 1, quadrant.Get(row.line, base + 3));
        }
    }
}

const std::vector<OperationSpec> kSpecs = {
    {"MergeQuadrantsUyvy8", 4, [](int w, int lines) { return CopyMergeShape(Formats::Uyvy8, w, lines); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.MergeQuadrantsUyvy8(s, d[0]); },
     MergeModel},
    {"MergeQuadrantsUyvy10", 4,
     [](int w, int lines) { return CopyMergeShape(Formats::Uyvy10, w, lines); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.MergeQuadrantsUyvy10(s, d[0]); },
     MergeModel},
    {"MergeQuadrantsUyvy16", 4,
     [](int w, int lines) { return CopyMergeShape(Formats::Uyvy16, w, lines); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.MergeQuadrantsUyvy16(s, d[0]); },
     MergeModel},
    {"MergeQuadrantsUyvy10ToV210", 4,
     [](int w, int lines) {
         const int samples = w / 2;
         return CaseShape{QuadrantSources(Encoding::Packed10, samples, lines,
                                          LineSize(Formats::Uyvy10, 0, samples / 2)),
                          {ReadPlane(Encoding::V210, 2 * samples, w, lines,
                                     2 * LineSize(Formats::V210, 0, w / 4))}};
     },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.MergeQuadrantsUyvy10ToV210(s, d[0]); },
     MergeModel},
    {"MergeQuadrantsUyvy8ToYuv420P2_8", 2, Yuv420Shape,
     [](MxTransform& t, const Planes& s, const Planes& d) {
         t.MergeQuadrantsUyvy8ToYuv420P2_8(s, d);
     },
     Yuv420PortableModel, Yuv420VectorModel},
    {"MergeQuadrantsUyvy10ToYuv422P16", 1, Yuv422P16Shape,
     [](MxTransform& t, const Planes& s, const Planes& d) {
         t.MergeQuadrantsUyvy10ToYuv422P16(s, d);
     },
     Yuv422P16Model},
    {"SplitQuadrantsUyvy8", 4,
     [](int w, int lines) { return CopySplitShape(Formats::Uyvy8, w, lines, 4); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.SplitQuadrantsUyvy8(s[0], d); },
     SplitModel},
    {"SplitQuadrantsUyvy10", 4,
     [](int w, int lines) { return CopySplitShape(Formats::Uyvy10, w, lines, 4); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.SplitQuadrantsUyvy10(s[0], d); },
     SplitModel},
    {"SplitQuadrantsUyvy10Halves", 4,
     [](int w, int lines) { return CopySplitShape(Formats::Uyvy10, w, lines, 2); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.SplitQuadrantsUyvy10(s[0], d); },
     SplitModel},
    {"SplitQuadrantsUyvy16", 4,
     [](int w, int lines) { return CopySplitShape(Formats::Uyvy16, w, lines, 4); },
     [](MxTransform& t, const Planes& s, const Planes& d) { t.SplitQuadrantsUyvy16(s[0], d); },
     SplitModel},
    {"SplitQuadrantsUyvy16ToUyvy10", 4,
     [](int w, int lines) {
         // Each quadrant follows the packing rule: a positive Pitch, or lines
         // back to back in one stream.
         CaseShape shape{{UnreadPlane(Encoding::Words, w, lines, LineSize(Formats::Uyvy16, 0, w / 2))},
                         {}};
         shape.src[0].width = w;
         for (int k = 0; k < 4; ++k) {
             const int quadrantLines = k < 2 ? TopLines(lines) : BottomLines(lines);
             shape.dst.push_back(UnreadPlane(Encoding::Packed10, w / 2, quadrantLines));
             shape.dst.back().numLines = quadrantLines;
         }
         return shape;
     },
     [](MxTransform& t, const Planes& s, const Planes& d) {
         t.SplitQuadrantsUyvy16ToUyvy10(s[0], d);
     },
     [](const ModelFrame& s, const ModelFrame& d) {
         const int64_t half = d[0].samplesPerLine;
         for (size_t k = 0; k < 4; ++k) {
             const int firstLine = k < 2 ? 0 : d[0].lines;
             for (int j = 0; j < d[k].lines; ++j) {
                 for (int64_t n = 0; n < half; ++n) {
                     d[k].Put(j, n, s[0].Get(firstLine + j, k % 2 * half + n) & 0x3FF);
                 }
                 if (half > 0) d[k].ClearRestOfByte(j, half - 1);
             }
         }
     }},
    {"SplitQuadrantsYuv422P8ToUyvy8", 4,
     [](int p, int lines) {
         return PlanarSplitShape(Encoding::Bytes, Formats::Yuv422P8, Formats::Uyvy8, p, lines);
     },
     [](MxTransform& t, const Planes& s, const Planes& d) {
         t.SplitQuadrantsYuv422P8ToUyvy8(s, d);
     },
     PlanarSplitModel},
    {"SplitQuadrantsYuv422P16ToUyvy16", 4,
     [](int p, int lines) {
         return PlanarSplitShape(Encoding::Words, Formats::Yuv422P16, Formats::Uyvy16, p, lines);
     },
     [](MxTransform& t, const Planes& s, const Planes& d) {
         t.SplitQuadrantsYuv422P16ToUyvy16(s, d);
     },
     PlanarSplitModel},
    {"SplitQuadrantsYuv422P16ToUyvy10", 4,
     [](int p, int lines) {
         return PlanarSplitShape(Encoding::Words, Formats::Yuv422P16, Formats::Uyvy10, p, lines);
     },
     [](MxTransform& t, const Planes& s, const Planes& d) {
         t.SplitQuadrantsYuv422P16ToUyvy10(s, d);
     },
     PlanarSplitModel},
    {"SplitQuadrantsV210ToUyvy10", 4,
     [](int w, int lines) {
         const int samples = w / 2;
         CaseShape shape{{UnreadPlane(Encoding::V210, w, lines,
                                      2 * LineSize(Formats::V210, 0, w / 4))},
                         QuadrantDestinations(Encoding::Packed10, samples, lines,
                                              LineSize(Formats::Uyvy10, 0, samples / 2), false)};
         shape.src[0].width = w;
         return shape;
     },
     [](MxTransform& t, const Planes& s, const Planes& d) {
         t.SplitQuadrantsV210ToUyvy10(s[0], d);
     },
     SplitKeepingBitsModel},
};

INSTANTIATE_TEST_SUITE_P(Quadrants, TransformMatrix, testing::ValuesIn(MatrixParams(kSpecs)),
                         MatrixParamName);

}  // namespace
}  // namespace zntest
