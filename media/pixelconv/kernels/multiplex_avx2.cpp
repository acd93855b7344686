// Built for AVX2 (its name says so; see media/blocks/README.md). The
// AVX2 multiplexing kernels.
#include "media/pixelconv/kernels/multiplex_blocks.h"

namespace Znapi {
namespace PixelConversions {
namespace Avx2 {

int32_t Demux4k_Uyvy10(const PixelConversionJob* job) {
    Demux4kLine<Lanes, LineSide::Packed10>(job);
    return 0;
}

int32_t Demux4k_Uyvy16_Uyvy10(const PixelConversionJob* job) {
    Demux4kLine<Lanes, LineSide::Words16>(job);
    return 0;
}

// The multiplexers may stream their line: each call ends with a fence.
int32_t Mux4k_Uyvy10(const PixelConversionJob* job) {
    Mux4kLine<Lanes, LineSide::Packed10>(job);
    _mm_sfence();
    return 0;
}

int32_t Mux4k_Uyvy10_Uyvy16(const PixelConversionJob* job) {
    Mux4kLine<Lanes, LineSide::Words16>(job);
    _mm_sfence();
    return 0;
}

int32_t Demux4k2si_Uyvy10(const PixelConversionJob* job) {
    Demux2siLine<Lanes, LineSide::Packed10>(job);
    return 0;
}

int32_t Demux4k2si_Uyvy16_Uyvy10(const PixelConversionJob* job) {
    Demux2siLine<Lanes, LineSide::Words16>(job);
    return 0;
}

int32_t Mux4k2si_Uyvy10(const PixelConversionJob* job) {
    Mux2siLine<Lanes, LineSide::Packed10>(job);
    _mm_sfence();
    return 0;
}

int32_t Mux4k2si_Uyvy10_Uyvy16(const PixelConversionJob* job) {
    Mux2siLine<Lanes, LineSide::Words16>(job);
    _mm_sfence();
    return 0;
}

}  // namespace Avx2
}  // namespace PixelConversions
}  // namespace Znapi
