// Parts whose geometry other code relies on: a needle's pivot and direction, a drum's cells.
#include <gtest/gtest.h>

#include "toolkit/parts.h"

namespace {

// Meaningful only after settle(), which gives undrawn pixels the transparent colour.
bool ink(const art::Picture& p, int x, int y) { return p.pixel(x, y) != art::TRANSPARENT_RGB; }

TEST(Needle, PointsRightFromItsPivotOnATransparentGround) {
    for (const art::Look& look : {art::day_look(), art::night_look()}) {
        art::Picture p(60, 12);
        // With the pivot at x = 8, the blade runs from 8 - 6 = 2 to 8 + 48 = 56 and covers about
        // rows 4 to 7. The probes at 0 and 58 therefore lie just outside its ends but still inside
        // the picture.
        art::NeedleShape shape{.pivot = {8, 6}, .length = 48, .tail = 6, .width = 4, .hub_radius = 3, .accent_tip = true};
        art::draw_needle(p.cr(), shape, look);
        p.settle();
        EXPECT_TRUE(ink(p, 8, 6));                    // pivot
        EXPECT_TRUE(ink(p, 8 + 46, 6));               // near the tip, on the axis
        EXPECT_FALSE(ink(p, 8 + 50, 6));              // past the tip
        EXPECT_FALSE(ink(p, 0, 6));                   // behind the tail
        EXPECT_FALSE(ink(p, 30, 0));                  // beside the blade
        EXPECT_FALSE(ink(p, 30, 11));
        // The accent starts at 70 % of the length, x = 41.6, so column 54 lies in it and column 20
        // does not.
        EXPECT_NE(p.pixel(8 + 46, 6), p.pixel(20, 6));  // accent tip differs from the blade
    }
}

TEST(DigitDrum, EachDigitStaysInItsCell) {
    const int cell = 20;
    // The list closes with the 0 it opens with, which makes 11 cells and a drum 220 rows high.
    const std::vector<int> digits{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    art::Picture drum(14, cell * int(digits.size()));
    art::Look look = art::day_look();
    art::draw_digit_drum(drum, cell, digits, look);
    drum.settle();
    const uint32_t ground = art::to_rgb24(look.face);
    for (size_t k = 0; k < digits.size(); ++k) {
        // First and last row of the cell holding something other than the face colour; -1 means
        // none was found.
        int first = -1, last = -1;
        for (int y = int(k) * cell; y < int(k + 1) * cell; ++y)
            for (int x = 0; x < 14; ++x)
                if (drum.pixel(x, y) != ground) {
                    if (first < 0) first = y;
                    last = y;
                }
        ASSERT_GE(first, 0) << "cell " << k << " is empty";
        // The strict comparisons here and below demand at least one row of plain ground at either
        // end of the cell, so neighbouring digits cannot run together.
        EXPECT_GT(first, int(k) * cell) << "digit " << k << " touches its cell's top";
        EXPECT_LT(last, int(k + 1) * cell - 1) << "digit " << k << " touches its cell's bottom";
        // A digit on rows 3 to 16 of cell 0 averages 9.5 against a centre of 10, which the
        // tolerance of one row allows.
        EXPECT_NEAR((first + last) / 2.0, (k + 0.5) * cell, 1.0) << "digit " << k << " off centre";
    }
}

}  // namespace
