// Vectors of four descriptors whose entry 0 gives the geometry of all four
// (line distance, width, line count): of entries 1 to 3 only Data is read,
// except entry 2's NumLines (the bottom lines of a split) and, for the planar
// splits, all of entry 2 (it leads the bottom pair). Every case runs twice,
// once with those fields repeating the leading entry's and once with each of
// them wrong; the destinations must come out the same. The planes are large
// enough for the wrong values, so a faulty read shows as a difference.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/media/transform/transform_harness.h"

namespace zntest {
namespace {

using Znapi::Qlx1_0::MxPlaneDescr;
using Znapi::Qlx1_0::MxTransform;
using Bytes = std::vector<uint8_t>;

constexpr size_t kPlaneBytes = 8192;

// Fields of a descriptor, as bits.
enum Field : unsigned { kPitch = 1, kWidth = 2, kLines = 4, kAll = 7 };

struct Plane {
    int width;
    int numLines;
    int pitch;
};

struct VectorCase {
    const char* name;
    std::vector<Plane> src;
    std::vector<Plane> dst;
    bool vectorIsSource;
    // Per entry of the vector: the fields that the operation does not read.
    const unsigned* unread;
    void (*run)(MxTransform& t, const Planes& src, const Planes& dst);
};

// Entry 0 leads all four entries...
constexpr unsigned kFollowers[4] = {0, kAll, kAll, kAll};
// ...and entry 2 gives the bottom lines of a split...
constexpr unsigned kSplitFollowers[4] = {0, kAll, kPitch | kWidth, kAll};
// ...or leads the bottom pair.
constexpr unsigned kPairFollowers[4] = {0, kAll, 0, kAll};

// Frames of 64 samples (32 pixels) and four lines, quadrants of 32 samples
// and two lines, at distances that are neither the default nor one another.
const Plane kQuadrant8 = {32, 2, 48};
const Plane kQuadrant10 = {32, 2, 48};
const Plane kQuadrant16 = {32, 2, 80};
const Plane kFrame = {64, 4, -1};
const Plane kPlanarLuma = {32, 4, -1};  // pixels
const Plane kPlanarChroma = {16, 4, -1};
// Four-way interleaving: full lines of 64 samples, entries of 16.
const Plane kFullLine = {64, 2, -1};
const Plane kEntry10 = {16, 2, 32};
const Plane kEntry16 = {16, 2, 48};

std::vector<Plane> Four(const Plane& plane) { return {plane, plane, plane, plane}; }

const std::vector<Plane> kPlanar = {kPlanarLuma, kPlanarChroma, kPlanarChroma};

const VectorCase kCases[] = {
    {"MergeQuadrantsUyvy8", Four(kQuadrant8), {kFrame}, true, kFollowers,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.MergeQuadrantsUyvy8(s, d[0]); }},
    {"MergeQuadrantsUyvy10", Four(kQuadrant10), {kFrame}, true, kFollowers,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.MergeQuadrantsUyvy10(s, d[0]); }},
    {"MergeQuadrantsUyvy16", Four(kQuadrant16), {kFrame}, true, kFollowers,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.MergeQuadrantsUyvy16(s, d[0]); }},
    {"MergeQuadrantsUyvy10ToV210", Four(kQuadrant10), {kFrame}, true, kFollowers,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.MergeQuadrantsUyvy10ToV210(s, d[0]); }},
    {"MergeQuadrantsUyvy8ToYuv420P2_8", Four(kQuadrant8), {{0, 4, -1}, {0, 2, -1}}, true,
     kFollowers,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.MergeQuadrantsUyvy8ToYuv420P2_8(s, d); }},
    {"SplitQuadrantsUyvy8", {kFrame}, Four(kQuadrant8), false, kSplitFollowers,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.SplitQuadrantsUyvy8(s[0], d); }},
    {"SplitQuadrantsUyvy10", {kFrame}, Four(kQuadrant10), false, kSplitFollowers,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.SplitQuadrantsUyvy10(s[0], d); }},
    {"SplitQuadrantsUyvy16", {kFrame}, Four(kQuadrant16), false, kSplitFollowers,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.SplitQuadrantsUyvy16(s[0], d); }},
    {"SplitQuadrantsYuv422P8ToUyvy8", kPlanar, Four(kQuadrant8), false, kPairFollowers,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.SplitQuadrantsYuv422P8ToUyvy8(s, d); }},
    {"SplitQuadrantsYuv422P16ToUyvy16", kPlanar, Four(kQuadrant16), false, kPairFollowers,
     [](MxTransform& t, const Planes& s, const Planes& d) {
         t.SplitQuadrantsYuv422P16ToUyvy16(s, d);
     }},
    {"SplitQuadrantsYuv422P16ToUyvy10", kPlanar, Four(kQuadrant10), false, kPairFollowers,
     [](MxTransform& t, const Planes& s, const Planes& d) {
         t.SplitQuadrantsYuv422P16ToUyvy10(s, d);
     }},
    {"SplitQuadrantsV210ToUyvy10", {kFrame}, Four(kQuadrant10), false,
     kSplitFollowers,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.SplitQuadrantsV210ToUyvy10(s[0], d); }},
    {"InterleaveSamples4Uyvy10", Four(kEntry10), {kFullLine}, true, kFollowers,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.InterleaveSamples4Uyvy10(s, d[0]); }},
    {"InterleaveSamples4Uyvy16", Four(kEntry16), {kFullLine}, true, kFollowers,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.InterleaveSamples4Uyvy16(s, d[0]); }},
    {"DeinterleaveSamples4Uyvy10", {kFullLine}, Four(kEntry10), false, kFollowers,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.DeinterleaveSamples4Uyvy10(s[0], d); }},
    {"DeinterleaveSamples4Uyvy16", {kFullLine}, Four(kEntry16), false, kFollowers,
     [](MxTransform& t, const Planes& s, const Planes& d) { t.DeinterleaveSamples4Uyvy16(s[0], d); }},
};

Planes Described(std::vector<Bytes>& buffers, const std::vector<Plane>& planes) {
    Planes described;
    for (size_t p = 0; p < planes.size(); ++p) {
        described.push_back(PlaneOver(buffers[p], planes[p].width, planes[p].numLines, planes[p].pitch));
    }
    return described;
}

// Every unread field of the vector's entries made wrong, in a way that the
// planes still hold.
void Poison(Planes& entries, const unsigned* unread) {
    for (int k = 0; k < 4; ++k) {
        MxPlaneDescr& entry = entries[k];
        if (unread[k] & kPitch) entry.Pitch = Decoy(entry.Pitch > 0 ? entry.Pitch : 16);
        if (unread[k] & kWidth) entry.Width = Decoy(entry.Width);
        if (unread[k] & kLines) entry.NumLines = Decoy(entry.NumLines);
    }
}

// The destination planes after the operation, the unread fields of the
// vector's entries poisoned or not.
std::vector<Bytes> Destinations(MxTransform& t, const VectorCase& c, bool poisoned) {
    std::vector<Bytes> src, dst;
    for (size_t p = 0; p < c.src.size(); ++p) src.push_back(Counting(kPlaneBytes, static_cast<int>(p)));
    dst.assign(c.dst.size(), Bytes(kPlaneBytes, 0xEE));
    Planes srcPlanes = Described(src, c.src);
    Planes dstPlanes = Described(dst, c.dst);
    if (poisoned) Poison(c.vectorIsSource ? srcPlanes : dstPlanes, c.unread);
    c.run(t, srcPlanes, dstPlanes);
    return dst;
}

std::string FirstDifference(const Bytes& expected, const Bytes& actual) {
    for (size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] != actual[i]) {
            return "byte " + std::to_string(i) + ": expected " + std::to_string(expected[i]) +
                   ", got " + std::to_string(actual[i]);
        }
    }
    return std::string();
}

TEST(TransformVectorEntries, EntriesAfterTheFirstLendOnlyTheirData) {
    for (const VectorCase& c : kCases) {
        SCOPED_TRACE(c.name);
        OnEveryVariant([&](MxTransform& t) {
            const std::vector<Bytes> sound = Destinations(t, c, false);
            const std::vector<Bytes> poisoned = Destinations(t, c, true);
            EXPECT_NE(sound[0], Bytes(kPlaneBytes, 0xEE)) << "nothing written";
            for (size_t p = 0; p < sound.size(); ++p) {
                EXPECT_EQ(FirstDifference(sound[p], poisoned[p]), "") << "destination " << p;
            }
        });
    }
}

}  // namespace
}  // namespace zntest
