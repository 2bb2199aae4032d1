// Picture numbers and sizes of the test gauge, shared by the gauge and its art set.
#pragma once

namespace testgauge {

enum : unsigned {
    FACE = 0x1000,          // 200 x 150
    NEEDLE = 0x1100,        // 40 x 6, pointing right
    LEVER = 0x1200,         // 20 x 10
    LAMP = 0x1300,          // 3 pictures, 20 x 20: +0, +3, +6
    STRIP = 0x1400,         // 160 x 30 moving picture; window 60 x 30 at +3
    SPRITE_TEXTURE = 0x1500,  // 256 x 256; mask 60 x 60 at +3
    FRAME = 0x1600,         // 30 x 20
    FRAME_CHILD = 0x1700,   // 10 x 10
};
constexpr int NEEDLE_PIVOT_X = 3, NEEDLE_PIVOT_Y = 3;

}  // namespace testgauge
