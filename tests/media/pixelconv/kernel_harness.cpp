/*
 * Runs conversion kernels over lines in guarded buffers and compares them with the conversion's
 * definition. RunDefinition gives the expected result from the reference kernel, or for a
 * composite from its steps' reference kernels chained through 10-bit middle lines. ConvertSymbols
 * converts given symbol values once and reads the written symbols back. A KernelCase builds each
 * line of a shape once, at a random alignment and placement with random contents, and keeps copies
 * of its inputs; Check then runs the definition and the kernel on separate copies of the output
 * templates and reports the first mismatch it finds. A listener labels each test for crash
 * reports.
 */
#include "tests/media/pixelconv/kernel_harness.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <sstream>

#include "tests/media/pixelconv/test_lines.h"
#include "tests/support/random_cases.h"

namespace zntest {
namespace {

using Znapi::PixelConversions::ImplLevels::Reference;
using Znapi::PixelConversions::PixelConversion;
using Znapi::PixelConversions::PixelConversionJob;
using Znapi::PixelConversions::PixelConversionKernel;

// Fixed levels for the first four Values, in ValuesName's order; Mixed picks among them.
constexpr unsigned kModeValues[] = {0, 64, 512, 1023};

// Room after each 10-bit line between the steps of a composite conversion,
// which the reference kernels never need: they touch only the line's symbols.
constexpr size_t kSlack = 16;

// RoundUpToByte(30) is 32.
int64_t RoundUpToByte(int64_t bit) { return (bit + 7) / 8 * 8; }

// The bits of byte `index` (counted from the line start) inside [begin, end).
unsigned BitsOfByteIn(int64_t index, int64_t begin, int64_t end) {
    // Byte 3 with the range [30, 40) covers line bits 24 to 31, of which 30 and 31 fall inside, so
    // the mask is 0xC0; a negative index gives 0 when begin is 0 or more.
    unsigned mask = 0;
    for (int b = 0; b < 8; ++b) {
        const int64_t bit = 8 * index + b;
        if (bit >= begin && bit < end) mask |= 1u << b;
    }
    return mask;
}

// V210 words keep bits 30-31 zero.
void ClearV210TopBits(const LineShape& line, uint8_t* data) {
    if (line.layout != Layout::V210) return;
    // Byte 3 of each little-endian 4-byte word holds bits 24 to 31, so masking it with 0x3F clears
    // bits 30 and 31 over the line's whole capacity.
    for (int64_t word = 0; word < LayoutBytes(line.layout, line.capacity) / 4; ++word) data[4 * word + 3] &= 0x3F;
}

std::string Hex(unsigned value) {
    std::ostringstream text;
    text << "0x" << std::hex << value;
    return text.str();
}

// Every test of this program names itself to the crash report: a kernel
// that faults (a touched guard page) ends the program at once, saying where.
class NameTestsInCrashReports : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo& test) override {
        // Holds a CurrentCase named suite.test for as long as the test runs.
        current_.emplace(std::string(test.test_suite_name()) + "." + test.name());
    }
    void OnTestEnd(const testing::TestInfo&) override { current_.reset(); }

private:
    std::optional<CurrentCase> current_;
};

// Appended while statics are initialised, before any test starts; the comma expression only gives
// the bool a value, and the listener list takes ownership of the object.
const bool testsNamed =
    (testing::UnitTest::GetInstance()->listeners().Append(new NameTestsInCrashReports), true);

}  // namespace

const char* ValuesName(Values values) {
    static const char* const names[] = {"all 0", "all 64", "all 512", "all 1023", "random", "mixed"};
    // The names follow the order of the Values enum and are indexed by its value.
    return names[static_cast<int>(values)];
}

int32_t RunDefinition(const PixelConversion& conversion, const JobShape& shape, const std::vector<uint8_t*>& starts) {
    // A conversion with its own reference kernel runs directly on the caller's lines.
    if (const PixelConversionKernel reference = conversion.FindKernel(Reference)) {
        const PixelConversionJob job = JobOver(shape, starts);
        return reference(&job);
    }
    const CompositeSteps steps = StepsOf(conversion);
    // Otherwise the conversion is taken to be a composite whose two steps resolve, as StepsOf
    // finds them.
    const PixelConversionKernel width = steps.width->FindKernel(Reference);
    // Converts one line through the width step's reference kernel, in a single-plane job with no
    // phase.
    const auto convertLine = [width](const uint8_t* from, uint8_t* to, int count) {
        PixelConversionJob job;
        job.numPlanes = 1;
        job.in[0].lines[0] = const_cast<uint8_t*>(from);
        job.in[0].numSymbols = count;
        job.out[0].lines[0] = to;
        width(&job);
    };
    // The 10-bit lines between the steps, on the width step's side.
    std::vector<std::vector<uint8_t>> middle(shape.lines.size());
    std::vector<uint8_t*> mainStarts = starts;
    for (size_t i = 0; i < shape.lines.size(); ++i) {
        const LineShape& line = shape.lines[i];
        // Only lines on the width step's side get a middle line; the others keep the caller's
        // buffer.
        if (line.output == steps.widthFirst) continue;
        // Zeroed, sized for the line's capacity in packed 10-bit form, plus kSlack.
        middle[i].assign(static_cast<size_t>(LayoutBytes(Layout::Packed10, line.capacity)) + kSlack, 0);
        mainStarts[i] = middle[i].data();
        // With the width step first, each input line is converted at its full capacity before the
        // main step reads it.
        if (steps.widthFirst) convertLine(starts[i], middle[i].data(), line.capacity);
    }
    const PixelConversionJob job = JobOver(shape, mainStarts);
    const int32_t returned = steps.main->FindKernel(Reference)(&job);
    // Runs only with the width step last: each output's written count is converted from its middle
    // line into the caller's line.
    for (size_t i = 0; i < shape.lines.size() && !steps.widthFirst; ++i) {
        if (shape.lines[i].output) convertLine(middle[i].data(), starts[i], shape.lines[i].count);
    }
    return returned;
}

Converted ConvertSymbols(const PixelConversion& conversion, const ShapeArgs& args,
                         const std::vector<std::vector<unsigned>>& inputs, PixelConversionKernel kernel) {
    JobShape shape;
    // For a conversion ShapeOf does not know, the shape stays empty and so do the result's
    // outputs.
    ShapeOf(conversion, args, shape);
    // Kept for the whole call, to label this conversion as the listener labels tests.
    const CurrentCase current(NarrowName(conversion) + " of " + std::to_string(args.count) + " symbols");
    std::vector<GuardedBuffer> buffers;
    std::vector<uint8_t*> starts;
    size_t input = 0;
    for (const LineShape& line : shape.lines) {
        const size_t size = static_cast<size_t>(LayoutBytes(line.layout, line.capacity));
        buffers.emplace_back(size, GuardedBuffer::Flush(size, true), uint8_t{0xA5});
        // Every byte starts as 0xA5, so symbols that are not given keep that filler.
        std::memset(buffers.back().data(), 0xA5, size);
        // Input vectors go to the input lines in order; extra vectors are ignored and symbols past
        // a line's capacity are dropped.
        if (!line.output && input < inputs.size()) {
            const std::vector<unsigned>& symbols = inputs[input++];
            for (size_t k = 0; k < symbols.size() && static_cast<int>(k) < line.capacity; ++k) {
                PutSymbol(line.layout, buffers.back().data(), static_cast<int64_t>(k), symbols[k]);
            }
            ClearV210TopBits(line, buffers.back().data());
        }
        starts.push_back(buffers.back().data());
    }
    Converted result;
    if (kernel != nullptr) {
        const PixelConversionJob job = JobOver(shape, starts);
        result.returned = kernel(&job);
    } else {
        result.returned = RunDefinition(conversion, shape, starts);
    }
    for (size_t i = 0; i < shape.lines.size(); ++i) {
        const LineShape& line = shape.lines[i];
        if (!line.output) continue;
        std::vector<unsigned> symbols;
        // Only the symbols from first to first + count are read back.
        for (int k = line.first; k < line.first + line.count; ++k) symbols.push_back(GetSymbol(line.layout, starts[i], k));
        result.outputs.push_back(symbols);
    }
    return result;
}

ShapeArgs CountArgs(int count, int phase) {
    ShapeArgs args;
    args.count = count;
    args.planeCounts[0] = count;
    args.phase = phase;
    return args;
}

// Every count from 0 to 80, then counts around 96, 128 and 256 and a few long lines: 93 in all.
const std::vector<int>& HarnessCounts() {
    static const std::vector<int> counts = [] {
        std::vector<int> list;
        for (int n = 0; n <= 80; ++n) list.push_back(n);
        for (int n : {95, 96, 97, 127, 128, 129, 255, 256, 257, 1000, 3840, 7680}) list.push_back(n);
        return list;
    }();
    return counts;
}

KernelCase::KernelCase(const PixelConversion& conversion, const ShapeArgs& args, Values values, std::mt19937& rng)
    : conversion_(conversion), values_(values), tolerance_(TraitsOf(conversion).tolerance) {
    ShapeOf(conversion, args, shape_);
    std::ostringstream text;
    text << NarrowName(conversion) << ": count " << args.count;
    if (TraitsOf(conversion).planeByPlane) {
        text << ", " << args.numPlanes << " planes of " << args.planeCounts[0] << ", " << args.planeCounts[1] << ", "
             << args.planeCounts[2];
    }
    if (conversion.NumPhases > 1) text << ", phase " << args.phase;
    text << ", values " << ValuesName(values) << "; line addresses % 16:";
    description_ = text.str();
    for (size_t i = 0; i < shape_.lines.size(); ++i) AddLine(i, rng);
}

// Inputs and outputs start at every offset from a 16-byte boundary; half of
// them end exactly at the following no-access page, the others start near
// the page before them or end near the one after.
void KernelCase::AddLine(size_t shapeIndex, std::mt19937& rng) {
    const LineShape& line = shape_.lines[shapeIndex];
    // Spare bytes go only to packed 10-bit lines, and only when the shape asks for them.
    const bool spare = shape_.spareBytes > 0 && line.layout == Layout::Packed10;
    const size_t size = static_cast<size_t>(LayoutBytes(line.layout, line.capacity)) + (spare ? shape_.spareBytes : 0);
    const unsigned pick = rng() % 4;
    const GuardedBuffer::Placement placement =
        pick < 2 ? GuardedBuffer::Flush(size, true) : GuardedBuffer::Placement{static_cast<int>(rng() % 16), pick == 2};
    GuardedBuffer buffer(size, placement, static_cast<uint8_t>(rng()));
    // Random bytes fill the whole line first, so bytes a kernel must not touch hold values
    // OutsideWritten can tell from its own writes.
    for (size_t b = 0; b < size; ++b) buffer.data()[b] = static_cast<uint8_t>(rng());
    if (!line.output) FillSymbols(line, buffer.data(), rng);
    description_ += " " + std::to_string(reinterpret_cast<uintptr_t>(buffer.data()) % 16);
    Lines& side = line.output ? outputTemplates_ : inputs_;
    // Records which buffer of inputs_ or outputTemplates_ belongs to this shape line.
    lineRefs_.push_back(LineRef{shapeIndex, side.size()});
    side.push_back(std::move(buffer));
    if (!line.output) {
        const GuardedBuffer& kept = inputs_.back();
        // A copy of the input's whole accessible region, for InputsKept after the runs.
        inputCopies_.emplace_back(kept.accessible(), kept.accessible() + kept.accessibleSize());
    }
}

void KernelCase::FillSymbols(const LineShape& line, uint8_t* data, std::mt19937& rng) const {
    for (int k = 0; k < line.capacity; ++k) {
        // Mixed mode makes about one symbol in five random.
        const bool random = values_ == Values::Random || (values_ == Values::Mixed && rng() % 5 == 4);
        unsigned value = 0;
        if (random) {
            // Random values take 16 bits on word lines and 10 bits otherwise.
            value = line.layout == Layout::Words ? rng() & 0xFFFF : rng() & 0x3FF;
        } else {
            value = values_ == Values::Mixed ? kModeValues[rng() % 4] : kModeValues[static_cast<int>(values_)];
        }
        // Byte lines take 8 random bits, or the mode value shifted down by 2: 1023 becomes 255,
        // 512 becomes 128.
        if (line.layout == Layout::Bytes) value = random ? rng() & 0xFF : value >> 2;
        PutSymbol(line.layout, data, k, value);
    }
    ClearV210TopBits(line, data);
}

std::vector<uint8_t*> KernelCase::Starts(const Lines& outputs) const {
    std::vector<uint8_t*> starts(shape_.lines.size());
    for (const LineRef& ref : lineRefs_) {
        // Outputs come from the given copies, inputs from the shared inputs_, so each run writes
        // its own outputs from the same inputs.
        starts[ref.shapeIndex] =
            shape_.lines[ref.shapeIndex].output ? outputs[ref.buffer].data() : inputs_[ref.buffer].data();
    }
    return starts;
}

KernelCase::Lines KernelCase::Run(PixelConversionKernel kernel, int32_t* returned) const {
    // A copy of the templates, so every run starts from the same random bytes.
    Lines outputs(outputTemplates_);
    const PixelConversionJob job = JobOver(shape_, Starts(outputs));
    *returned = kernel(&job);
    return outputs;
}

KernelCase::Lines KernelCase::RunExpected(int32_t* returned) const {
    Lines outputs(outputTemplates_);
    *returned = RunDefinition(conversion_, shape_, Starts(outputs));
    return outputs;
}

std::string KernelCase::Difference(const Lines& expected, const Lines& actual, int tolerance) const {
    for (const LineRef& ref : lineRefs_) {
        const LineShape& line = shape_.lines[ref.shapeIndex];
        if (!line.output) continue;
        const GuardedBuffer& e = expected[ref.buffer];
        const GuardedBuffer& a = actual[ref.buffer];
        const BitRange written = SymbolBits(line.layout, line.first, line.count);
        const bool packed = line.layout == Layout::Packed10;
        // In a packed line, bits after the last written symbol up to the next byte boundary may
        // differ: written bits ending at 30 leave bits 30 and 31 free.
        const int64_t freeEnd = packed ? RoundUpToByte(written.end) : written.end;
        // A tolerance applies only to packed 10-bit lines; other layouts are compared exactly.
        const bool byValue = packed && tolerance > 0;
        for (int k = line.first; byValue && k < line.first + line.count; ++k) {
            const int want = static_cast<int>(GetSymbol(line.layout, e.data(), k));
            const int got = static_cast<int>(GetSymbol(line.layout, a.data(), k));
            if (std::abs(want - got) > tolerance) {
                return "output plane " + std::to_string(line.plane) + " line " + std::to_string(line.line) +
                       ": symbol " + std::to_string(k) + " is " + std::to_string(got) + ", expected " +
                       std::to_string(want) + " within " + std::to_string(tolerance);
            }
        }
        // The whole accessible region is compared, including bytes before and after the line, so a
        // write outside it shows up too.
        for (size_t b = 0; b < e.accessibleSize(); ++b) {
            const int64_t index = static_cast<int64_t>(b) - e.dataOffset();
            unsigned ignored = BitsOfByteIn(index, written.end, freeEnd);
            // With a tolerance the written bits were already checked by value, so only bits
            // outside them are compared here.
            if (byValue) ignored |= BitsOfByteIn(index, written.begin, written.end);
            const unsigned differing = (e.accessible()[b] ^ a.accessible()[b]) & ~ignored & 0xFF;
            if (differing == 0) continue;
            std::ostringstream text;
            text << "output plane " << line.plane << " line " << line.line << " differs at byte " << index
                 << " (bits " << Hex(differing) << "): expected " << Hex(e.accessible()[b]) << ", got "
                 << Hex(a.accessible()[b]) << "; written symbols " << line.first << " to "
                 << line.first + line.count - 1;
            // Byte 5 starts at bit 40, which lies in symbol 4.
            if (packed && index >= 0 && index * 8 < written.end) text << " (symbol " << index * 8 / 10 << ")";
            return text.str();
        }
    }
    return std::string();
}

std::string KernelCase::OutsideWritten(const Lines& actual) const {
    for (const LineRef& ref : lineRefs_) {
        const LineShape& line = shape_.lines[ref.shapeIndex];
        if (!line.output) continue;
        const GuardedBuffer& before = outputTemplates_[ref.buffer];
        const GuardedBuffer& after = actual[ref.buffer];
        const BitRange written = SymbolBits(line.layout, line.first, line.count);
        // Writable bits run from the first written bit to the byte boundary after the last:
        // written bits [0, 30) of a packed line let bytes 0 to 3 change.
        const int64_t writableEnd = line.layout == Layout::Packed10 ? RoundUpToByte(written.end) : written.end;
        const bool spare = shape_.spareBytes > 0 && line.layout == Layout::Packed10 && line.count > 0;
        // Spare bytes, counted from that boundary in bytes, apply only to a packed line with
        // written symbols.
        const int64_t spareEnd = writableEnd / 8 + (spare ? shape_.spareBytes : 0);
        for (size_t b = 0; b < before.accessibleSize(); ++b) {
            const int64_t index = static_cast<int64_t>(b) - before.dataOffset();
            const uint8_t was = before.accessible()[b];
            const uint8_t is = after.accessible()[b];
            const unsigned changed = (was ^ is) & ~BitsOfByteIn(index, written.begin, writableEnd) & 0xFF;
            if (changed == 0) continue;
            // A spare byte may change only to zero.
            if (index >= writableEnd / 8 && index < spareEnd && is == 0) continue;
            std::ostringstream text;
            text << "output plane " << line.plane << " line " << line.line << ": byte " << index
                 << " outside the written symbols " << line.first << " to " << line.first + line.count - 1
                 << " changed from " << Hex(was) << " to " << Hex(is) << " (bits " << Hex(changed) << ")";
            return text.str();
        }
    }
    return std::string();
}

bool KernelCase::InputsKept() const {
    for (size_t i = 0; i < inputs_.size(); ++i) {
        // Compares each input's accessible region with the copy taken when the case was built.
        if (std::memcmp(inputs_[i].accessible(), inputCopies_[i].data(), inputCopies_[i].size()) != 0) return false;
    }
    return true;
}

std::string KernelCase::Check(PixelConversionKernel kernel, PixelConversionKernel exactPeer) const {
    int32_t expectedReturn = 0;
    int32_t actualReturn = 0;
    // The expected run comes first; both runs start from copies of the same templates.
    const Lines expected = RunExpected(&expectedReturn);
    const Lines actual = Run(kernel, &actualReturn);
    if (!InputsKept()) return "an input line was changed";
    // The reference's own writes are checked too, so a shape that disagrees with the definition is
    // reported as such.
    std::string fault = OutsideWritten(expected);
    if (!fault.empty()) return "the reference: " + fault;
    fault = OutsideWritten(actual);
    if (!fault.empty()) return fault;
    fault = Difference(expected, actual, tolerance_);
    if (!fault.empty()) return fault;
    if (exactPeer != nullptr) {
        int32_t peerReturn = 0;
        // The peer runs on fresh outputs and must match the kernel to the bit.
        fault = Difference(Run(exactPeer, &peerReturn), actual, 0);
        if (!fault.empty()) return "against the baseline: " + fault;
    }
    // Return values are compared last, after every output check.
    if (actualReturn != expectedReturn) {
        return "returned " + std::to_string(actualReturn) + ", expected " + std::to_string(expectedReturn);
    }
    return std::string();
}

}  // namespace zntest
