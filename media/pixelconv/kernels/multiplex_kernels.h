// Deals the symbols of one packed 10-bit 4:2:2 line to four stream lines in
// turn, or to two stream lines that carry two streams each in runs of four
// symbols, and gathers them back.
//
// Group g of the line (symbols 4g to 4g + 3) holds symbol g of streams s3,
// s1, s2 and s0, in this order: s3 carries Cb, s2 Cr, s1 the first and s0 the
// second luma sample of every pixel pair. The four-stream conversions use
// s0 to s3 as their stream lines and handle whole groups of eight line
// symbols; the two-sample-interleave ones use t0 = s0[0..3], s1[0..3],
// s0[4..7], ... and t1 = s2[0..3], s3[0..3], ... and handle whole blocks of
// sixteen. The line's count drives them (the input count of the
// demultiplexers, the output count of the multiplexers).
#pragma once

#include <cstdint>

#include "media/blocks/packed10_tables.h"
#include "media/pixelconv/pixel_conversion_job.h"

namespace Znapi {
namespace PixelConversions {

// The stream that position p of a group of four line symbols belongs to
// (the shared rows' order of run places); the order is its own inverse, so
// it also gives the position of stream p.
using Blocks::kStreamOfRunPlace;

namespace Reference {
int32_t Demux4k_Uyvy10(const PixelConversionJob* job);
int32_t Mux4k_Uyvy10(const PixelConversionJob* job);
int32_t Demux4k2si_Uyvy10(const PixelConversionJob* job);
int32_t Mux4k2si_Uyvy10(const PixelConversionJob* job);
}  // namespace Reference

// The stream lines are written and read exactly: no byte after a line's
// last symbol is loaded or stored, so the lines need no spare bytes.
namespace Ssse3 {
int32_t Demux4k_Uyvy10(const PixelConversionJob* job);
int32_t Demux4k_Uyvy16_Uyvy10(const PixelConversionJob* job);
int32_t Mux4k_Uyvy10(const PixelConversionJob* job);
int32_t Mux4k_Uyvy10_Uyvy16(const PixelConversionJob* job);
int32_t Demux4k2si_Uyvy10(const PixelConversionJob* job);
int32_t Demux4k2si_Uyvy16_Uyvy10(const PixelConversionJob* job);
int32_t Mux4k2si_Uyvy10(const PixelConversionJob* job);
int32_t Mux4k2si_Uyvy10_Uyvy16(const PixelConversionJob* job);
}  // namespace Ssse3

}  // namespace PixelConversions
}  // namespace Znapi
