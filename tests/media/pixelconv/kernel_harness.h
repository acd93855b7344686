// The kernel harness: one random case of a conversion (every line of its
// job in its own buffer between no-access pages, inputs filled with chosen
// or random symbols, outputs pre-filled with garbage), the result that
// defines it (its reference kernel, or for a composite conversion the chain
// of its steps' reference kernels), and the checks that a kernel of any level
// must pass against it: the same symbols inside the written range (RGB
// conversions: within their tolerance), every other bit of the output lines
// unchanged, except that a non-reference level may leave any value in the
// bits after the last symbol of a packed 10-bit line's last byte, and zeros
// in the spare bytes after it where the conversion allows them; the same
// returned value; the inputs untouched.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "media/pixelconv/pixel_conversion.h"
#include "tests/media/pixelconv/job_shapes.h"
#include "tests/support/guarded_buffer.h"

namespace zntest {

// How input symbols are chosen: all 0, 64, 512 or 1023 (8-bit lines take
// them shifted right by 2), random, or each at random from these. Random
// 16-bit words carry random upper bits.
enum class Values { Zero, Blanking, Middle, Top, Random, Mixed };
constexpr int kValueModes = 6;
const char* ValuesName(Values values);

// Runs what defines the conversion on the lines that start at `starts`
// (shape order): its reference kernel, or for a composite conversion its
// main step's reference on 10-bit lines, with the width step's reference
// converting the inputs before it or the outputs after it. Returns what the
// reference (the main step) returned.
int32_t RunDefinition(const Znapi::PixelConversions::PixelConversion& conversion, const JobShape& shape,
                      const std::vector<uint8_t*>& starts);

// Runs `kernel` (or the definition, when null) on one job of the
// conversion's shape, every line in a buffer of its exact size that ends at a
// no-access page, outputs pre-filled with 0xA5 bytes. `inputs` gives the
// symbols of the input lines in shape order; the result is the written
// symbols of every output line in shape order.
struct Converted {
    std::vector<std::vector<unsigned>> outputs;
    int32_t returned = 0;
};
Converted ConvertSymbols(const Znapi::PixelConversions::PixelConversion& conversion, const ShapeArgs& args,
                         const std::vector<std::vector<unsigned>>& inputs,
                         Znapi::PixelConversions::PixelConversionKernel kernel);

ShapeArgs CountArgs(int count, int phase = 0);

// Calls check(level, kernel) for every kernel of the conversion that this
// processor runs, inside a trace that names the level.
template <typename Check>
void OnEveryLevel(const Znapi::PixelConversions::PixelConversion& conversion, Check check) {
    for (const Znapi::PixelConversions::ImplLevelInfo& level : Znapi::PixelConversions::kImplLevels) {
        const Znapi::PixelConversions::PixelConversionKernel kernel = conversion.FindKernel(level.level);
        if (kernel == nullptr || !level.runsOn(Znapi::CpuFeatures())) continue;
        SCOPED_TRACE(std::string("level ") + level.name);
        check(level, kernel);
    }
}

class KernelCase {
public:
    using Lines = std::vector<GuardedBuffer>;  // the output lines, in shape order

    KernelCase(const Znapi::PixelConversions::PixelConversion& conversion, const ShapeArgs& args, Values values,
               std::mt19937& rng);

    const JobShape& shape() const { return shape_; }
    const std::string& description() const { return description_; }

    // Runs the kernel on fresh copies of the output lines.
    Lines Run(Znapi::PixelConversions::PixelConversionKernel kernel, int32_t* returned) const;
    Lines RunExpected(int32_t* returned) const;

    // Empty when every check passes, otherwise what failed first. A given
    // peer's output must also be matched to the bit.
    std::string Check(Znapi::PixelConversions::PixelConversionKernel kernel,
                      Znapi::PixelConversions::PixelConversionKernel exactPeer = nullptr) const;

private:
    struct LineRef {
        size_t shapeIndex;
        size_t buffer;  // index into inputs_ or outputTemplates_
    };

    void AddLine(size_t shapeIndex, std::mt19937& rng);
    void FillSymbols(const LineShape& line, uint8_t* data, std::mt19937& rng) const;
    std::vector<uint8_t*> Starts(const Lines& outputs) const;
    std::string Difference(const Lines& expected, const Lines& actual, int tolerance) const;
    std::string OutsideWritten(const Lines& actual) const;
    bool InputsKept() const;

    const Znapi::PixelConversions::PixelConversion& conversion_;
    JobShape shape_;
    Values values_;
    int tolerance_;
    std::vector<GuardedBuffer> inputs_;
    std::vector<std::vector<uint8_t>> inputCopies_;
    Lines outputTemplates_;
    std::vector<LineRef> lineRefs_;
    std::string description_;
};

// Symbol counts the harness tries: every count from 0 to 80, counts around
// the vector block sizes, and 1920 and 3840 pixels.
const std::vector<int>& HarnessCounts();

}  // namespace zntest
