// Picture numbers, sizes, the pointer's calibration table and the selector's layout of the fuel
// quantity gauge, shared by the gauge and its art set, so that the printed gallons and the pointer
// agree by construction and each label lies in its click box.
#pragma once

#include "framework/panel.h"

namespace fuel_quantity {

enum : unsigned {
    FACE = 1000,           // 248 x 295: the dial above, the selector's plate below
    DAY_POINTER = 2000,    // 115 x 5, pointing right from its pivot
    NIGHT_FACE = 3000,     // 248 x 122: the lit dial, over the top of the face
    NIGHT_POINTER = 4000,  // 115 x 5
    KNOB = 5000,           // 120 x 120, four pictures: the knob pointing at each tank
};

constexpr int FACE_WIDTH = 248, FACE_HEIGHT = 295;
constexpr int NIGHT_FACE_HEIGHT = 122;
constexpr int POINTER_WIDTH = 115, POINTER_HEIGHT = 5;
constexpr int KNOB_SIZE = 120;
constexpr PIXPOINT PIVOT = {124, 173};       // on the gauge, under the knob
constexpr PIXPOINT POINTER_PIVOT = {0, 2};   // inside the pointer picture
constexpr PIXPOINT KNOB_AT = {64, 123};

// The blade is drawn only from this far out from the pivot: nearer in it would cross the
// selector's plate below the dial.
constexpr double BLADE_FROM = 76;

// Pointer calibration on the raw tank value: 8388608 is a full tank, each row a quarter of it.
// The host fills in the degrees, so the table is writable.
inline NONLINEARITY pointer_table[] = {
    {{37, 83}, 0.0, 0},
    {{83, 63}, 2097152.0, 0},
    {{121, 60}, 4194304.0, 0},
    {{155, 65}, 6291456.0, 0},
    {{209, 82}, 8388608.0, 0},
};
constexpr double FULL_TANK = 8388608.0;
constexpr double CAPACITY_GALLONS = 202.0;

// The selector's positions, in the order of the knob's pictures (the value of selected_tank).
struct TankLabel {
    const char* lines[2];
    PIXPOINT box_at;   // click box, 95 x 50
    double degrees;    // where the knob's pointer looks (clockwise from right, y down)
};
constexpr int LABEL_BOX_WIDTH = 95, LABEL_BOX_HEIGHT = 50;
constexpr TankLabel TANKS[] = {
    {{"LEFT", "MAIN"}, {15, 124}, 225},
    {{"LEFT", "AUX."}, {15, 200}, 135},
    {{"RIGHT", "MAIN"}, {139, 124}, 315},
    {{"RT.", "AUX."}, {139, 200}, 45},
};

}  // namespace fuel_quantity
