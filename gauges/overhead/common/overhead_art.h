// Picture numbers and sizes of the two overhead panels, shared by the gauges and their art sets,
// so that pictures and element tables agree by construction. An icon's picture k is its number
// + 3k; a moving image's window is its strip's number + 3.
#pragma once

namespace overhead {

enum : unsigned {
    ROOT = 1000,               // 1023 x 85, pure black: the panel's artwork lies under the gauge
    PUSH_BUTTON = 1200,        // red push-button: out, pressed
    LEFT_MAGNETO = 1600,       // L lever at OFF, L, R, BOTH
    RIGHT_MAGNETO = 1800,      // R lever at OFF, L, R, BOTH
    MASTER_BAR = 2000,         // bar up, bar down
    AUTO_LAMP = 2210,          // annunciator lamps: white letters, dark, amber (APP, LOC) or dark
    ALT_LAMP = 2410,
    NAV_LAMP = 2610,
    APP_LAMP = 2810,
    LOC_LAMP = 3010,
    HDG_LAMP = 3210,
    ANNUNCIATOR_TEST = 3410,   // nothing, all six lamps lit
    COMPASS_HOLDER = 3600,     // pure black
    DAY_COMPASS = 3800,        // strip; its window at DAY_COMPASS + 3
    NIGHT_COMPASS = 4000,      // lit strip; its window at NIGHT_COMPASS + 3
    IDENT_LAMP = 4200,         // green dot lit, dark
    REPLY_LAMP = 4300,         // dark, amber dot lit
    TOGGLE = 4400,             // lever down (off), up (on)
    LANDING_TOGGLE = 4600,     // landing-light switch off, on
    THREE_WAY = 4800,          // centre, up, down
    FUEL_PUMP = 5000,          // red-tipped lever down (off), up (on)
    BLOWER = 5200,             // lever down (LO), up (HI)
    GENERATOR = 5400,          // as TOGGLE
    BATTERY = 5700,            // lever centre (off), up (on)
    LIT_LABELS = 5803,         // 1024 x 768: the strip's lettering, then the main panel's
    RADIO_MASTER = 6200,       // lever up (on), down (off)
};

struct Size {
    int w, h;
};

constexpr Size ROOT_SIZE{1023, 85};
constexpr Size LIT_LABELS_SIZE{1024, 768};
constexpr int STRIP_ROWS = 85;  // the overhead strip's lettering lies in the label picture's top rows

constexpr Size PUSH_BUTTON_SIZE{53, 59};
constexpr Size LEFT_MAGNETO_SIZE{63, 65};
constexpr Size RIGHT_MAGNETO_SIZE{67, 65};
constexpr Size MASTER_BAR_SIZE{14, 48};
constexpr Size LAMP_SIZE{21, 21};
constexpr Size ALT_LAMP_LIT_SIZE{21, 22};     // ALT's first picture is one row taller
constexpr Size AUTO_LAMP_WIDE_SIZE{27, 21};   // AUTO's lit and third pictures are wider
constexpr Size ANNUNCIATOR_TEST_SIZE{152, 21};
constexpr Size COMPASS_HOLDER_SIZE{66, 69};
constexpr Size COMPASS_STRIP_SIZE{365, 17};
constexpr Size COMPASS_WINDOW_SIZE{42, 17};
constexpr Size DOT_LAMP_SIZE{3, 3};
constexpr Size TOGGLE_SIZE{15, 22};
constexpr Size LANDING_TOGGLE_SIZE{16, 22};
constexpr Size THREE_WAY_SIZE{15, 26};
constexpr Size FUEL_PUMP_SIZE{16, 26};
constexpr Size BLOWER_SIZE{16, 35};
constexpr Size BATTERY_SIZE{15, 27};

// The magneto levers swing over the top of their pivot, towards BOTH when stepped forward. Screen
// angles (degrees clockwise from the right) of the L lever at OFF, L, R, BOTH, in its picture; the
// R lever is its mirror image (pivot at the picture's width less MAGNETO_PIVOT_X).
constexpr double MAGNETO_ANGLES[4] = {-15, -65, -115, -165};
constexpr double MAGNETO_PIVOT_X = 36, MAGNETO_PIVOT_Y = 44;
constexpr double MAGNETO_REACH = 22;        // pivot to knob
constexpr double MAGNETO_LABEL_REACH = 35;  // pivot to the lettered position names
constexpr const char* MAGNETO_POSITION_NAMES[4] = {"OFF", "L", "R", "BOTH"};

// The compass strip reads N, 33, 30, W ... 3, N from left to right, a mark every 30 degrees, and
// travels its width less the window's over the readings 0..360.
constexpr double COMPASS_MIN = 0.0, COMPASS_MAX = 360.0;
constexpr int COMPASS_LUBBER_COLUMN = COMPASS_WINDOW_SIZE.w / 2;

}  // namespace overhead
