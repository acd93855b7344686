// The line walks of the two-sample-interleave division, shared by the
// portable operations and their vector overrides. A frame's even lines belong
// to sub-images 0 and 1, its odd lines to sub-images 2 and 3; along a line
// the units (four samples: one pixel pair) go alternately to the two
// sub-images of the line's pair, the first unit to the lower-numbered one.
// Frame line i is line i / 2 of its two sub-images.
//
// A step is the operation's piece of work along a line: one unit of each
// sub-image of the pair (three each for V210). A line is taken in whole
// steps; a width that is not a multiple of the step is rounded up, and the
// caller's lines hold the rounded-up samples.
#pragma once

#include <vector>

#include "media/transform/block_run.h"
#include "media/transform/mx_plane_descr.h"

namespace Znapi {
namespace Qlx1_0 {

// What a merge makes of its sub-images, and what a split takes apart: the
// sizes of a step and the portable step code (merge_2si_ops.cpp,
// split_2si_ops.cpp). Each operation hands its walk its own layout, so the
// walk runs, and reaches, that layout's step code and no other.
struct MergeLayout;
struct SplitLayout;

namespace MergeLayouts {
extern const MergeLayout Uyvy8, Uyvy10, Uyvy16, Uyvy10ToUyvy16, Uyvy10ToV210;
// Planar frames: 8-bit, 16-bit, and 16-bit from packed 10-bit sub-images.
extern const MergeLayout Yuv422P8Uyvy8, Yuv422P16Uyvy16, Yuv422P16Uyvy10;
}  // namespace MergeLayouts

namespace SplitLayouts {
extern const SplitLayout Uyvy8, Uyvy10, Uyvy16, V210ToUyvy10;
// Planar frames: 8-bit, 16-bit, and 16-bit to packed 10-bit sub-images.
extern const SplitLayout Yuv422P8Uyvy8, Yuv422P16Uyvy16, Yuv422P16Uyvy10;
}  // namespace SplitLayouts

// Four sub-images into an interleaved or V210 frame: ceil(W / 8) steps per
// line (ceil(W / 24) for V210), W = dst.Width; dst.Pitch -1 selects the
// frame's line size for dst.Width / 2 pixels. Sub-images with Pitch -1 are
// read back to back. `blocks`, if given, takes the first steps of each line:
// in = {A, B}, out = {frame line}.
void Merge2siLines(const std::vector<MxPlaneDescr>& subImages, const MxPlaneDescr& dst,
                   const MergeLayout& layout, StepRun blocks);

// Four sub-images into the planes Y, Cb, Cr: ceil(P / 4) steps per line,
// P = dst[0].Width pixels; planes with Pitch -1 are written back to back.
// in = {A, B}, out = {Y, Cb, Cr}.
void Merge2siPlanarLines(const std::vector<MxPlaneDescr>& subImages,
                         const std::vector<MxPlaneDescr>& dst, const MergeLayout& layout,
                         StepRun blocks);

// An interleaved or V210 frame into four sub-images: ceil(W / step) steps per
// line, W = src.Width samples; a source with Pitch -1 is read back to back,
// and so are the sub-images with Pitch -1. in = {frame line}, out = {A, B}.
void Split2siLines(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& subImages,
                   const SplitLayout& layout, StepRun blocks);

// Planes Y, Cb, Cr into four sub-images: ceil(P / 4) steps per line, P =
// src[0].Width pixels. in = {Y, Cb, Cr}, out = {A, B}.
void Split2siPlanarLines(const std::vector<MxPlaneDescr>& src,
                         const std::vector<MxPlaneDescr>& subImages, const SplitLayout& layout,
                         StepRun blocks);

}  // namespace Qlx1_0
}  // namespace Znapi
