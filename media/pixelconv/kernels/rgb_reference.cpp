/*
 * Converts between packed 10-bit RGB lines and 4:2:2 lines in double precision with the job's
 * floating-point matrices, one pixel pair or one group at a time through Line10 symbol views.
 * Codes are scaled to 0..1: RGB is divided by 1020, luma is measured from 64 over 876, and chroma
 * is measured around 512 over 896. After the matrix, values are mapped back and go through
 * ClampedCode, which rounds half up and clamps.
 */
#include "media/pixelconv/kernels/rgb_kernels.h"

#include "media/pixelconv/kernels/line_symbols.h"

namespace Znapi {
namespace PixelConversions {
namespace Reference {
namespace {

constexpr double kRgbFullScale = 1020.0;
constexpr double kLumaRange = 876.0;    // 64 to 940
constexpr double kChromaRange = 896.0;  // 64 to 960

// Truncation toward zero, then the 10-bit range (limited first, so that no
// matrix can make the conversion to an integer overflow).
unsigned ClampedCode(double value) {
    // The negated test also sends NaN to 0, since any comparison with NaN is false.
    if (!(value > 0)) return 0;
    if (value >= 1023) return 1023;
    // Callers add 0.5 first, so truncation rounds half up: 940.3 + 0.5 gives 940, and 940.5 + 0.5
    // gives 941.
    return static_cast<unsigned>(value);
}

// Row `row` of the matrix applied to components scaled to 0..1.
double RowOf(const double* m, int row, double r, double g, double b) {
    return (m[3 * row] * r + m[3 * row + 1] * g) + m[3 * row + 2] * b;
}

struct Pixel {
    double r, g, b;
};

Pixel ScaledPixel(const Symbols10& in, int first) {
    // Symbols come in B, G, R order, but the pixel is filled R, G, B, each divided by 1020 so that
    // code 1020 becomes 1.0.
    return {in.Get(first + 2) / kRgbFullScale, in.Get(first + 1) / kRgbFullScale,
            in.Get(first) / kRgbFullScale};
}

unsigned Luma(const double* m, const Pixel& p) {
    // A row value of 1.0 gives 876 + 64.5 = 940.5, truncated to 940; a value of 0 gives 64.
    return ClampedCode(RowOf(m, 0, p.r, p.g, p.b) * kLumaRange + 64.5);
}

unsigned Chroma(const double* m, int row, const Pixel& p) {
    // Chroma centres on 512: 0.5 gives 960.5, so 960, and -0.5 gives 64.5, so 64.
    return ClampedCode(RowOf(m, row, p.r, p.g, p.b) * kChromaRange + 512.5);
}

}  // namespace

int32_t Rgb10_Uyvy10(const PixelConversionJob* job) {
    const int count = job->in[0].numSymbols;
    // Symbols short of a whole pair are skipped: a count of 14 gives 2 pairs and 8 output symbols,
    // and a zero or negative count gives none.
    const int pairs = count > 0 ? count / 6 : 0;
    const double* m = job->rgbToYcbcr;
    const Symbols10 in = Line10(job->in[0].lines[0], count);
    Symbols10 out = Line10(job->out[0].lines[0], 4 * pairs);
    for (int k = 0; k < pairs; ++k) {
        const Pixel first = ScaledPixel(in, 6 * k);
        const Pixel second = ScaledPixel(in, 6 * k + 3);
        // Cb and Cr come from the first pixel alone; the second pixel contributes only its luma.
        out.Set(4 * k, Chroma(m, 1, first));
        out.Set(4 * k + 1, Luma(m, first));
        out.Set(4 * k + 2, Chroma(m, 2, first));
        out.Set(4 * k + 3, Luma(m, second));
    }
    return 0;
}

int32_t Uyvy10_Rgb10(const PixelConversionJob* job) {
    const int count = job->in[0].numSymbols;
    const int groups = count > 0 ? count / 4 : 0;
    const double* k = job->ycbcrToRgb;
    const Symbols10 in = Line10(job->in[0].lines[0], count);
    Symbols10 out = Line10(job->out[0].lines[0], 6 * groups);
    for (int j = 0; j < groups; ++j) {
        // Chroma is taken relative to 512 and luma relative to 64, undoing the forward scaling.
        const double cb = (static_cast<double>(in.Get(4 * j)) - 512) / kChromaRange;
        const double cr = (static_cast<double>(in.Get(4 * j + 2)) - 512) / kChromaRange;
        for (int pixel = 0; pixel < 2; ++pixel) {
            const double y = (static_cast<double>(in.Get(4 * j + 1 + 2 * pixel)) - 64) / kLumaRange;
            // Only k[0] to k[3] are read. Example: Y 940 with Cb = Cr = 512 gives y = 1, so b, g
            // and r are all 1, and each becomes 1020.5, which gives code 1020.
            const double b = cb * k[3] + y;
            const double g = (k[1] * cb + y) + k[2] * cr;
            const double r = k[0] * cr + y;
            const int first = 6 * j + 3 * pixel;
            out.Set(first, ClampedCode(b * kRgbFullScale + 0.5));
            out.Set(first + 1, ClampedCode(g * kRgbFullScale + 0.5));
            out.Set(first + 2, ClampedCode(r * kRgbFullScale + 0.5));
        }
    }
    return 0;
}

}  // namespace Reference
}  // namespace PixelConversions
}  // namespace Znapi
