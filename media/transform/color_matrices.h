// The matrices of the colour conversions between studio-range YUV and RGB,
// one per colorimetry.
#pragma once

namespace Znapi {
namespace Qlx1_0 {

struct ColorMatrix {
    float m[3][3];
};

// Rows R, G, B; columns Y, Cb, Cr (normalised: Y 0 to 1, chroma -0.5 to 0.5).
const ColorMatrix& YuvToRgbMatrix(int colorimetry);

// Rows Y, Cb, Cr; columns R, G, B (each 0 to 1).
const ColorMatrix& RgbToYuvMatrix(int colorimetry);

}  // namespace Qlx1_0
}  // namespace Znapi
