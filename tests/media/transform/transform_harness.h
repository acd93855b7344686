// The random-frame harness of the frame transform tests.
//
// An operation is described once (OperationSpec): the planes it reads and
// writes for a given width and line count, how to call it, and a reference
// model written against sample_model.h. The parameterised test
// TransformMatrix then checks, on random frames over many widths, line
// counts, pitches and destination offsets, the portable class against the
// model and every other variant against the portable class, byte for byte
// over each destination buffer and the canary bytes around it. Every buffer
// lies between no-access pages. Variants the processor lacks are skipped and
// reported (ZN_TEST_HIDE_FEATURES=AVX2,SSE41,SSSE3 hides features from the
// harness). The seed is printed; ZN_TEST_SEED repeats a run.
//
// A group of operations registers its specs with
//   INSTANTIATE_TEST_SUITE_P(Group, TransformMatrix,
//                            testing::ValuesIn(MatrixParams(kSpecs)), MatrixParamName);
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "media/transform/mx_transform.h"
#include "tests/media/transform/sample_model.h"
#include "tests/support/random_cases.h"

namespace zntest {

using Planes = std::vector<Znapi::Qlx1_0::MxPlaneDescr>;
using ModelFrame = std::vector<ModelPlane>;

// One plane of a case.
struct PlaneShape {
    Encoding encoding;
    int64_t samplesPerLine;  // samples that one line takes from or gives to the plane
    int64_t lineBytes;       // the line size a caller would give it: the tight pitch
    int width;               // the descriptor's Width
    int numLines;            // the descriptor's NumLines
    int lines;               // lines of the plane that the operation covers
    // Whether back-to-back lines (a pitch below 1) start lineBytes apart, at
    // whole bytes, instead of each continuing the previous line's samples.
    bool wholeByteLines = false;
    // The plane of the same side (an earlier index) whose pitch this plane's
    // lines follow, for operations that read or write two planes at one
    // pitch; -1 for a pitch of its own.
    int pitchOf = -1;
    // Whether the operation reaches a whole pitch into every line, the last
    // one included.
    bool spansWholePitch = false;
};

struct CaseShape {
    std::vector<PlaneShape> src;
    std::vector<PlaneShape> dst;
};

struct OperationSpec {
    const char* name;
    int widthUnit;  // the widths tried are multiples of it
    CaseShape (*shape)(int width, int lines);
    void (*run)(Znapi::Qlx1_0::MxTransform& transform, const Planes& src, const Planes& dst);
    void (*model)(const ModelFrame& src, const ModelFrame& dst);
    // Where the variants above the portable class differ from it by design:
    // their own rule, which judges them in place of the portable class.
    void (*variantModel)(const ModelFrame& src, const ModelFrame& dst) = nullptr;
};

struct TransformVariant {
    const char* name;
    Znapi::Qlx1_0::MxTransform* transform;
    bool supported;     // by this processor
    const char* needs;  // the instruction sets it needs
};

// Portable first, then each variant up the chain.
const std::vector<TransformVariant>& TransformVariants();

struct MatrixParam {
    const OperationSpec* spec;
    int variant;  // index into TransformVariants()
};

std::vector<MatrixParam> MatrixParams(const std::vector<OperationSpec>& specs);
std::string MatrixParamName(const testing::TestParamInfo<MatrixParam>& info);
void PrintTo(const MatrixParam& param, std::ostream* os);

class TransformMatrix : public testing::TestWithParam<MatrixParam> {};

// Runs check(transform) on every variant that this processor can run.
template <typename Check>
void OnEveryVariant(Check check) {
    for (const TransformVariant& variant : TransformVariants()) {
        if (!variant.supported) continue;
        SCOPED_TRACE(variant.name);
        check(*variant.transform);
    }
}

// A descriptor over bytes owned by the test.
Znapi::Qlx1_0::MxPlaneDescr PlaneOver(std::vector<uint8_t>& bytes, int width, int numLines = 1,
                                      int pitch = -1);

// Bytes that differ from their neighbours: (i * 7 + i / 251 + seed) mod 256.
std::vector<uint8_t> Counting(size_t n, int seed = 0);

// Samples packed least significant bit first.
std::vector<uint8_t> Packed10(const std::vector<unsigned>& samples);

// A value for a descriptor field that the operation must not read (a Width
// or NumLines of the wrong descriptor): using it overruns the planes.
inline int Decoy(int value) { return 2 * value + 3; }

// A plane whose Width the operation reads; its NumLines is a decoy.
inline PlaneShape Source(Encoding encoding, int64_t samples, int64_t lineBytes, int width,
                         int lines) {
    return PlaneShape{encoding, samples, lineBytes, width, Decoy(lines), lines};
}

// A plane whose NumLines the operation reads; its Width is a decoy.
inline PlaneShape Destination(Encoding encoding, int64_t samples, int64_t lineBytes, int width,
                              int lines) {
    return PlaneShape{encoding, samples, lineBytes, Decoy(width), lines, lines};
}

// A plane whose Width and NumLines both go unread.
inline PlaneShape Unread(Encoding encoding, int64_t samples, int64_t lineBytes, int width,
                         int lines) {
    return PlaneShape{encoding, samples, lineBytes, Decoy(width), Decoy(lines), lines};
}

// What follows the last sample of a line in its last byte.
enum class LineEnd { KeepsBits, ClearsBits };

// Writes sample(line, j) as samples 0 .. count - 1 of every line of dst, line
// after line.
template <typename Sample>
void EachSample(const ModelPlane& dst, int64_t count, Sample sample,
                LineEnd end = LineEnd::KeepsBits) {
    for (int i = 0; i < dst.lines; ++i) {
        for (int64_t j = 0; j < count; ++j) dst.Put(i, j, sample(i, j));
        if (end == LineEnd::ClearsBits && count > 0) dst.ClearRestOfByte(i, count - 1);
    }
}

}  // namespace zntest
