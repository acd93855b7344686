#include "media/transform/v210_lines.h"

#include "media/blocks/v210_sse2.h"
#include "media/transform/plane_lines.h"

namespace Znapi {
namespace Qlx1_0 {
namespace {

using V210Lines = StreamLines<Blocks::V210Cursor>;

// Twelve samples fill 15 packed bytes and four words (16 bytes).
constexpr int kGroupSamples = 12;
constexpr int kPackedGroupBytes = 15;
constexpr int kV210GroupBytes = 16;

// Samples to take one by one until the packed stream stands at the start of
// a five-byte group and the words at the start of a word, both at once (at
// most eleven); from there every twelve samples fill 15 bytes and four words.
int SamplesToCommonBoundary(const Blocks::Packed10Cursor& packed, const Blocks::V210Cursor& words) {
    const int packedPlace = packed.bit / 2;
    for (int k = 0;; ++k) {
        if ((packedPlace + k) % 4 == 0 && (words.field + k) % 3 == 0) return k;
    }
}

int WholeGroupSamples(int samples) { return samples / kGroupSamples * kGroupSamples; }

}  // namespace

void PackedToV210Line(Blocks::Packed10Cursor src, Blocks::V210Cursor dst, int samples, BlockRun run) {
    auto oneSample = [&]() {
        Blocks::WriteV210Field(dst, Blocks::ReadSample10(src));
        src.Advance(1);
        dst.Advance(1);
    };
    auto wholeGroups = [&](int converted) {
        src.byte += converted / kGroupSamples * kPackedGroupBytes;
        dst.word += converted / kGroupSamples * kV210GroupBytes;
        return converted;
    };
    int j = 0;
    for (const int head = SamplesToCommonBoundary(src, dst); j < samples && j < head; ++j) {
        oneSample();
    }
    // The words advance 16 bytes a group: their alignment stays as it is.
    if (run != nullptr && j < samples) j += wholeGroups(run(src.byte, dst.word, samples - j));
    const int whole = WholeGroupSamples(samples - j);
    Blocks::Packed10ToV210Words(src.byte, dst.word, whole);
    for (j += wholeGroups(whole); j < samples; ++j) oneSample();
}

void V210ToPackedLine(Blocks::V210Cursor src, Blocks::Packed10Cursor dst, int samples, BlockRun run) {
    auto oneSample = [&]() {
        Blocks::WriteSample10(dst, Blocks::ReadV210Field(src));
        src.Advance(1);
        dst.Advance(1);
    };
    auto wholeGroups = [&](int converted) {
        src.word += converted / kGroupSamples * kV210GroupBytes;
        dst.byte += converted / kGroupSamples * kPackedGroupBytes;
        return converted;
    };
    int j = 0;
    for (const int head = SamplesToCommonBoundary(dst, src); j < samples && j < head; ++j) {
        oneSample();
    }
    if (run != nullptr && j < samples) {
        for (int g = UnitsBeforeAlignedStores(dst.byte, kPackedGroupBytes);
             g > 0 && samples - j >= kGroupSamples; --g) {
            Blocks::V210WordsToPacked10(src.word, dst.byte, kGroupSamples);
            j += wholeGroups(kGroupSamples);
        }
        j += wholeGroups(run(src.word, dst.byte, samples - j));
    }
    const int whole = WholeGroupSamples(samples - j);
    Blocks::V210WordsToPacked10(src.word, dst.byte, whole);
    for (j += wholeGroups(whole); j < samples; ++j) oneSample();
}

void PackedToV210Lines(const MxPlaneDescr& src, const MxPlaneDescr& dst, BlockRun run) {
    const int samples = src.Width > 0 ? src.Width : 0;
    Packed10Lines in(src);
    V210Lines out(dst);
    for (int i = 0; i < dst.NumLines; ++i) {
        PackedToV210Line(in.Line(), out.Line(), samples, run);
        in.Next(samples);
        out.Next(samples);
    }
}

void V210ToPackedLines(const MxPlaneDescr& src, const MxPlaneDescr& dst, BlockRun run) {
    const int samples = src.Width > 0 ? src.Width : 0;
    V210Lines in(src);
    Packed10Lines out(dst);
    for (int i = 0; i < dst.NumLines; ++i) {
        V210ToPackedLine(in.Line(), out.Line(), samples, run);
        in.Next(samples);
        out.Next(samples);
    }
}

}  // namespace Qlx1_0
}  // namespace Znapi
