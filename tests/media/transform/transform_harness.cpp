/*
 * Checks every transform variant against a reference on random frames. For each OperationSpec and
 * case index, BuiltCase draws a width, a line count and a pitch and address for each plane from
 * one seeded generator, fills guarded source and destination buffers with random bytes, and
 * records its choices as text. Run and RunModel each start from the destination template, point
 * the descriptors at that copy and call the operation or the model, so the reference and the
 * variant begin from the same bytes. The test compares the two results byte for byte, canaries
 * included, and fingerprints the sources before and after both runs. TransformVariants builds the
 * variant list once, with processor features masked from the environment, and MatrixParams crosses
 * that list with the specs.
 */
#include "tests/media/transform/transform_harness.h"

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <random>
#include <sstream>

#include "media/transform/mx_transform_variant_table.h"
#include "platform/cpu_features.h"
#include "tests/support/guarded_buffer.h"
#include "tests/support/random_cases.h"

namespace zntest {
namespace {

using Znapi::CpuFeatures;
using Znapi::Qlx1_0::MxPlaneDescr;
using Znapi::Qlx1_0::MxTransform;

// The loop in MatchesReference also stops once kFailingCasesShown cases have failed, so one broken
// variant reports at most three cases.
constexpr int kCasesPerTest = 400;
constexpr int kFailingCasesShown = 3;

// Tiny widths, widths around the block sizes of the vector code, and real
// line widths (1920 and 3840 pixels).
constexpr int kWidths[] = {1,  2,   3,   4,   5,   6,   7,   8,    9,    10,   11,   12,  13,
                           14, 15,  16,  17,  18,  19,  20,  23,   24,   25,   26,   31,  32,
                           33, 34,  47,  48,  49,  50,  63,  64,   65,   66,   95,   96,  97,
                           98, 127, 128, 129, 130, 250, 382, 1918, 1920, 1922, 3840, 7680};
// Chosen by case index modulo 5, so every line count, zero included, recurs every five cases; zero
// lines gives planes with an Extent of zero bytes.
constexpr int kLineCounts[] = {0, 1, 2, 3, 5};

// The value order must match kPitchModeNames, and kPitchModes must equal the count, because
// PitchModeFor picks a mode by taking the index modulo kPitchModes.
enum class PitchMode { Default, Tight, Padded, Misaligned };
constexpr int kPitchModes = 4;

const char* const kPitchModeNames[] = {"default", "tight", "padded", "misaligned"};

// Returns -1 for back-to-back lines, or a positive pitch. Padded gives the smallest multiple of 16
// above the tight size plus 0 to 3 more blocks of 16: a tight size of 30 gives 32, 48, 64 or 80.
// Misaligned gives 1 to 15 bytes over the tight size and never a multiple of 16: with tight 20 and
// a draw of 11 it gets 32, which becomes 33.
int PitchFor(PitchMode mode, int64_t lineBytes, std::mt19937& rng) {
    const int tight = static_cast<int>(lineBytes);
    switch (mode) {
        case PitchMode::Default:
            return -1;
        case PitchMode::Tight:
            // A line of zero bytes cannot serve as a positive pitch, so it falls back to
            // back-to-back lines.
            return tight > 0 ? tight : -1;
        case PitchMode::Padded:
            return (tight + 16) / 16 * 16 + 16 * static_cast<int>(rng() % 4);
        case PitchMode::Misaligned: {
            const int pitch = tight + 1 + static_cast<int>(rng() % 15);
            return pitch % 16 == 0 ? pitch + 1 : pitch;
        }
    }
    // Reached only for a value outside the four modes.
    return -1;
}

// The bytes that the lines of a plane reach into, from its Data.
size_t Extent(const PlaneShape& shape, int pitch) {
    // With a positive pitch and spansWholePitch, every line takes the full pitch: 3 lines at pitch
    // 40 give 120 bytes.
    if (shape.lines <= 0) return 0;
    if (pitch > 0 && shape.spansWholePitch) {
        return static_cast<size_t>(static_cast<int64_t>(shape.lines) * pitch);
    }
    // Otherwise the lines start a stride apart, and the last line reaches only as far as its own
    // samples: 3 lines at stride 40, each spanning 30 bytes, give 2 * 40 + 30 = 110.
    if (pitch > 0 || shape.wholeByteLines) {
        const int64_t stride = pitch > 0 ? pitch : shape.lineBytes;
        return static_cast<size_t>(static_cast<int64_t>(shape.lines - 1) * stride +
                                   BytesSpanned(shape.encoding, shape.samplesPerLine));
    }
    // With no pitch, the lines continue one another's samples, so the extent is the span of all
    // lines' samples taken as one run.
    return static_cast<size_t>(BytesSpanned(shape.encoding, shape.lines * shape.samplesPerLine));
}

void FillRandom(uint8_t* p, size_t n, std::mt19937& rng) {
    for (size_t i = 0; i < n; ++i) p[i] = static_cast<uint8_t>(rng());
}

// One random case: source planes filled with random bytes and a template of
// the destination planes (random bytes in the planes, canary bytes around),
// copied afresh for every run.
class BuiltCase {
public:
    BuiltCase(const OperationSpec& spec, int index, std::mt19937& rng)
        : spec_(spec), width_(PickWidth(spec.widthUnit, rng)) {
        // The width is drawn in the initializer list before any plane, so the generator's draws
        // run in a fixed order: width, then each plane's pitch, placement and fields.
        const int lines = kLineCounts[index % 5];
        shape_ = spec.shape(width_, lines);
        text_ << spec.name << " case " << index << ": width " << width_ << ", lines " << lines;
        // The pitch modes of the first two planes run through all their
        // pairs every 80 cases; later planes change more slowly.
        int plane = 0;
        // The plane counter carries on from the sources into the destinations, so the first
        // destination takes the pitch-mode digit after the last source's.
        for (const PlaneShape& shape : shape_.src) {
            AddPlane(shape, PitchModeFor(index, plane++), Side::Source, rng);
        }
        for (const PlaneShape& shape : shape_.dst) {
            AddPlane(shape, PitchModeFor(index, plane++), Side::Destination, rng);
        }
    }

    std::string description() const { return text_.str(); }
    const std::vector<GuardedBuffer>& sources() const { return srcBuffers_; }

    // The descriptors of the template keep their pitch and other fields; only Data is moved to
    // out, so the template buffers stay untouched and can back later runs.
    std::vector<GuardedBuffer> Run(MxTransform& transform) const {
        std::vector<GuardedBuffer> out(dstTemplateBuffers_);
        spec_.run(transform, src_, Repointed(dstTemplate_, out));
        return out;
    }

    // The model sees the same descriptors as the operation, together with each plane's encoding,
    // samples per line, the case width and the covered line count.
    std::vector<GuardedBuffer> RunModel(void (*model)(const ModelFrame&, const ModelFrame&)) const {
        std::vector<GuardedBuffer> out(dstTemplateBuffers_);
        model(Model(src_, shape_.src, width_),
              Model(Repointed(dstTemplate_, out), shape_.dst, width_));
        return out;
    }

    // The first byte where two runs differ, or an empty text.
    std::string Difference(const std::vector<GuardedBuffer>& expected,
                           const std::vector<GuardedBuffer>& actual) const {
        // Assumes both vectors come from the same template, so they have the same planes and
        // sizes. The scan covers each buffer's whole accessible area, which includes the canary
        // bytes.
        for (size_t p = 0; p < expected.size(); ++p) {
            const GuardedBuffer& e = expected[p];
            const GuardedBuffer& a = actual[p];
            for (size_t i = 0; i < e.accessibleSize(); ++i) {
                if (e.accessible()[i] == a.accessible()[i]) continue;
                // The offset counts from Data, so bytes before the plane have negative offsets.
                const ptrdiff_t offset = static_cast<ptrdiff_t>(i) - e.dataOffset();
                std::ostringstream text;
                text << "dst" << p << " differs at byte " << offset << " from Data";
                if (offset < 0 || offset >= static_cast<ptrdiff_t>(e.size())) {
                    text << " (a canary byte outside the plane)";
                } else if (dstTemplate_[p].Pitch > 0) {
                    text << " (line " << offset / dstTemplate_[p].Pitch << ", byte "
                         << offset % dstTemplate_[p].Pitch << ")";
                }
                text << ": expected 0x" << std::hex << int{e.accessible()[i]} << ", got 0x"
                     << int{a.accessible()[i]};
                return text.str();
            }
        }
        // Empty means every destination byte matched.
        return std::string();
    }

private:
    enum class Side { Source, Destination };

    static int PickWidth(int unit, std::mt19937& rng) {
        // Rounds the drawn width down to a multiple of unit, with unit itself as the floor: for
        // unit 6, width 5 becomes 6 and 127 becomes 126.
        const int width = kWidths[rng() % (sizeof kWidths / sizeof kWidths[0])] / unit * unit;
        return width > 0 ? width : unit;
    }

    // Plane p takes base-4 digit p of index / 5. Plane 0 changes every 5 cases and plane 1 every
    // 20, so together they cover all 16 pairs in 80 cases; plane 2 changes every 80. Index 47
    // gives plane 1 digit (9 / 4) % 4 = 2, which is Padded.
    static PitchMode PitchModeFor(int index, int plane) {
        return static_cast<PitchMode>(index / 5 / (1 << (2 * plane)) % kPitchModes);
    }

    // Sources touch a no-access page at one end; destinations start at any
    // address, near either page.
    void AddPlane(const PlaneShape& shape, PitchMode mode, Side side, std::mt19937& rng) {
        const bool destination = side == Side::Destination;
        Planes& planes = destination ? dstTemplate_ : src_;
        // pitchOf names an earlier plane on the same side, which is already in planes. Its pitch
        // is reused, so the mode passed in only appears in the text, and no generator draw is made
        // for the pitch.
        const int pitch = shape.pitchOf >= 0 ? planes[shape.pitchOf].Pitch
                                             : PitchFor(mode, shape.lineBytes, rng);
        const size_t size = Extent(shape, pitch);
        // Destinations get a start offset of 0 to 15 and a random choice of guard side. Sources go
        // through Flush, which chooses between the two ends.
        const GuardedBuffer::Placement placement =
            destination ? GuardedBuffer::Placement{static_cast<int>(rng() % 16), rng() % 2 == 0}
                        : GuardedBuffer::Flush(size, rng() % 2 == 0);
        std::vector<GuardedBuffer>& buffers = destination ? dstTemplateBuffers_ : srcBuffers_;
        buffers.emplace_back(size, placement, uint8_t{0xA5});
        // Destinations are filled randomly too, so any byte that an operation leaves alone must
        // hold the same random value in both runs.
        FillRandom(buffers.back().data(), size, rng);
        MxPlaneDescr descr;
        descr.Data = buffers.back().data();
        // Width and NumLines come from the shape and may be Decoy values; an operation that reads
        // the wrong field runs past the plane into a no-access page.
        descr.Width = shape.width;
        descr.NumLines = shape.numLines;
        descr.Pitch = pitch;
        // Read by the colour conversions alone; every other operation must
        // give the same bytes whatever they hold.
        descr.Colorimetry = static_cast<int>(rng() % 4);
        descr.Orientation = rng() % 2 == 0;
        planes.push_back(descr);
        // The plane's index is taken after push_back, so it is size() - 1.
        text_ << (destination ? "; dst" : "; src") << planes.size() - 1 << " pitch " << pitch
              << " (" << kPitchModeNames[static_cast<int>(mode)] << ", line " << shape.lineBytes
              << " bytes), address % 16 = " << (reinterpret_cast<uintptr_t>(descr.Data) & 15)
              << ", colorimetry " << descr.Colorimetry << ", orientation "
              << descr.Orientation;
    }

    // Requires one buffer for each descriptor, in the same order.
    static Planes Repointed(const Planes& planes, const std::vector<GuardedBuffer>& buffers) {
        Planes result = planes;
        for (size_t p = 0; p < result.size(); ++p) result[p].Data = buffers[p].data();
        return result;
    }

    static ModelFrame Model(const Planes& planes, const std::vector<PlaneShape>& shapes,
                            int width) {
        ModelFrame frame;
        for (size_t p = 0; p < planes.size(); ++p) {
            frame.push_back(ModelPlane{planes[p], shapes[p].encoding, shapes[p].samplesPerLine,
                                       width, shapes[p].lines});
        }
        return frame;
    }

    // This is a reference, so the spec must outlive the case; the test takes it from the
    // parameter's pointer.
    const OperationSpec& spec_;
    // Declared before shape_, so it is set before the constructor body calls spec.shape with it.
    const int width_;
    CaseShape shape_;
    // srcBuffers_[p] holds the bytes of src_[p], and the template buffers hold the bytes of
    // dstTemplate_; the pairs stay in step because AddPlane appends to both together.
    std::vector<GuardedBuffer> srcBuffers_;
    std::vector<GuardedBuffer> dstTemplateBuffers_;
    Planes src_;
    Planes dstTemplate_;
    std::ostringstream text_;
};

// FNV-1a over the accessible bytes of the buffers.
uint64_t Fingerprint(const std::vector<GuardedBuffer>& buffers) {
    // The 64-bit FNV offset basis and prime. Canary bytes are hashed too, so writes just outside a
    // source plane also change the result.
    uint64_t hash = 14695981039346656037ull;
    for (const GuardedBuffer& buffer : buffers) {
        for (size_t i = 0; i < buffer.accessibleSize(); ++i) {
            hash = (hash ^ buffer.accessible()[i]) * 1099511628211ull;
        }
    }
    return hash;
}

// ZN_TEST_HIDE_FEATURES (say "AVX2,SSE41") treats features as absent, to
// see how a run on an older processor skips the variants.
CpuFeatures WithMaskedFeatures(CpuFeatures features) {
    const char* hidden = std::getenv("ZN_TEST_HIDE_FEATURES");
    // An unset variable leaves every feature as detected. Names are matched as substrings anywhere
    // in the list, and a feature can only be cleared, never added.
    const std::string list = hidden != nullptr ? hidden : "";
    if (list.find("SSSE3") != std::string::npos) features.Ssse3 = false;
    if (list.find("SSE41") != std::string::npos) features.Sse41 = false;
    if (list.find("AVX2") != std::string::npos) features.Avx2 = false;
    return features;
}

}  // namespace

const std::vector<TransformVariant>& TransformVariants() {
    // Built once on first use, so ZN_TEST_HIDE_FEATURES is read only once per process. The order
    // follows TransformVariantTable, and index 0 is treated as the portable class.
    static const std::vector<TransformVariant> variants = [] {
        const CpuFeatures cpu = WithMaskedFeatures(CpuFeatures());
        std::vector<TransformVariant> list;
        for (const Znapi::Qlx1_0::TransformVariantEntry& entry :
             Znapi::Qlx1_0::TransformVariantTable) {
            list.push_back({entry.name, entry.transform, entry.RunsOn(cpu), entry.needsText});
        }
        return list;
    }();
    return variants;
}

std::vector<MatrixParam> MatrixParams(const std::vector<OperationSpec>& specs) {
    std::vector<MatrixParam> params;
    for (const OperationSpec& spec : specs) {
        for (int v = 0; v < static_cast<int>(TransformVariants().size()); ++v) {
            // Holds the address of the caller's spec, so the specs vector must outlive every test
            // instance. Parameters come spec by spec, with all variants of one spec together.
            params.push_back(MatrixParam{&spec, v});
        }
    }
    return params;
}

std::string MatrixParamName(const testing::TestParamInfo<MatrixParam>& info) {
    // This names the test instance, so the spec and variant names together must be valid and
    // unique in a googletest name.
    return std::string(info.param.spec->name) + "_" + TransformVariants()[info.param.variant].name;
}

void PrintTo(const MatrixParam& param, std::ostream* os) {
    *os << param.spec->name << " on " << TransformVariants()[param.variant].name;
}

MxPlaneDescr PlaneOver(std::vector<uint8_t>& bytes, int width, int numLines, int pitch) {
    MxPlaneDescr plane;
    // Points into the vector's storage; resizing the vector afterwards leaves Data dangling.
    plane.Data = bytes.data();
    plane.Width = width;
    plane.NumLines = numLines;
    plane.Pitch = pitch;
    return plane;
}

std::vector<uint8_t> Counting(size_t n, int seed) {
    std::vector<uint8_t> bytes(n);
    // The i / 251 term breaks the 256-byte period of i * 7: byte 0 is 0, but byte 256 is 1.
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 251 + seed);
    return bytes;
}

std::vector<uint8_t> Packed10(const std::vector<unsigned>& samples) {
    std::vector<uint8_t> bytes(
        static_cast<size_t>(BytesSpanned(Encoding::Packed10, samples.size())));
    for (size_t k = 0; k < samples.size(); ++k) {
        // Sample k goes in at its packed position, so the bytes come out as one back-to-back run
        // of samples.
        PutSample(Encoding::Packed10, bytes.data(), static_cast<int64_t>(k), samples[k]);
    }
    return bytes;
}

TEST_P(TransformMatrix, MatchesReference) {
    const MatrixParam& param = GetParam();
    const TransformVariant& variant = TransformVariants()[param.variant];
    if (!variant.supported) {
        GTEST_SKIP() << "The " << variant.name << " variant needs " << variant.needs
                     << ", which this processor lacks";
    }
    // The portable class is judged by the model, every other variant by the
    // portable class, or by its own rule where it differs by design.
    const OperationSpec& spec = *param.spec;
    // The portable class (index 0) is judged by the spec's model. Any other variant is judged by
    // variantModel when the spec has one, and otherwise by a run of the portable class.
    const auto model = param.variant == 0 ? spec.model : spec.variantModel;
    const bool judgedByModel = model != nullptr;
    // Each test gets a fresh generator seeded from TestSeed(), and BuiltCase draws only from it,
    // so the cases follow from the seed and the spec alone.
    std::mt19937 rng(TestSeed());
    int failingCases = 0;
    for (int i = 0; i < kCasesPerTest && failingCases < kFailingCasesShown; ++i) {
        const BuiltCase built(*param.spec, i, rng);
        const CurrentCase current(built.description() + " on " + variant.name);
        // Fingerprints are taken before the reference run and after the variant run, so a write
        // into a source by either run is caught.
        const uint64_t sourcesBefore = Fingerprint(built.sources());
        const std::vector<GuardedBuffer> expected =
            judgedByModel ? built.RunModel(model) : built.Run(*TransformVariants()[0].transform);
        const std::vector<GuardedBuffer> actual = built.Run(*variant.transform);
        const std::string difference = built.Difference(expected, actual);
        const bool sourcesKept = Fingerprint(built.sources()) == sourcesBefore;
        // A changed destination is reported in preference to a changed source; either one counts
        // as a single failing case.
        if (!difference.empty() || !sourcesKept) {
            ++failingCases;
            ADD_FAILURE() << current.description() << "\n  "
                          << (difference.empty() ? "a source buffer was changed" : difference)
                          << " (reference: "
                          << (param.variant == 0 ? "model"
                              : judgedByModel    ? "the variant's own rule"
                                                 : "portable class")
                          << ")";
        }
    }
}

}  // namespace zntest
