// MxTransform: packed 10-bit lines to and from V210 words, sample order kept.
//
// Back-to-back lines (Pitch below 1) continue the stream where the previous
// line stopped, inside a group or a word; a line at a positive pitch starts a
// new group or word.
#include "media/transform/mx_transform.h"
#include "media/transform/plane_lines.h"
#include "media/transform/v210_lines.h"
#include "media/transform/v210_words.h"

namespace Znapi {
namespace Qlx1_0 {
namespace {

using V210Lines = StreamLines<V210Cursor>;

// Samples to take one by one until the packed stream stands at the start of
// a five-byte group and the words at the start of a word, both at once (at
// most eleven); from there every twelve samples fill 15 bytes and four words.
int SamplesToCommonBoundary(const Packed10Cursor& packed, const V210Cursor& words) {
    const int packedPlace = packed.bit / 2;
    for (int k = 0;; ++k) {
        if ((packedPlace + k) % 4 == 0 && (words.field + k) % 3 == 0) return k;
    }
}

int WholeGroupSamples(int samples) { return samples / 12 * 12; }

}  // namespace

void PackedToV210Line(Packed10Cursor src, V210Cursor dst, int samples) {
    auto oneSample = [&]() {
        WriteV210Field(dst, ReadSample10(src));
        src.Advance(1);
        dst.Advance(1);
    };
    int j = 0;
    for (const int head = SamplesToCommonBoundary(src, dst); j < samples && j < head; ++j) {
        oneSample();
    }
    const int whole = WholeGroupSamples(samples - j);
    Packed10ToV210Words(src.byte, dst.word, whole);
    src.byte += whole / 12 * 15;
    dst.word += whole / 12 * 16;
    for (j += whole; j < samples; ++j) oneSample();
}

void V210ToPackedLine(V210Cursor src, Packed10Cursor dst, int samples) {
    auto oneSample = [&]() {
        WriteSample10(dst, ReadV210Field(src));
        src.Advance(1);
        dst.Advance(1);
    };
    int j = 0;
    for (const int head = SamplesToCommonBoundary(dst, src); j < samples && j < head; ++j) {
        oneSample();
    }
    const int whole = WholeGroupSamples(samples - j);
    V210WordsToPacked10(src.word, dst.byte, whole);
    src.word += whole / 12 * 16;
    dst.byte += whole / 12 * 15;
    for (j += whole; j < samples; ++j) oneSample();
}

void MxTransform::Uyvy10ToV210(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const int samples = src.Width > 0 ? src.Width : 0;
    Packed10Lines in(src);
    V210Lines out(dst);
    for (int i = 0; i < dst.NumLines; ++i) {
        PackedToV210Line(in.Line(), out.Line(), samples);
        in.Next(samples);
        out.Next(samples);
    }
}

void MxTransform::V210ToUyvy10(const MxPlaneDescr& src, const MxPlaneDescr& dst) {
    const int samples = src.Width > 0 ? src.Width : 0;
    V210Lines in(src);
    Packed10Lines out(dst);
    for (int i = 0; i < dst.NumLines; ++i) {
        V210ToPackedLine(in.Line(), out.Line(), samples);
        in.Next(samples);
        out.Next(samples);
    }
}

}  // namespace Qlx1_0
}  // namespace Znapi
