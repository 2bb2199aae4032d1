// Picture numbers, sizes and places of the autopilot control unit, shared by the gauge and its art
// set, so that the printed scales, windows and moving parts agree by construction.
#pragma once

#include "framework/panel.h"

namespace control_unit {

// Day pictures; each night twin has its own number (the night background doubles as the night
// copy of the background overlay). Window and mask pictures follow their strip or texture at + 3.
enum : unsigned {
    BACKGROUND = 4096,          // 787 x 429; also the background overlay
    SENSITIVITY_SCALE = 16384,  // 237 x 86, hanging below its pivot
    PITCH_BAR = 5376,           // 19 x 3
    PITCH_INDEX = 6144,         // 10 x 15
    BANK_INDEX = 5888,          // 15 x 10, standing above its pivot
    HORIZON_DISC = 5632,        // 161 x 161
    HORIZON_BAR = 12288,        // 256 x 256 texture; its mask 230 x 210 at + 3
    SUCTION_NEEDLE = 5120,      // 10 x 42, pointing up
    ENGAGE_KNOB_OFF = 4864,     // 50 x 49, pointer towards OFF; towards ON at + 3
    SET_CARD = 4608,            // 734 x 39; its window 160 x 39 at + 3
    GYRO_CARD = 4352,           // 734 x 39; its window 160 x 39 at + 3
    LUBBER_LINE = 12544,        // 4 x 73

    NIGHT_BACKGROUND = 7096,
    NIGHT_SENSITIVITY_SCALE = 17384,
    NIGHT_PITCH_BAR = 8376,
    NIGHT_PITCH_INDEX = 9144,
    NIGHT_BANK_INDEX = 8888,
    NIGHT_HORIZON_DISC = 8632,
    NIGHT_HORIZON_BAR = 13288,
    NIGHT_SUCTION_NEEDLE = 8120,
    NIGHT_ENGAGE_KNOB_OFF = 7864,
    NIGHT_SET_CARD = 7608,
    NIGHT_GYRO_CARD = 7352,
    NIGHT_LUBBER_LINE = 13544,
};
constexpr unsigned WINDOW_OR_MASK = 3, SECOND_PICTURE = 3;

constexpr int WIDTH = 787, HEIGHT = 429;

// Heading cards: the card reading 0..360 spans CARD_WIDTH - CARD_WINDOW_WIDTH pixels; figures
// fall from left to right. The lubber line stands over window column LUBBER_COLUMN.
constexpr int CARD_WIDTH = 734, CARD_HEIGHT = 39, CARD_WINDOW_WIDTH = 160;
constexpr PIXPOINT SET_CARD_WINDOW = {80, 137}, GYRO_CARD_WINDOW = {80, 177};
constexpr PIXPOINT LUBBER_LINE_AT = {158, 141};
constexpr int LUBBER_WIDTH = 4, LUBBER_HEIGHT = 73;
constexpr double CARD_PIXELS_PER_DEGREE = double(CARD_WIDTH - CARD_WINDOW_WIDTH) / 360.0;
constexpr double LUBBER_COLUMN = LUBBER_LINE_AT.x + LUBBER_WIDTH / 2.0 - SET_CARD_WINDOW.x;
// The card column that shows `heading` under the lubber line when the card reads 0.
constexpr double card_column(double heading) { return LUBBER_COLUMN + (360.0 - heading) * CARD_PIXELS_PER_DEGREE; }

// The directional gyro's bezel and its caging knob.
constexpr PIXPOINT GYRO_BEZEL_AT = {39, 96};
constexpr int GYRO_BEZEL_WIDTH = 246, GYRO_BEZEL_HEIGHT = 154;
constexpr PIXPOINT CAGING_KNOB_AT = {127, 355};

// The artificial horizon: window, disc, bar and indices around one centre.
constexpr PIXPOINT HORIZON_CENTRE = {491, 211};
constexpr int HORIZON_WINDOW_RADIUS = 124;
constexpr int DISC_SIZE = 161;
constexpr PIXPOINT DISC_PIVOT = {80, 80};
constexpr int BAR_TEXTURE_SIZE = 256;
constexpr PIXPOINT BAR_MASK_AT = {387, 106};
constexpr int BAR_MASK_WIDTH = 230, BAR_MASK_HEIGHT = 210;
constexpr PIXPOINT BAR_TURN_POINT = {492, 211};
constexpr double BAR_SHOWN_RADIUS = 78;  // the bar shows over the disc only
constexpr PIXPOINT BANK_INDEX_PIVOT = {7, 102};
constexpr int BANK_INDEX_WIDTH = 15, BANK_INDEX_HEIGHT = 10;
constexpr PIXPOINT PITCH_BAR_AT = {588, 204};
constexpr int PITCH_BAR_WIDTH = 19, PITCH_BAR_HEIGHT = 3;
constexpr PIXPOINT PITCH_INDEX_AT = {607, 198};
constexpr int PITCH_INDEX_WIDTH = 10, PITCH_INDEX_HEIGHT = 15;
// Bank scale marks on the window's upper edge, degrees either side of the top.
constexpr double BANK_MARKS[] = {0, 10, 20, 30, 45, 60};
constexpr double BANK_SCALE_INNER = 104, BANK_SCALE_OUTER = 116;

// Suction gauge: 0 and 8 in. Hg at -55 and +55 degrees from straight up, 4 at the top.
constexpr PIXPOINT SUCTION_PIVOT = {705, 155};
constexpr PIXPOINT SUCTION_NEEDLE_PIVOT = {5, 57};  // below the picture: the needle starts 15 px out
constexpr int SUCTION_NEEDLE_WIDTH = 10, SUCTION_NEEDLE_LENGTH = 42;
constexpr double SUCTION_DEGREES_PER_INCH = 13.75;

// Engage knob and instruction plate.
constexpr PIXPOINT ENGAGE_KNOB_AT = {594, 343};
constexpr int ENGAGE_KNOB_WIDTH = 50, ENGAGE_KNOB_HEIGHT = 49;
constexpr PIXPOINT INSTRUCTION_PLATE_AT = {624, 204};
constexpr int INSTRUCTION_PLATE_WIDTH = 122, INSTRUCTION_PLATE_HEIGHT = 119;

// The three set-point knobs, by the top left of their boxes (76 x 76).
constexpr PIXPOINT RUD_KNOB_AT = {241, 13}, AIL_KNOB_AT = {338, 13}, ELE_KNOB_AT = {580, 13};
constexpr int SET_KNOB_SIZE = 76;

// Sensitivity scales: each turns about a pivot above its window at the bottom edge. Figure k
// (0 to 6) stands where field value 8k - 24 brings it under the window's pointer mark, straight
// below the pivot; the field turns the scale by SCALE_DEGREES_PER_STEP a step.
constexpr int SCALE_WIDTH = 237, SCALE_HEIGHT = 86;
constexpr PIXPOINT SCALE_PIVOT = {119, -32};  // above the picture
constexpr PIXPOINT RUDDER_SCALE_AT = {202, 321}, AILERON_SCALE_AT = {438, 321}, ELEVATOR_SCALE_AT = {667, 321};
constexpr double SCALE_DEGREES_PER_STEP = 1.4;
constexpr double SCALE_FIGURE_RADIUS = 104.5;  // from the pivot, so that figures fill the window
// The scale's dark ring, from the pivot: wide enough for the part of the window it always fills.
constexpr double SCALE_RING_INNER = 92, SCALE_RING_OUTER = 121;
constexpr int SENSITIVITY_WINDOW_TOP = 423;
struct Span {
    int first, last;
};
constexpr Span RUDDER_WINDOW = {129, 272}, AILERON_WINDOW = {366, 509}, ELEVATOR_WINDOW = {592, 734};

}  // namespace control_unit
