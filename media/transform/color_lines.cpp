/*
 * Converts lines between studio-range 4:2:2 YUV and 8-bit B, G, R(A) bytes. Each walker takes its
 * matrix from the destination's Colorimetry and reads source lines through SourceLines, which may
 * take them bottom-up. It writes destination lines through PlaneLines. The optional block run
 * converts the start of each line, and ConvertPair or ConvertRgbPair finishes the remaining pairs.
 * RgbByte and YuvByte are the shared roundings, so both paths round the same way.
 */
#include "media/transform/color_lines.h"

#include <cstddef>

#include "media/blocks/packed10_scalar.h"
#include "media/transform/plane_lines.h"

namespace Znapi {
namespace Qlx1_0 {
namespace {

// Studio range of the samples: black and the span of luma, the centre and
// the span of chroma.
struct YuvRange {
    int lumaBlack;
    float lumaSpan;
    int chromaCentre;
    float chromaSpan;
};

// The 10-bit values are the 8-bit ones times four: 16 to 64, 219 to 876, 128 to 512, 224 to 896.
constexpr YuvRange kRange8 = {16, 219.0f, 128, 224.0f};
constexpr YuvRange kRange10 = {64, 876.0f, 512, 896.0f};

int Clamped(int v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// One pixel pair Cb, Y0, Cr, Y1 to B, G, R (, A) twice. Single precision
// throughout, each step rounded as written.
void ConvertPair(const unsigned s[4], const YuvRange& range, const ColorMatrix& matrix,
                 uint8_t* out, int bytesPerPixel) {
    // With 8-bit samples, Cb 240 gives (240 - 128) / 224 = 0.5, and Cb 16 gives -0.5.
    const float cb = static_cast<float>(static_cast<int>(s[0]) - range.chromaCentre) / range.chromaSpan;
    const float cr = static_cast<float>(static_cast<int>(s[2]) - range.chromaCentre) / range.chromaSpan;
    const auto& m = matrix.m;
    for (int k = 0; k < 2; ++k) {
        // With 8-bit samples, Y 16 gives 0 and Y 235 gives (235 - 16) / 219 = 1.
        const float y =
            static_cast<float>(static_cast<int>(s[1 + 2 * k]) - range.lumaBlack) / range.lumaSpan;
        // Only the chroma entries of the matrix are read: Y enters each component with weight 1,
        // and the entries left out (zero in the shown matrices) are skipped.
        const float r = y + m[0][2] * cr;
        const float g = y + m[1][1] * cb + m[1][2] * cr;
        const float b = y + m[2][1] * cb;
        uint8_t* pixel = out + k * bytesPerPixel;
        pixel[0] = RgbByte(b);
        pixel[1] = RgbByte(g);
        pixel[2] = RgbByte(r);
        // The fourth byte is written only for four-byte pixels; with three-byte pixels the next
        // pixel starts there.
        if (bytesPerPixel == 4) pixel[3] = 255;
    }
}

float Dot(const float row[3], float r, float g, float b) { return row[0] * r + row[1] * g + row[2] * b; }

// B0, G0, R0, B1, G1, R1 to Cb, Y0, Cr, Y1; the chroma is the first pixel's.
void ConvertRgbPair(const uint8_t* in, const ColorMatrix& matrix, uint8_t* out) {
    const auto& m = matrix.m;
    float rgb[2][3];
    for (int k = 0; k < 2; ++k) {
        rgb[k][0] = static_cast<float>(in[3 * k + 2]) / 255.0f;
        rgb[k][1] = static_cast<float>(in[3 * k + 1]) / 255.0f;
        rgb[k][2] = static_cast<float>(in[3 * k]) / 255.0f;
    }
    // The 0.5 added to each offset rounds before YuvByte truncates: Cb 0.5 gives 0.5 * 224 + 128.5
    // = 240.5, stored as 240.
    out[0] = YuvByte(Dot(m[1], rgb[0][0], rgb[0][1], rgb[0][2]), 224.0f, 128.5f);
    out[1] = YuvByte(Dot(m[0], rgb[0][0], rgb[0][1], rgb[0][2]), 219.0f, 16.5f);
    out[2] = YuvByte(Dot(m[2], rgb[0][0], rgb[0][1], rgb[0][2]), 224.0f, 128.5f);
    out[3] = YuvByte(Dot(m[0], rgb[1][0], rgb[1][1], rgb[1][2]), 219.0f, 16.5f);
}

// Source line i of `lines`: where the flags of source and destination
// differ, the source is read bottom-up. Back-to-back source lines (a pitch
// below 1) are lineBytes long.
class SourceLines {
public:
    // A pitch of zero or less means back-to-back lines of lineBytes. The line count is the
    // destination's, so the source must hold at least that many lines.
    SourceLines(const MxPlaneDescr& src, const MxPlaneDescr& dst, ptrdiff_t lineBytes)
        : data_(src.Data),
          stride_(src.Pitch > 0 ? src.Pitch : lineBytes),
          lines_(dst.NumLines),
          flipped_(src.Orientation != dst.Orientation) {}

    const uint8_t* Line(int i) const {
        return data_ + stride_ * (flipped_ ? lines_ - 1 - i : i);
    }

private:
    const uint8_t* data_;
    ptrdiff_t stride_;
    int lines_;
    bool flipped_;
};

}  // namespace

uint8_t RgbByte(float value) {
    float scaled = value * 255.0f;
    // The 0.5 makes the truncation round: 1.0 gives 255.5 and is stored as 255. Negative results
    // are clamped to 0.
    scaled = scaled + 0.5f;
    return static_cast<uint8_t>(Clamped(static_cast<int>(scaled)));
}

uint8_t YuvByte(float value, float scale, float offset) {
    float scaled = value * scale;
    scaled = scaled + offset;
    return static_cast<uint8_t>(Clamped(static_cast<int>(scaled)));
}

void YuvToRgbLines(const MxPlaneDescr& src, const MxPlaneDescr& dst, YuvSource format,
                   int bytesPerPixel, ColorBlockRun run) {
    // Both formats take Width / 4 pairs, so Width 1920 gives 480 pairs, or 960 RGB pixels. A Width
    // of zero or less gives no pairs, and the lines are then only stepped through.
    const int pairs = src.Width > 0 ? src.Width / 4 : 0;
    const bool tenBit = format == YuvSource::Uyvy10;
    const YuvRange& range = tenBit ? kRange10 : kRange8;
    const ColorMatrix& matrix = YuvToRgbMatrix(dst.Colorimetry);
    // Four 10-bit samples fill 40 bits, or five bytes. This is also the packed line length when
    // the source pitch is below 1.
    const ptrdiff_t pairBytes = tenBit ? 5 : 4;
    const SourceLines in(src, dst, pairs * pairBytes);
    PlaneLines out(dst);
    for (int i = 0; i < dst.NumLines; ++i) {
        const uint8_t* line = in.Line(i);
        uint8_t* rgb = out.Line();
        // The run returns a pixel count, halved here to pairs, and the portable loop resumes from
        // that pair. A null run or an empty line leaves every pair to the loop.
        int p = run != nullptr && pairs > 0 ? run(line, rgb, 2 * pairs, matrix) / 2 : 0;
        for (; p < pairs; ++p) {
            unsigned s[4];
            if (tenBit) {
                const uint64_t group = Blocks::LoadGroup10(line + 5 * p);
                for (int k = 0; k < 4; ++k) s[k] = Blocks::GroupSample10(group, k);
            } else {
                for (int k = 0; k < 4; ++k) s[k] = line[4 * p + k];
            }
            ConvertPair(s, range, matrix, rgb + 2 * bytesPerPixel * p, bytesPerPixel);
        }
        // Passes the bytes written on the line: 480 pairs at 3 bytes per pixel make 2880.
        out.Next(static_cast<ptrdiff_t>(pairs) * 2 * bytesPerPixel);
    }
}

void RgbToYuvLines(const MxPlaneDescr& src, const MxPlaneDescr& dst, ColorBlockRun run) {
    // Two B, G, R pixels make six bytes, so Width 5760 gives 960 pairs.
    const int pairs = src.Width > 0 ? src.Width / 6 : 0;
    const ColorMatrix& matrix = RgbToYuvMatrix(dst.Colorimetry);
    const SourceLines in(src, dst, static_cast<ptrdiff_t>(pairs) * 6);
    PlaneLines out(dst);
    for (int i = 0; i < dst.NumLines; ++i) {
        const uint8_t* line = in.Line(i);
        uint8_t* yuv = out.Line();
        int p = run != nullptr && pairs > 0 ? run(line, yuv, 2 * pairs, matrix) / 2 : 0;
        // Each pair of RGB pixels yields four bytes: Cb, Y0, Cr, Y1.
        for (; p < pairs; ++p) ConvertRgbPair(line + 6 * p, matrix, yuv + 4 * p);
        out.Next(static_cast<ptrdiff_t>(pairs) * 4);
    }
}

}  // namespace Qlx1_0
}  // namespace Znapi
