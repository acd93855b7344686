// The random-frame harness of the frame transform tests.
//
// An operation is described once (OperationSpec): the planes it reads and
// writes for a given width and line count, how to call it, and a reference
// model written against sample_model.h. The parameterised test
// TransformMatrix then checks, on random frames over many widths, line
// counts, pitches and destination offsets, the portable class against the
// model and every other variant against the portable class (or against its
// own model, where the operation has one), byte for byte over each
// destination buffer and the canary bytes around it; the descriptors must
// come back as they were given. Every buffer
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
    // The pitch rule. By default a positive Pitch is the line distance and
    // any other puts the lines back to back. An operation whose Pitch -1
    // selects a line size gives it here; one whose plane takes the distance
    // of another plane of the same side (when its own Pitch is -1, or always)
    // names that plane.
    int64_t defaultPitch = 0;
    int pitchOf = -1;
    bool ownPitchUnread = false;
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
    // For an operation whose vector overrides give another result than the
    // portable class where its definition says so: the reference of every
    // variant but the portable one.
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
Znapi::Qlx1_0::MxPlaneDescr PlaneAt(uint8_t* data, int width, int numLines = 1, int pitch = -1);
inline Znapi::Qlx1_0::MxPlaneDescr PlaneOver(std::vector<uint8_t>& bytes, int width,
                                             int numLines = 1, int pitch = -1) {
    return PlaneAt(bytes.data(), width, numLines, pitch);
}

// `count` ten-bit samples that differ from their neighbours, from `first`.
std::vector<unsigned> SampleRamp(int count, unsigned first);

// Samples in one of the encodings: Packed10 packs them least significant bit
// first, V210 three to a word.
std::vector<uint8_t> Encoded(Encoding encoding, const std::vector<unsigned>& samples);
inline std::vector<uint8_t> Packed10(const std::vector<unsigned>& samples) {
    return Encoded(Encoding::Packed10, samples);
}
inline std::vector<uint8_t> V210(const std::vector<unsigned>& samples) {
    return Encoded(Encoding::V210, samples);
}

// The seed of this test's random cases, printed once per test.
uint32_t TestSeed();

// A value for a descriptor field that the operation must not read (a Width
// or NumLines of the wrong descriptor): using it overruns the planes.
inline int Decoy(int value) { return 2 * value + 3; }

}  // namespace zntest
