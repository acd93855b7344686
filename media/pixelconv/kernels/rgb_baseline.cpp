#include "media/pixelconv/kernels/rgb_kernels.h"

#include "media/blocks/packed10_scalar.h"

namespace Znapi {
namespace PixelConversions {
namespace Baseline {
namespace {

unsigned Clamp10(int value) { return value < 0 ? 0 : value > 1023 ? 1023 : static_cast<unsigned>(value); }

// RGB to 4:2:2: a row's sum of products over 8192 is the code without its
// offset; ((S >> 12) + 2 * offset + 1) >> 1 is floor(S / 8192 + offset + 0.5).
int32_t RowSum(const int16_t* f, int row, unsigned r, unsigned g, unsigned b) {
    return f[3 * row] * static_cast<int32_t>(r) + f[3 * row + 1] * static_cast<int32_t>(g) +
           f[3 * row + 2] * static_cast<int32_t>(b);
}

unsigned LumaCode(const int16_t* f, unsigned r, unsigned g, unsigned b) {
    return Clamp10(((RowSum(f, 0, r, g, b) >> 12) + 129) >> 1);
}

unsigned ChromaCode(const int16_t* f, int row, unsigned r, unsigned g, unsigned b) {
    return Clamp10(((RowSum(f, row, r, g, b) >> 12) + 1025) >> 1);
}

// Six symbols B0 G0 R0 B1 G1 R1 to Cb Y0 Cr Y1.
uint64_t PairToGroup(const int16_t* f, const unsigned* s) {
    return Blocks::Group10(ChromaCode(f, 1, s[2], s[1], s[0]), LumaCode(f, s[2], s[1], s[0]),
                   ChromaCode(f, 2, s[2], s[1], s[0]), LumaCode(f, s[5], s[4], s[3]));
}

// 4:2:2 to RGB in 16-bit two's-complement arithmetic, as the vector levels
// compute it: products keep their high 16 bits, sums wrap.
int16_t Wrap16(int value) { return static_cast<int16_t>(value); }

int LumaTerm(unsigned y, int16_t gain) {
    return static_cast<int>((uint32_t{y} << 4) * static_cast<uint16_t>(gain) >> 16);
}

int ChromaTerm(unsigned c, int16_t weight) {
    return (static_cast<int32_t>(c << 4) * weight) >> 16;
}

unsigned RgbCode(int sum) { return Clamp10(Wrap16(sum) >> 1); }

// Cb Y0 Cr Y1 to B0 G0 R0 B1 G1 R1.
void GroupToPixels(const int16_t* w, const unsigned* s, unsigned* rgb) {
    const int crForR = ChromaTerm(s[2], w[1]);
    const int cbForG = ChromaTerm(s[0], w[3]);
    const int crForG = ChromaTerm(s[2], w[4]);
    const int cbForB = ChromaTerm(s[0], w[6]);
    for (int pixel = 0; pixel < 2; ++pixel) {
        const int y = LumaTerm(s[1 + 2 * pixel], w[0]);
        rgb[3 * pixel] = RgbCode(w[7] + y + cbForB);
        rgb[3 * pixel + 1] = RgbCode(w[5] + crForG + y + cbForG);
        rgb[3 * pixel + 2] = RgbCode(w[2] + y + crForR);
    }
}

template <int kGroups>
void UnpackGroups(const uint8_t* src, unsigned* s) {
    for (int g = 0; g < kGroups; ++g) {
        const uint64_t group = Blocks::LoadGroup10(src + 5 * g);
        for (int i = 0; i < 4; ++i) s[4 * g + i] = Blocks::GroupSample10(group, i);
    }
}

}  // namespace

// Four pixels (three input groups, two output groups) per step, then the
// last whole pair.
void RgbToUyvy10(const uint8_t* src, uint8_t* dst, int count, const int16_t* f) {
    int left = count;
    for (; left >= 12; left -= 12, src += 15, dst += 10) {
        unsigned s[12];
        UnpackGroups<3>(src, s);
        Blocks::StoreGroup10(dst, PairToGroup(f, s));
        Blocks::StoreGroup10(dst + 5, PairToGroup(f, s + 6));
    }
    if (left >= 6) {
        Blocks::Packed10Reader in(src);
        unsigned s[6];
        for (unsigned& symbol : s) symbol = in.Next();
        Blocks::StoreGroup10(dst, PairToGroup(f, s));
    }
}

// Two groups (three output groups) per step, then the last whole group.
void Uyvy10ToRgb(const uint8_t* src, uint8_t* dst, int count, const int16_t* w) {
    int left = count;
    for (; left >= 8; left -= 8, src += 10, dst += 15) {
        unsigned s[8];
        unsigned rgb[12];
        UnpackGroups<2>(src, s);
        GroupToPixels(w, s, rgb);
        GroupToPixels(w, s + 4, rgb + 6);
        for (int g = 0; g < 3; ++g) {
            Blocks::StoreGroup10(dst + 5 * g, Blocks::Group10(rgb[4 * g], rgb[4 * g + 1], rgb[4 * g + 2], rgb[4 * g + 3]));
        }
    }
    if (left >= 4) {
        unsigned s[4];
        unsigned rgb[6];
        UnpackGroups<1>(src, s);
        GroupToPixels(w, s, rgb);
        Blocks::Packed10Writer out(dst);
        for (unsigned symbol : rgb) out.Put(symbol);
    }
}

int32_t Rgb10_Uyvy10(const PixelConversionJob* job) {
    RgbToUyvy10(job->in[0].lines[0], job->out[0].lines[0], job->in[0].numSymbols, job->rgbToYcbcrFixed);
    return 0;
}

int32_t Uyvy10_Rgb10(const PixelConversionJob* job) {
    Uyvy10ToRgb(job->in[0].lines[0], job->out[0].lines[0], job->in[0].numSymbols, job->ycbcrToRgbFixed);
    return 0;
}

}  // namespace Baseline
}  // namespace PixelConversions
}  // namespace Znapi
