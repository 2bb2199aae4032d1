// The directional gyro's pictures, drawn by the real generator and read back from its BMP files.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "decoded.h"
#include "gauges/flight/gyro_art.h"

namespace {

using arttest::Decoded;

// The generator runs once for the whole suite, and its output folder is shared through dir_. The
// tests only read from it, so their order does not matter.
class GyroPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new arttest::ScratchDir("gyro");
        int status;
        arttest::run(std::string(GAUGEART_PROGRAM) + " gyro " + dir_->path().string(), status);
        // A fatal assertion works here because the function returns void. The folder already
        // exists by then, so the teardown has something to delete even when the generator fails.
        ASSERT_EQ(status, 0);
    }
    static void TearDownTestSuite() { delete dir_; }
    // Decodes the file anew at every call, so keep the result when several pixels are needed.
    static Decoded picture(unsigned number) {
        return arttest::decode_bmp_file(dir_->path() / ("bitmap_" + std::to_string(number) + ".bmp"));
    }
    static arttest::ScratchDir* dir_;
};
arttest::ScratchDir* GyroPictures::dir_ = nullptr;

TEST_F(GyroPictures, RootIsTransparentButForEightGreyPixels) {
    Decoded root = picture(gyro::ROOT);
    ASSERT_EQ(root.width, 118);
    ASSERT_EQ(root.height, 124);
    for (int y = 0; y < root.height; ++y)
        for (int x = 0; x < root.width; ++x) {
            // Row 1, columns 56 to 63 inclusive, makes the eight pixels.
            bool grey = y == 1 && x >= 56 && x <= 63;
            uint32_t c = root.at(x, y);
            if (grey) {
                // Zero is the transparent colour, so a grey of 0 would pass the two equality
                // checks below and still not be drawn.
                EXPECT_NE(c, 0u) << x;
                EXPECT_EQ(c >> 16, c & 0xFF) << "pixel " << x << " is not grey";
                EXPECT_EQ((c >> 8) & 0xFF, c & 0xFF) << "pixel " << x << " is not grey";
            } else {
                ASSERT_EQ(c, 0u) << "pixel (" << x << ", " << y << ")";
            }
        }
}

// Runs of adjacent columns holding, somewhere in rows y0..y1, a colour other than the ground.
std::vector<std::pair<int, int>> ink_runs(const Decoded& d, int y0, int y1, uint32_t ground) {
    std::vector<std::pair<int, int>> runs;
    int start = -1;
    // The loop goes one column past the right edge, where ink stays false, so that a run touching
    // the edge is closed and recorded too.
    for (int x = 0; x <= d.width; ++x) {
        bool ink = false;
        if (x < d.width)
            for (int y = y0; y <= y1; ++y) ink = ink || d.at(x, y) != ground;
        if (ink && start < 0) start = x;
        if (!ink && start >= 0) {
            // Both ends are inclusive: a run two pixels wide from column 37 is stored as (37, 38).
            runs.push_back({start, x - 1});
            start = -1;
        }
    }
    return runs;
}

TEST_F(GyroPictures, CardLabelMarksAndLabels) {
    for (unsigned number : {unsigned(gyro::DAY_STRIP), unsigned(gyro::NIGHT_STRIP)}) {
        SCOPED_TRACE(number);
        Decoded strip = picture(number);
        ASSERT_EQ(strip.width, 651);
        ASSERT_EQ(strip.height, 30);
        for (uint32_t c : strip.rgb) ASSERT_TRUE(c != 0x000000 && c != 0x010101) << "card pixel must be opaque";

        // Row 20 crosses only the tall label marks: two pixels wide, 575/36 apart, 0s at 37 and 612.
        uint32_t ground = strip.at(1, 29);
        auto marks = ink_runs(strip, 20, 20, ground);
        // The 41 marks are a full turn of 36 steps with its closing 0, plus two more marks at
        // either end.
        ASSERT_EQ(marks.size(), 41u);
        for (size_t k = 0; k < marks.size(); ++k) {
            int i = int(k) - 2;  // mark 2 is the first 0
            // Index 0 gives 37 and index 36 gives 37 + 575 = 612. The steps between are 15.97
            // pixels, so whole-pixel marks can only come near them, hence the tolerance of one
            // pixel.
            double expected = 37 + i * 575.0 / 36.0;
            EXPECT_EQ(marks[k].second - marks[k].first, 1) << "mark " << i << " is not two pixels wide";
            EXPECT_NEAR(marks[k].first, expected, 1.0) << "mark " << i;
        }
        EXPECT_EQ(marks[2], std::make_pair(37, 38));
        EXPECT_EQ(marks[38], std::make_pair(612, 613));

        // One label above each mark, centred on it; the reading 2, 1, 0, 35 ... 10, 9 ... 0, 35, 34
        // shows in the labels' widths: one digit, then two, then one, then two.
        auto labels = ink_runs(strip, 2, 14, strip.at(1, 1));
        // The counts agree only if the two digits of a label leave no empty column between them,
        // since a gap would split the label into two runs.
        ASSERT_EQ(labels.size(), marks.size());
        for (size_t k = 0; k < labels.size(); ++k) {
            int i = int(k) - 2;
            // The card's numbers fall from left to right. The remainder of a negative number is
            // negative in C++, so 36 is added before the second remainder: index 1 gives -1, then
            // 35; index -2 gives 2; index 38 gives -2, then 34.
            int tens = ((-i) % 36 + 36) % 36;
            double label_centre = (labels[k].first + labels[k].second) / 2.0;
            double mark_centre = (marks[k].first + marks[k].second) / 2.0;
            EXPECT_NEAR(label_centre, mark_centre, 1.0) << "label " << tens;
            int width = labels[k].second - labels[k].first + 1;
            if (tens >= 10)
                EXPECT_GE(width, 9) << "label " << tens << " should have two digits";
            else
                EXPECT_LE(width, 7) << "label " << tens << " should have one digit";
        }
    }
}

TEST_F(GyroPictures, WindowsShowTheCardButForTheLubberLine) {
    struct Case {
        unsigned number;
        bool pale_yellow;
    };
    for (Case c : {Case{gyro::DAY_WINDOW, false}, Case{gyro::NIGHT_WINDOW, true}}) {
        SCOPED_TRACE(c.number);
        Decoded window = picture(c.number);
        ASSERT_EQ(window.width, 75);
        ASSERT_EQ(window.height, 30);
        // Column 37 is the middle of the three lubber columns. Its top pixel sets the colour that
        // the whole line must have in the loop below.
        uint32_t lubber = window.at(37, 0);
        int r = lubber >> 16, g = (lubber >> 8) & 0xFF, b = lubber & 0xFF;
        if (c.pale_yellow) {
            EXPECT_GT(r, 200);
            EXPECT_GT(g, 200);
            // Pale yellow is taken as strong red and green with blue more than 40 below green.
            EXPECT_LT(b, g - 40);
        } else {
            EXPECT_EQ(lubber, 0xFFFFFFu);
        }
        for (int y = 0; y < window.height; ++y)
            for (int x = 0; x < window.width; ++x) {
                bool on_lubber = x >= 36 && x <= 38;
                // 0x010101 is the see-through colour, so outside the line the window must be
                // see-through at every pixel, with no blended rim beside the line.
                ASSERT_EQ(window.at(x, y), on_lubber ? lubber : 0x010101u) << "pixel (" << x << ", " << y << ")";
            }
    }
}

}  // namespace
