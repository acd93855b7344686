// Pixel-format codes: the memory layout of a video line or plane.
//
// A plain signed integer, not a checked enumeration: any value may be passed
// and the size functions define what unknown values give. 10-bit formats pack
// samples least significant bit first (four samples in five bytes); 16-bit
// formats carry 10-bit values in the low ten bits of each little-endian word.
#pragma once

#include <cstdint>

namespace Znapi {

using MxPixelFormat = int32_t;

namespace MxPixelFormats {

constexpr MxPixelFormat None = -1;
constexpr MxPixelFormat Uyvy8 = 0;        // 4:2:2, per pair Cb Y0 Cr Y1
constexpr MxPixelFormat Uyvy10 = 1;
constexpr MxPixelFormat Uyvy16 = 2;
constexpr MxPixelFormat Uyvy10Alt = 3;    // sized only; nothing reads or writes it
constexpr MxPixelFormat Yuyv8 = 4;        // 4:2:2, per pair Y0 Cb Y1 Cr
constexpr MxPixelFormat Yuyv10 = 5;
constexpr MxPixelFormat Yuyv16 = 6;
constexpr MxPixelFormat Y8 = 7;           // luma only
constexpr MxPixelFormat Y16 = 8;
constexpr MxPixelFormat Yuv422P8 = 9;     // planes Y, Cb, Cr; chroma at half width
constexpr MxPixelFormat Yuv422P16 = 10;
constexpr MxPixelFormat Yuv422P2_8 = 11;  // planes Y and CbCr, a chroma line per luma line
constexpr MxPixelFormat Yuv422P2_16 = 12;
constexpr MxPixelFormat Yuv420P2_8 = 13;  // as above, a chroma line per pair of luma lines
constexpr MxPixelFormat Rgb8 = 14;        // B, G, R per pixel
constexpr MxPixelFormat Raw8 = 15;        // samples without pixel structure
constexpr MxPixelFormat V210 = 16;        // three 10-bit samples per 32-bit word
constexpr MxPixelFormat Y10 = 17;
constexpr MxPixelFormat Yuv422P10 = 18;
constexpr MxPixelFormat Yuv422P2_10 = 19;
constexpr MxPixelFormat Yuv420P2_10 = 20;
constexpr MxPixelFormat Yuv420P2_16 = 21;
constexpr MxPixelFormat Rgb10 = 22;
constexpr MxPixelFormat Rgb16 = 23;
constexpr MxPixelFormat Raw10 = 24;
constexpr MxPixelFormat Raw16 = 25;

constexpr int kCount = 26;

}  // namespace MxPixelFormats
}  // namespace Znapi
