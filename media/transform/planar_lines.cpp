/*
 * Converts each line of a planar conversion in two parts. A PlanarBlockRun converts whole blocks
 * from the line's start, and ConvertLine finishes the remaining pixels with a per-pixel lambda.
 * The 4:2:2 and luma walkers step every plane with PlaneLines, giving Next each plane's own line
 * length in bytes, and use uint8_t samples when bytesPerSample is 1 and uint16_t otherwise. The
 * 4:2:0 walkers work on line pairs: one writes two luma lines and one averaged chroma line per
 * pair of source lines, the other reads one chroma line for each pair of output lines. Scalar
 * samples move through memcpy, so that path needs no alignment.
 */
#include "media/transform/planar_lines.h"

#include <cstddef>
#include <cstring>

#include "media/blocks/packed10_scalar.h"
#include "media/mx_pixel_format.h"
#include "media/mx_utility.h"
#include "media/transform/plane_lines.h"

namespace Znapi {
namespace Qlx1_0 {
namespace {

// Half the width, rounded down: a width of 7 gives 3. Zero or a negative width gives 0, so the
// line loops still run but touch no pixel.
int PixelsOf(int width) { return width > 0 ? width / 2 : 0; }

// Reads element `index` of a line as a T through memcpy, so the address needs no alignment for T;
// the byte offset is formed in ptrdiff_t.
template <typename T>
T Get(const uint8_t* line, ptrdiff_t index) {
    T value;
    std::memcpy(&value, line + index * static_cast<ptrdiff_t>(sizeof(T)), sizeof(T));
    return value;
}

// Writes element `index` of a line through memcpy, the mirror of Get.
template <typename T>
void Put(uint8_t* line, ptrdiff_t index, T value) {
    std::memcpy(line + index * static_cast<ptrdiff_t>(sizeof(T)), &value, sizeof(T));
}

// The pixels that the block code leaves, one by one: `pixel` converts one.
template <typename OnePixel>
void ConvertLine(const uint8_t* const* src, uint8_t* const* dst, int pixels, PlanarBlockRun run,
                 OnePixel pixel) {
    // The run is skipped when it is absent or there is nothing to convert. It returns how far it
    // got, and the loop finishes from there: with 37 pixels and 16-pixel blocks, the run returns
    // 32 and pixels 32 to 36 go one by one.
    int p = run != nullptr && pixels > 0 ? run(src, dst, pixels) : 0;
    for (; p < pixels; ++p) pixel(p);
}

// Splits each interleaved line into a luma line (sample 2p + 1) and a chroma line (sample 2p), one
// T per sample.
template <typename T>
void InterleavedToTwoPlane(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst,
                           PlanarBlockRun run) {
    const int pixels = PixelsOf(src.Width);
    const ptrdiff_t planeBytes = static_cast<ptrdiff_t>(pixels) * sizeof(T);
    PlaneLines in(src), luma(dst[0]), chroma(dst[1]);
    for (int i = 0; i < dst[0].NumLines; ++i) {
        const uint8_t* s[] = {in.Line()};
        uint8_t* d[] = {luma.Line(), chroma.Line()};
        ConvertLine(s, d, pixels, run, [&](int p) {
            Put<T>(d[1], p, Get<T>(s[0], 2 * p));
            Put<T>(d[0], p, Get<T>(s[0], 2 * p + 1));
        });
        // The interleaved line carries two samples per pixel, so its length is twice a plane
        // line's.
        in.Next(2 * planeBytes);
        luma.Next(planeBytes);
        chroma.Next(planeBytes);
    }
}

// The reverse split: chroma sample p goes to sample 2p and luma to 2p + 1. Lines are counted on
// the output.
template <typename T>
void TwoPlaneToInterleaved(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst,
                           PlanarBlockRun run) {
    const int pixels = PixelsOf(dst.Width);
    const ptrdiff_t planeBytes = static_cast<ptrdiff_t>(pixels) * sizeof(T);
    PlaneLines luma(src[0]), chroma(src[1]), out(dst);
    for (int i = 0; i < dst.NumLines; ++i) {
        const uint8_t* s[] = {luma.Line(), chroma.Line()};
        uint8_t* d[] = {out.Line()};
        ConvertLine(s, d, pixels, run, [&](int p) {
            Put<T>(d[0], 2 * p, Get<T>(s[1], p));
            Put<T>(d[0], 2 * p + 1, Get<T>(s[0], p));
        });
        luma.Next(planeBytes);
        chroma.Next(planeBytes);
        out.Next(2 * planeBytes);
    }
}

template <typename T>
void InterleavedToThreePlane(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst,
                             PlanarBlockRun run) {
    const int pixels = PixelsOf(src.Width);
    const ptrdiff_t lumaBytes = static_cast<ptrdiff_t>(pixels) * sizeof(T);
    // A chroma line is as long as the format's: an odd pixel count rounds up.
    const ptrdiff_t chromaBytes = static_cast<ptrdiff_t>((pixels + 1) / 2) * sizeof(T);
    PlaneLines in(src), luma(dst[0]), cb(dst[1]), cr(dst[2]);
    for (int i = 0; i < dst[0].NumLines; ++i) {
        const uint8_t* s[] = {in.Line()};
        uint8_t* d[] = {luma.Line(), cb.Line(), cr.Line()};
        ConvertLine(s, d, pixels, run, [&](int p) {
            // Chroma sample 2p goes to Cb for even p and to Cr for odd p, at index p / 2: pixel 5
            // writes Cr sample 2.
            Put<T>(d[1 + p % 2], p / 2, Get<T>(s[0], 2 * p));
            Put<T>(d[0], p, Get<T>(s[0], 2 * p + 1));
        });
        // Cb and Cr lines step by the rounded-up chroma length: 5 pixels give 3 samples each.
        in.Next(2 * lumaBytes);
        luma.Next(lumaBytes);
        cb.Next(chromaBytes);
        cr.Next(chromaBytes);
    }
}

// Rebuilds interleaved lines from three planes. Pixels 2k and 2k + 1 share index k, one from Cb
// and one from Cr, and lines are counted on the luma plane.
template <typename T>
void ThreePlaneToInterleaved(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst,
                             PlanarBlockRun run) {
    const int pixels = PixelsOf(dst.Width);
    const ptrdiff_t lumaBytes = static_cast<ptrdiff_t>(pixels) * sizeof(T);
    const ptrdiff_t chromaBytes = static_cast<ptrdiff_t>((pixels + 1) / 2) * sizeof(T);
    PlaneLines luma(src[0]), cb(src[1]), cr(src[2]), out(dst);
    for (int i = 0; i < src[0].NumLines; ++i) {
        const uint8_t* s[] = {luma.Line(), cb.Line(), cr.Line()};
        uint8_t* d[] = {out.Line()};
        ConvertLine(s, d, pixels, run, [&](int p) {
            Put<T>(d[0], 2 * p, Get<T>(s[1 + p % 2], p / 2));
            Put<T>(d[0], 2 * p + 1, Get<T>(s[0], p));
        });
        luma.Next(lumaBytes);
        cb.Next(chromaBytes);
        cr.Next(chromaBytes);
        out.Next(2 * lumaBytes);
    }
}

// Copies one sample per pixel, sample 2p + lumaIndex, to index p; the chroma samples are passed
// over.
template <typename T>
void Luma(const MxPlaneDescr& src, const MxPlaneDescr& dst, int lumaIndex, PlanarBlockRun run) {
    const int pixels = PixelsOf(src.Width);
    const ptrdiff_t lumaBytes = static_cast<ptrdiff_t>(pixels) * sizeof(T);
    PlaneLines in(src), out(dst);
    for (int i = 0; i < dst.NumLines; ++i) {
        const uint8_t* s[] = {in.Line()};
        uint8_t* d[] = {out.Line()};
        ConvertLine(s, d, pixels, run,
                    [&](int p) { Put<T>(d[0], p, Get<T>(s[0], 2 * p + lumaIndex)); });
        in.Next(2 * lumaBytes);
        out.Next(lumaBytes);
    }
}

// Line i of a plane whose lines lie `stride` bytes apart.
template <typename Byte>
Byte* LineAt(Byte* data, int stride, int i) {
    // The product is formed in ptrdiff_t, so stride times line index cannot overflow int on a tall
    // frame.
    return data + static_cast<ptrdiff_t>(stride) * i;
}

// Sample k of a packed 10-bit line. The cursor starts at byte 0 of the line and steps k samples
// before reading, so every call walks again from the line's start.
unsigned Sample10(const uint8_t* line, int k) {
    Blocks::Packed10Cursor at{const_cast<uint8_t*>(line), 0};
    at.Advance(k);
    return Blocks::ReadSample10(at);
}

}  // namespace

// 1 byte per sample picks the uint8_t walker and any other value picks uint16_t. The four
// dispatchers below follow the same rule.
void InterleavedToTwoPlaneLines(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst,
                                int bytesPerSample, PlanarBlockRun run) {
    if (bytesPerSample == 1) {
        InterleavedToTwoPlane<uint8_t>(src, dst, run);
    } else {
        InterleavedToTwoPlane<uint16_t>(src, dst, run);
    }
}

void TwoPlaneToInterleavedLines(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst,
                                int bytesPerSample, PlanarBlockRun run) {
    if (bytesPerSample == 1) {
        TwoPlaneToInterleaved<uint8_t>(src, dst, run);
    } else {
        TwoPlaneToInterleaved<uint16_t>(src, dst, run);
    }
}

void InterleavedToThreePlaneLines(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst,
                                  int bytesPerSample, PlanarBlockRun run) {
    if (bytesPerSample == 1) {
        InterleavedToThreePlane<uint8_t>(src, dst, run);
    } else {
        InterleavedToThreePlane<uint16_t>(src, dst, run);
    }
}

void ThreePlaneToInterleavedLines(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst,
                                  int bytesPerSample, PlanarBlockRun run) {
    if (bytesPerSample == 1) {
        ThreePlaneToInterleaved<uint8_t>(src, dst, run);
    } else {
        ThreePlaneToInterleaved<uint16_t>(src, dst, run);
    }
}

void LumaLines(const MxPlaneDescr& src, const MxPlaneDescr& dst, int bytesPerSample,
               int lumaIndex, PlanarBlockRun run) {
    if (bytesPerSample == 1) {
        Luma<uint8_t>(src, dst, lumaIndex, run);
    } else {
        Luma<uint16_t>(src, dst, lumaIndex, run);
    }
}

// Luma and output lines are stepped by PlaneLines, while the chroma line is found by index, so two
// output lines can read the same chroma line.
void Yuv420ToInterleavedLines(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst,
                              PlanarBlockRun run) {
    const int pixels = PixelsOf(dst.Width);
    const int lines = dst.NumLines;
    const MxPlaneDescr& chroma = src[1];
    // Back-to-back chroma lines are exactly one line of samples long.
    const int chromaStride = chroma.Pitch > 0 ? chroma.Pitch : pixels;
    PlaneLines luma(src[0]), out(dst);
    for (int i = 0; i < lines; ++i) {
        // The last line of an odd count has no chroma line of its own: a
        // 4:2:0 frame carries one for each whole pair of lines. It takes the
        // chroma of the pair above it; a frame of a single line has none and
        // is written without colour.
        const bool unpairedLast = lines % 2 == 1 && i == lines - 1;
        const uint8_t* chromaLine =
            unpairedLast && i == 0 ? nullptr
                                   : LineAt(chroma.Data, chromaStride, unpairedLast ? i / 2 - 1 : i / 2);
        uint8_t* line = out.Line();
        // 0x80 is the mid value of an 8-bit chroma sample. The run is not called here because
        // there is no chroma line to hand it.
        if (chromaLine == nullptr) {
            for (int p = 0; p < pixels; ++p) {
                line[2 * p] = 0x80;
                line[2 * p + 1] = luma.Line()[p];
            }
        } else {
            const uint8_t* s[] = {luma.Line(), chromaLine};
            uint8_t* d[] = {line};
            // The run gets the luma line and the chroma line in two-plane order, so the two-plane
            // block code serves here.
            ConvertLine(s, d, pixels, run, [&](int p) {
                line[2 * p] = chromaLine[p];
                line[2 * p + 1] = s[0][p];
            });
        }
        // Luma and output lines hold 8-bit samples, so their lengths are pixels bytes and 2 *
        // pixels bytes.
        luma.Next(pixels);
        out.Next(2 * static_cast<ptrdiff_t>(pixels));
    }
}

// Lines are found by index and pitch rather than stepped, because each pair of source lines writes
// two luma lines but only one chroma line.
void InterleavedToYuv420Lines(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst,
                              Yuv420Source format, PlanarBlockRun run) {
    const int pixels = PixelsOf(src.Width);
    const bool tenBit = format == Yuv420Source::Uyvy10;
    // A pitch of -1 is the line size; any other pitch is the line distance
    // as it stands. Each plane keeps its own pitch.
    auto pitchOf = [](const MxPlaneDescr& plane, int lineBytes) {
        return plane.Pitch == -1 ? lineBytes : plane.Pitch;
    };
    // The source's default line size is taken from MxUtility for the source's own packing, 8-bit
    // or packed 10-bit.
    const int srcPitch = pitchOf(
        src, MxUtility::LineNumBytes(tenBit ? MxPixelFormats::Uyvy10 : MxPixelFormats::Uyvy8, 0,
                                     pixels, -1));
    const int lumaPitch = pitchOf(dst[0], MxUtility::LineNumBytes(MxPixelFormats::Yuv420P2_8, 0,
                                                                  pixels, -1));
    const int chromaPitch = pitchOf(dst[1], MxUtility::LineNumBytes(MxPixelFormats::Yuv420P2_8, 1,
                                                                    pixels, -1));
    // Returns sample k from either packing as an unsigned value, 0 to 255 or 0 to 1023.
    auto sample = [tenBit](const uint8_t* line, int k) -> unsigned {
        return tenBit ? Sample10(line, k) : line[k];
    };
    // The shifts bring results to 8 bits. Luma drops two bits from 10-bit samples, and chroma
    // divides the pair's sum by 2 (8-bit) or by 8 (10-bit). For example, 255 and 254 give 509 >> 1
    // = 254, rounded down, and 1023 and 1023 give 2046 >> 3 = 255.
    const int lumaShift = tenBit ? 2 : 0;
    const int chromaShift = tenBit ? 3 : 1;
    const int lines = dst[0].NumLines;
    int i = 0;
    for (; i + 1 < lines; i += 2) {
        const uint8_t* s[] = {LineAt<const uint8_t>(src.Data, srcPitch, i),
                              LineAt<const uint8_t>(src.Data, srcPitch, i + 1)};
        uint8_t* d[] = {LineAt(dst[0].Data, lumaPitch, i), LineAt(dst[0].Data, lumaPitch, i + 1),
                        LineAt(dst[1].Data, chromaPitch, i / 2)};
        // The run's lines follow the header's order: src holds the upper then the lower source
        // line, and dst the upper luma, lower luma and chroma lines.
        ConvertLine(s, d, pixels, run, [&](int p) {
            d[0][p] = static_cast<uint8_t>(sample(s[0], 2 * p + 1) >> lumaShift);
            d[1][p] = static_cast<uint8_t>(sample(s[1], 2 * p + 1) >> lumaShift);
            d[2][p] = static_cast<uint8_t>((sample(s[0], 2 * p) + sample(s[1], 2 * p)) >>
                                           chromaShift);
        });
    }
    if (i < lines) {
        // The last line of an odd count: luma only.
        const uint8_t* s = LineAt<const uint8_t>(src.Data, srcPitch, i);
        uint8_t* d = LineAt(dst[0].Data, lumaPitch, i);
        for (int p = 0; p < pixels; ++p) d[p] = static_cast<uint8_t>(sample(s, 2 * p + 1) >> lumaShift);
    }
}

}  // namespace Qlx1_0
}  // namespace Znapi
