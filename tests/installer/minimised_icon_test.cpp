#include "installer/minimised_icon.h"

#include <gtest/gtest.h>

namespace {

struct OriginCase {
    int clientWidth, clientHeight, iconWidth, iconHeight;
    int x, y;
};

}  // namespace

TEST(CentredIconOrigin, CentresWithTheSparePixelOnTheLeftAndTopAndTruncatesTowardZero) {
    const OriginCase cases[] = {
        {32, 32, 32, 32, 0, 0},      // exactly the icon
        {100, 60, 32, 32, 34, 14},   // even spare room
        {101, 61, 32, 32, 35, 15},   // odd spare room: the extra pixel on the left, top
        {33, 34, 32, 32, 1, 1},      // one and two spare pixels
        {31, 30, 32, 32, 0, 0},      // too small by one and two: 0 / 2, -1 / 2 give 0
        {29, 28, 32, 32, -1, -1},    // too small by three and four: -2 / 2, -3 / 2
        {0, 0, 32, 32, -15, -15},    // no client area: -31 / 2
        {0, 0, 48, 16, -23, -7},
    };
    for (const OriginCase& c : cases) {
        const IconOrigin origin =
            CentredIconOrigin(c.clientWidth, c.clientHeight, c.iconWidth, c.iconHeight);
        EXPECT_EQ(origin.x, c.x) << c.clientWidth << " x " << c.clientHeight;
        EXPECT_EQ(origin.y, c.y) << c.clientWidth << " x " << c.clientHeight;
    }
}
