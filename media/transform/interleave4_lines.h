// The line walks of the four-way sample interleaving, shared by the portable
// operations and their vector overrides. Within every run of four samples of
// the full line (Cb, Y, Cr, Y of one pixel pair, positions 4t to 4t + 3),
// sample 4t belongs to entry 3 of the vector, 4t + 1 to entry 1, 4t + 2 to
// entry 2 and 4t + 3 to entry 0, as that entry's sample t.
//
// Line i of every descriptor lies at Data + i * its line distance: its Pitch,
// or with Pitch -1 the line size of Width / 2 pixels. Entry 0 of the vector
// gives the distance of all four entries; of entries 1 to 3 only Data is
// read.
#pragma once

#include <vector>

#include "media/transform/block_run.h"
#include "media/transform/mx_plane_descr.h"

namespace Znapi {
namespace Qlx1_0 {

enum class SampleWidth { Packed10, Words16 };

// dst.NumLines lines of dst.Width samples, taken in whole steps: 16 samples
// (a group of each entry) for packed 10-bit lines, 4 for 16-bit ones.
// `blocks` takes the first steps of each line: in = {entries 0 to 3}, out =
// {full line}.
void InterleaveSamples4Lines(const std::vector<MxPlaneDescr>& src, const MxPlaneDescr& dst,
                             SampleWidth width, StepRun blocks);

// src.NumLines lines of src.Width samples, taken in steps of 16 samples.
// in = {full line}, out = {entries 0 to 3}.
void DeinterleaveSamples4Lines(const MxPlaneDescr& src, const std::vector<MxPlaneDescr>& dst,
                               SampleWidth width, StepRun blocks);

}  // namespace Qlx1_0
}  // namespace Znapi
