// Picture numbers, sizes and positions of the throttle quadrant, shared by the gauge and its art
// set: each lever's knob is drawn where the lever's slider puts it and where its drag area lies,
// and the trim strips are drawn for their windows' travel.
#pragma once

#include <cstdint>

#include "framework/panel.h"

namespace quadrant {

constexpr int WIDTH = 500, HEIGHT = 166;
constexpr unsigned BACKGROUND = 1000, NIGHT_BACKGROUND = 1500;

// The levers' values, as the simulator takes them: 16384 full forward, 0 idle, -4096 the stop.
constexpr int32_t LEVER_FULL = 16384, LEVER_STOP = -4096;
constexpr int32_t TRIM_LIMIT = 16383;  // elevator trim runs -16383 to 16383

// Every lever's knob travels the same way: its centre stands KNOB_FULL_Y from the top at full,
// at the mouse's zero line (three quarters of the way down, where a drag reads 0) at 0, and a
// quarter of the full travel lower at the stop, so that the whole knob stays on the quadrant at
// every lever position. The mouse reads the whole height, so near the top edge the knob stops a
// little below the mouse.
constexpr double KNOB_FULL_Y = 12, KNOB_ZERO_Y = 124;
constexpr double LEVER_PIXELS_PER_UNIT = -(KNOB_ZERO_Y - KNOB_FULL_Y) / LEVER_FULL;  // -0.0068359375: up

// One lever: a slider moving its picture up by LEVER_PIXELS_PER_UNIT a unit of its token. The
// knob's centre lies at `knob` inside the picture; the picture holds the knob alone, since a
// shaft below it would hang out of the quadrant at the lower positions.
struct Lever {
    const char* name;
    char letter;        // lettered on the knob
    unsigned day, night;
    PIXPOINT at;
    int width, height;
    uint32_t token;
    int knob_x;         // in the picture
};

enum LeverKind { THROTTLE, PROPELLER, MIXTURE };
constexpr LeverKind kind_of(const Lever& l) { return l.letter == 'T' ? THROTTLE : l.letter == 'P' ? PROPELLER : MIXTURE; }

// In drawing order. The engine 2 mixture knob stands clear of the quadrant's right edge.
constexpr Lever LEVERS[] = {
    {"mixture 2",   'M', 7003, 7503, {345, 110}, 189,  89, 0xa5, 142},
    {"mixture 1",   'M', 6003, 6503, {311,  70}, 163, 115, 0x82, 125},
    {"propeller 1", 'P', 4003, 4503, { 35, 110}, 164, 110, 0x81,  19},
    {"propeller 2", 'P', 5003, 5503, { 85,  80}, 142, 138, 0xa4,  36},
    {"throttle 2",  'T', 3003, 3503, {287, 100},  62, 140, 0xa3,  35},
    {"throttle 1",  'T', 2003, 2503, {222, 100},  62, 140, 0x80,  26},
};

// The knob's centre in its picture, and on the gauge at a lever value.
constexpr PIXPOINT knob_in_picture(const Lever& l) { return {l.knob_x, int(KNOB_ZERO_Y) - l.at.y}; }
constexpr double knob_y(double value) { return KNOB_ZERO_Y + value * LEVER_PIXELS_PER_UNIT; }
constexpr int knob_x(const Lever& l) { return l.at.x + l.knob_x; }
// The knob's size: throttles wider than the others.
constexpr int knob_width(const Lever& l) { return kind_of(l) == THROTTLE ? 28 : kind_of(l) == PROPELLER ? 24 : 20; }
constexpr int KNOB_HEIGHT = 20;

// Carburettor-air levers: picture 0 down, picture 1 raised.
constexpr unsigned CARB_AIR = 8000, NIGHT_CARB_AIR = 8500;
constexpr PIXPOINT CARB_AIR_AT = {427, 15};
constexpr int CARB_AIR_WIDTH = 86, CARB_AIR_HEIGHT = 116;
constexpr int CARB_AIR_LEVER_X[] = {30, 44};  // in the picture, between the mixture levers
constexpr int CARB_AIR_KNOB_RAISED_Y = 22, CARB_AIR_KNOB_DOWN_Y = 92;

// Trim wheel: a ridged strip seen through its window, one end of the trim range to the other.
constexpr unsigned TRIM_WHEEL = 9700, NIGHT_TRIM_WHEEL = 9800;  // windows at + 3
constexpr PIXPOINT TRIM_WHEEL_AT = {11, 9};
constexpr int TRIM_WHEEL_WIDTH = 27, TRIM_WHEEL_LENGTH = 1600;
constexpr int TRIM_WHEEL_WINDOW_WIDTH = 24, TRIM_WHEEL_WINDOW_HEIGHT = 160;

// Trim indicator: a strip with one mark, seen through a slot; at trim 16383 the mark stands at the
// slot's foot (nose up), at -16383 at its head.
constexpr unsigned TRIM_INDICATOR = 9000, NIGHT_TRIM_INDICATOR = 9500;
constexpr PIXPOINT TRIM_INDICATOR_AT = {75, 45};
constexpr int TRIM_INDICATOR_WIDTH = 8, TRIM_INDICATOR_LENGTH = 242;
constexpr int TRIM_INDICATOR_WINDOW_WIDTH = 9, TRIM_INDICATOR_WINDOW_HEIGHT = 122;
constexpr int TRIM_MARK_ROW = TRIM_INDICATOR_LENGTH / 2;  // in the strip

// The mixture placard's two click boxes, at its right edge.
constexpr int PLACARD_BOX_X = 400, PLACARD_BOX_SIZE = 25;
constexpr int PLACARD_UPPER_Y = 65, PLACARD_LOWER_Y = 120;

}  // namespace quadrant
