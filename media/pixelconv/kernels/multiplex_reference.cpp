/*
 * Reference multiplexers move symbols one at a time through packed 10-bit cursors that start at
 * each line's beginning. The demultiplexers split one packed 10-bit 4:2:2 line into four stream
 * lines, or into two two-sample-interleave stream lines, and the multiplexers build the line back.
 * The four-stream kernels work in whole groups of eight line symbols. The interleave kernels
 * buffer a block of sixteen symbols so that each stream line can take four symbols of each of its
 * two streams in turn. The line's count sets the amount: the input count for the demultiplexers,
 * the output count for the multiplexers. Symbols past the last whole group or block are not
 * touched.
 */
#include "media/pixelconv/kernels/multiplex_kernels.h"

#include "media/blocks/packed10_scalar.h"

namespace Znapi {
namespace PixelConversions {
namespace Reference {
namespace {

// Every line is walked from its start at phase 0; each written symbol's high
// bits go into the next byte whole.
constexpr int kSymbolsPerGroupOfEight = 8;
constexpr int kSymbolsPerBlock = 16;

// The two streams of stream line t, even-numbered first.
constexpr int kStreamsOfLine[2][2] = {{0, 1}, {2, 3}};

// Maps a stream to its position in a group of four, relying on kStreamOfRunPlace being its own
// inverse.
int Position(int stream) { return kStreamOfRunPlace[stream]; }

}  // namespace

int32_t Demux4k_Uyvy10(const PixelConversionJob* job) {
    // The count is rounded down to whole groups of eight and doubled into groups of four: 21
    // symbols give 2 groups of eight, so 4 groups of four and 16 symbols, and the remaining 5 are
    // not converted.
    const int groupsOfFour = 2 * (job->in[0].numSymbols / kSymbolsPerGroupOfEight);
    Blocks::Packed10Reader line(job->in[0].lines[0]);
    Blocks::Packed10Writer streams[4] = {Blocks::Packed10Writer(job->out[0].lines[0]),
                                 Blocks::Packed10Writer(job->out[0].lines[1]),
                                 Blocks::Packed10Writer(job->out[0].lines[2]),
                                 Blocks::Packed10Writer(job->out[0].lines[3])};
    for (int g = 0; g < groupsOfFour; ++g) {
        for (int position = 0; position < 4; ++position) {
            streams[kStreamOfRunPlace[position]].Put(line.Next());
        }
    }
    return 0;
}

int32_t Mux4k_Uyvy10(const PixelConversionJob* job) {
    const int groupsOfFour = 2 * (job->out[0].numSymbols / kSymbolsPerGroupOfEight);
    Blocks::Packed10Reader streams[4] = {Blocks::Packed10Reader(job->in[0].lines[0]),
                                 Blocks::Packed10Reader(job->in[0].lines[1]),
                                 Blocks::Packed10Reader(job->in[0].lines[2]),
                                 Blocks::Packed10Reader(job->in[0].lines[3])};
    Blocks::Packed10Writer line(job->out[0].lines[0]);
    for (int g = 0; g < groupsOfFour; ++g) {
        for (int position = 0; position < 4; ++position) {
            line.Put(streams[kStreamOfRunPlace[position]].Next());
        }
    }
    return 0;
}

// Per block of sixteen line symbols, each stream holds the four at its
// position in the block's four groups.
int32_t Demux4k2si_Uyvy10(const PixelConversionJob* job) {
    const int blocks = job->in[0].numSymbols / kSymbolsPerBlock;
    Blocks::Packed10Reader line(job->in[0].lines[0]);
    Blocks::Packed10Writer streamLines[2] = {Blocks::Packed10Writer(job->out[0].lines[0]),
                                     Blocks::Packed10Writer(job->out[0].lines[1])};
    for (int b = 0; b < blocks; ++b) {
        unsigned block[kSymbolsPerBlock];
        for (unsigned& symbol : block) symbol = line.Next();
        for (int t = 0; t < 2; ++t) {
            for (int stream : kStreamsOfLine[t]) {
                // Stream line t takes four symbols of its even stream, then four of its odd one,
                // each taken from the stream's position in the block's four groups.
                for (int g = 0; g < 4; ++g) streamLines[t].Put(block[4 * g + Position(stream)]);
            }
        }
    }
    return 0;
}

int32_t Mux4k2si_Uyvy10(const PixelConversionJob* job) {
    const int blocks = job->out[0].numSymbols / kSymbolsPerBlock;
    Blocks::Packed10Reader streamLines[2] = {Blocks::Packed10Reader(job->in[0].lines[0]),
                                     Blocks::Packed10Reader(job->in[0].lines[1])};
    Blocks::Packed10Writer line(job->out[0].lines[0]);
    for (int b = 0; b < blocks; ++b) {
        unsigned block[kSymbolsPerBlock];
        for (int t = 0; t < 2; ++t) {
            for (int stream : kStreamsOfLine[t]) {
                for (int g = 0; g < 4; ++g) block[4 * g + Position(stream)] = streamLines[t].Next();
            }
        }
        for (unsigned symbol : block) line.Put(symbol);
    }
    return 0;
}

}  // namespace Reference
}  // namespace PixelConversions
}  // namespace Znapi
