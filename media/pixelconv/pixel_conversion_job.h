// The form shared by every pixel-conversion kernel: the job record that
// describes one unit of work (as a rule one line of each plane, or one line of
// each of several streams) and the kernel function that carries it out.
//
// A kernel keeps no state, allocates nothing and never fails: the caller gives
// buffers that hold what the job says; no kernel reads or writes a byte past
// a line's symbols (scalar tails may read the aligned 8-byte words that hold
// line bytes). A kernel only reads the job.
#pragma once

#include <cstdint>

namespace Znapi {
namespace PixelConversions {

struct PixelConversionPlane {
    // Left to the caller for its own bookkeeping; no kernel reads it.
    int32_t callerValue = 0;
    // The plane's lines or streams, first line first; conversions that take
    // several lines at once read the first two or four entries.
    uint8_t* lines[8] = {};
    // Symbols (single luma or chroma samples) in each line of this plane.
    int32_t numSymbols = 0;
};

struct PixelConversionJob {
    // Planes that the plane-by-plane conversions process, 0 to 3; every
    // other conversion takes its planes from its own definition.
    int32_t numPlanes = 0;
    PixelConversionPlane in[3];
    // The output side's plane count, for the caller; no kernel reads it.
    int32_t numOutPlanes = 0;
    PixelConversionPlane out[3];
    // Where a line continued across calls resumes inside its packing group.
    int32_t phase = 0;
    // Colour matrices of the RGB conversions: floating point for the
    // reference level, signed fixed point for the others.
    double rgbToYcbcr[9] = {};
    int16_t rgbToYcbcrFixed[9] = {};
    double ycbcrToRgb[4] = {};
    int16_t ycbcrToRgbFixed[8] = {};
};

// Returns the phase reached for the conversions that continue a line across
// calls, 0 for all others.
using PixelConversionKernel = int32_t (*)(const PixelConversionJob* job);

}  // namespace PixelConversions
}  // namespace Znapi
