// What one kernel call of each conversion reads and writes, for a given
// count: every line of the job with its layout, its size, and the symbols
// the kernel reads or writes in it, and the counts and phase the job
// carries. Composite conversions take the shape of their main step, with
// 8- or 16-bit lines on the side of their width step. The kernel tests and
// the benchmark build their jobs from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "media/pixelconv/pixel_conversion.h"

namespace zntest {

enum class Layout { Bytes, Words, Packed10, V210 };

// Bytes that symbols 0 to n - 1 reach into (whole words for V210).
int64_t LayoutBytes(Layout layout, int64_t n);
// Where the unit that holds symbol k starts: the byte of its first bit, or
// its V210 word. A job's line pointer addresses it.
int64_t UnitOffset(Layout layout, int64_t k);

struct LineShape {
    bool output;
    int plane;
    int line;  // entry of the plane's lines
    Layout layout;
    int capacity;  // symbols the caller's line holds: its size
    int first;     // the first symbol the kernel reads or writes; the job points at its unit
    int count;     // symbols read (input) or written (output) from `first`
};

struct JobShape {
    std::vector<LineShape> lines;
    int32_t inCounts[3] = {};
    int32_t outCounts[3] = {};
    int32_t numPlanes = 0;
    int32_t phase = 0;
    // Bytes after each packed 10-bit line that vector kernels may read, or
    // leave holding zeros.
    int spareBytes = 0;
};

struct ShapeArgs {
    int count = 0;              // the driving count
    int numPlanes = 1;          // plane-by-plane conversions: 1 to 3
    int planeCounts[3] = {};    // their planes' input counts; planeCounts[0] is count
    int phase = 0;              // conversions that continue a line
};

struct ConversionTraits {
    bool planeByPlane;
    int symbolsPerPixel;    // on the line whose count drives the conversion
    int imageLinesPerCall;  // picture lines one call takes (2 for 4:2:0, 2 or 4 for the scalers)
    int tolerance;          // codes by which a level may differ from the reference
    // The vector levels compute the baseline's fixed-point formula and must
    // give its result to the bit.
    bool vectorLevelsMatchBaseline = false;
};

// False for a conversion the table does not know.
bool ShapeOf(const Znapi::PixelConversions::PixelConversion& conversion, const ShapeArgs& args,
             JobShape& shape);
ConversionTraits TraitsOf(const Znapi::PixelConversions::PixelConversion& conversion);

// Both forms of the colour matrices of a standard with the given luma
// weights of red and blue, the fixed-point ones scaled from the others so
// that the levels agree within their tolerance.
void FillColourMatrices(Znapi::PixelConversions::PixelConversionJob& job, double kr, double kb);

// A job over the lines of a shape: lineStarts[i] is where shape.lines[i]
// starts; its pointer addresses the unit of its first symbol.
Znapi::PixelConversions::PixelConversionJob JobOver(const JobShape& shape, const std::vector<uint8_t*>& lineStarts);

// All 46 records: Blank_Uyvy10, then the list.
const std::vector<const Znapi::PixelConversions::PixelConversion*>& AllConversions();

// The record whose only step is `flag`, or null.
const Znapi::PixelConversions::PixelConversion* ElementaryConversion(int64_t flag);

// For a composite conversion: its width step (8 or 16 bits to 10 or back)
// and its main step; null for an elementary one.
struct CompositeSteps {
    const Znapi::PixelConversions::PixelConversion* width = nullptr;
    const Znapi::PixelConversions::PixelConversion* main = nullptr;
    bool widthFirst = false;  // the width step comes first (on the input side)
};
CompositeSteps StepsOf(const Znapi::PixelConversions::PixelConversion& conversion);

std::string NarrowName(const Znapi::PixelConversions::PixelConversion& conversion);

}  // namespace zntest
