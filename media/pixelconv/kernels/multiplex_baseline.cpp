/*
 * Scalar dealing and gathering of whole groups of four line symbols between one line and four
 * packed 10-bit stream lines, where the line is either packed 10-bit or 16-bit little-endian
 * words. DealGroupsOfFour and GatherGroupsOfFour pick a word cursor or a packed cursor by side and
 * hand it to the Deal or Gather template. Those step four stream cursors in lockstep through
 * kStreamOfRunPlace, with every cursor starting at its line's first symbol.
 */
#include "media/pixelconv/kernels/multiplex_kernels.h"

#include "media/blocks/packed10_scalar.h"

namespace Znapi {
namespace PixelConversions {
namespace Baseline {
namespace {

class WordReader {
public:
    explicit WordReader(const uint8_t* word) : word_(word) {}
    unsigned Next() {
        // The upper six bits of each word are dropped, so only the low ten bits reach a stream.
        const unsigned symbol = LoadLe16(word_) & Blocks::kSymbol10Mask;
        word_ += 2;
        return symbol;
    }

private:
    const uint8_t* word_;
};

class WordWriter {
public:
    explicit WordWriter(uint8_t* word) : word_(word) {}
    void Put(unsigned symbol) {
        // Masking writes the upper six bits of every word as zero.
        StoreLe16(word_, symbol & Blocks::kSymbol10Mask);
        word_ += 2;
    }

private:
    uint8_t* word_;
};

template <typename LineReader>
void Deal(LineReader line, uint8_t* const* streamLines, int groupsOfFour) {
    Blocks::Packed10Writer streams[4] = {Blocks::Packed10Writer(streamLines[0]), Blocks::Packed10Writer(streamLines[1]),
                                 Blocks::Packed10Writer(streamLines[2]), Blocks::Packed10Writer(streamLines[3])};
    for (int g = 0; g < groupsOfFour; ++g) {
        // Position p of every group goes to stream kStreamOfRunPlace[p]; Gather reads through the
        // same mapping, so gathering what was dealt restores the line's ten-bit symbols.
        for (int position = 0; position < 4; ++position) streams[kStreamOfRunPlace[position]].Put(line.Next());
    }
}

template <typename LineWriter>
void Gather(const uint8_t* const* streamLines, LineWriter line, int groupsOfFour) {
    Blocks::Packed10Reader streams[4] = {Blocks::Packed10Reader(streamLines[0]), Blocks::Packed10Reader(streamLines[1]),
                                 Blocks::Packed10Reader(streamLines[2]), Blocks::Packed10Reader(streamLines[3])};
    for (int g = 0; g < groupsOfFour; ++g) {
        for (int position = 0; position < 4; ++position) line.Put(streams[kStreamOfRunPlace[position]].Next());
    }
}

}  // namespace

void DealGroupsOfFour(const uint8_t* line, LineSide side, uint8_t* const* streams, int groupsOfFour) {
    if (side == LineSide::Words16) {
        Deal(WordReader(line), streams, groupsOfFour);
    } else {
        Deal(Blocks::Packed10Reader(line), streams, groupsOfFour);
    }
}

void GatherGroupsOfFour(const uint8_t* const* streams, uint8_t* line, LineSide side, int groupsOfFour) {
    if (side == LineSide::Words16) {
        Gather(streams, WordWriter(line), groupsOfFour);
    } else {
        Gather(streams, Blocks::Packed10Writer(line), groupsOfFour);
    }
}

}  // namespace Baseline
}  // namespace PixelConversions
}  // namespace Znapi
