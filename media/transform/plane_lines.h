// Line positions under the pitch rule of the packing, pair-swap, V210,
// colour and planar operations (the frame copies and the conversions to
// 4:2:0 planes read a Pitch of -1 alone as lines back to back, any other as
// it stands): a descriptor with a positive Pitch has line i at
// Data + i * Pitch; with any other Pitch its lines lie back to back, each
// starting where the previous one ended, exactly as long as the samples that
// the operation took from it or gave to it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "media/blocks/packed10_scalar.h"
#include "media/transform/mx_plane_descr.h"

namespace Znapi {
namespace Qlx1_0 {

class PlaneLines {
public:
    explicit PlaneLines(const MxPlaneDescr& plane)
        : data_(plane.Data), pitch_(plane.Pitch), line_(plane.Data) {}

    uint8_t* Line() const { return line_; }

    // Moves to the next line; the current one took `bytes` bytes.
    void Next(ptrdiff_t bytes) {
        ++index_;
        line_ = pitch_ > 0 ? data_ + index_ * pitch_ : line_ + bytes;
    }

private:
    uint8_t* data_;
    ptrdiff_t pitch_;
    uint8_t* line_;
    ptrdiff_t index_ = 0;
};

// Lines of a sample stream whose back-to-back lines continue one another, so
// that a line may start inside a byte or word; a line at a positive pitch
// starts at its first byte. Cursor: a {byte pointer, place} pair with
// Advance(samples), such as Blocks::Packed10Cursor.
template <typename Cursor>
class StreamLines {
public:
    explicit StreamLines(const MxPlaneDescr& plane)
        : data_(plane.Data), pitch_(plane.Pitch), line_{plane.Data, 0} {}

    Cursor Line() const { return line_; }

    // Moves to the next line; the current one took `samples` samples.
    void Next(int64_t samples) {
        ++index_;
        if (pitch_ > 0) {
            line_ = Cursor{data_ + index_ * pitch_, 0};
        } else {
            line_.Advance(samples);
        }
    }

private:
    uint8_t* data_;
    ptrdiff_t pitch_;
    Cursor line_;
    ptrdiff_t index_ = 0;
};

using Packed10Lines = StreamLines<Blocks::Packed10Cursor>;

}  // namespace Qlx1_0
}  // namespace Znapi
