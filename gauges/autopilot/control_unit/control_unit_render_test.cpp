// The control unit drawn by the real renderer, by day and under the panel lights: the heading
// cards, the horizon and pitch bars, the bank and pitch indices, the suction needle, the engage
// knob and the three sensitivity scales are read back from the pixels where their art puts them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "control_unit_art.h"
#include "gauges/autopilot/control_unit/settings_record.h"
#include "host.h"
#include "host/render/testing/pixel_probe.h"
#include "platform/platform.h"
#include "renderer.h"

namespace {

using namespace control_unit;
using host::render::CabinLight;
using host::render::Renderer;
using host::render::testing::Rgb;

// Markings, needles and indices are light by day (white, amber) and lit at night (pale yellow,
// amber); every ground they lie on is dark.
bool lit(Rgb c) { return c.r > 180 && c.g > 120; }

constexpr double DEGREE = M_PI / 180;

struct Reading {
    const char* what;
    int x, y;
    bool marked;
};

class UnitPicture {
public:
    explicit UnitPicture(bool night) : host_(GAUGE_MODULE_DIR), canvas_(WIDTH, HEIGHT) {
        platform_begin_session();
        host::Gauge& g = host_.load("Korvan-ASTRANE-VUVEDAD-2K-v1s");
        PLATFORM_SHARED_REGION region = platform_shared_create(SETTINGS_RECORD_NAME, sizeof(SettingsRecord));
        record_ = static_cast<SettingsRecord*>(platform_shared_map(region, sizeof(SettingsRecord)));
        *record_ = {.rudder_sensitivity = -24, .aileron_sensitivity = 0, .elevator_sensitivity = 24,
                    .pitch_setting = 40, .bank_setting = 80};
        auto& tokens = host_.tokens();
        tokens.set(0x0a, night ? 1.0 : 0.0);
        tokens.set(0x54, 90);    // gyro heading
        tokens.set(0x6b, 100);   // heading setting
        tokens.set(0x4e, 10);    // pitch
        tokens.set(0x161, 6);    // suction
        tokens.set(0x67, 1);     // engaged
        host_.frame();
        canvas_.set_cabin_light(night ? CabinLight::night : CabinLight::day);
        canvas_.place(g, 0, 0, 1);
        canvas_.redraw();
    }
    ~UnitPicture() { platform_shared_unmap(record_); }

    bool marked(int x, int y) const { return lit(host::render::testing::rgb(canvas_.pixel(x, y))); }
    // Whether a light mark lies within a pixel of (x, y), on the rows around y.
    bool marked_near(double x, int y) const {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (marked(int(std::lround(x)) + dx, y + dy)) return true;
        return false;
    }

private:
    host::Host host_;
    Renderer canvas_;
    SettingsRecord* record_ = nullptr;
};

// The screen column of a card's mark for `heading` when the card reads `reading` (whole pixels,
// as the host moves the card).
int card_mark_x(double reading, double heading) {
    double dx = std::round(-reading * CARD_PIXELS_PER_DEGREE);
    return SET_CARD_WINDOW.x + int(dx) + int(std::floor(card_column(heading)));
}

// Where a sensitivity scale's mark between figures k and k + 1 crosses the window's row `y`
// when the field is `field`: the scale turns clockwise by 1.4 degrees a step.
double scale_mark_x(PIXPOINT pivot, int k, int field, int y) {
    double angle = (90 - SCALE_DEGREES_PER_STEP * (8 * (k + 0.5) - 24) + SCALE_DEGREES_PER_STEP * field) * DEGREE;
    return pivot.x + (y - pivot.y) / std::tan(angle);
}

TEST(ControlUnitRender, ReadsByDayAndByNight) {
    for (bool night : {false, true}) {
        SCOPED_TRACE(night ? "night" : "day");
        UnitPicture unit(night);
        const double bar_y = HORIZON_CENTRE.y + 65 * 0.24163903278646434;  // near projection of 10 degrees
        const double pitch_bar_y = PITCH_BAR_AT.y + 1 + std::round(180 * 0.13551720727068756);
        const double index_y = PITCH_INDEX_AT.y + 7 + std::round(-180 * 0.2696291396469952);
        const double bank_index = (270 + 39) * DEGREE, suction = (270 + 2 * SUCTION_DEGREES_PER_INCH) * DEGREE;
        const int slit = SENSITIVITY_WINDOW_TOP + 2;
        const Reading readings[] = {
            // Gyro card at heading 90: the 60 mark's long tick on its upper edge, none beside it.
            {"gyro card 60 mark", card_mark_x(270, 60), GYRO_CARD_WINDOW.y + 6, true},
            {"gyro card beside 60", card_mark_x(270, 60) + 4, GYRO_CARD_WINDOW.y + 6, false},
            // Set card at 100: the 120 mark on its lower edge.
            {"set card 120 mark", card_mark_x(260, 120), SET_CARD_WINDOW.y + CARD_HEIGHT - 4, true},
            {"set card beside 120", card_mark_x(260, 120) + 4, SET_CARD_WINDOW.y + CARD_HEIGHT - 4, false},
            {"horizon bar at pitch 10", 470, int(bar_y), true},
            {"no horizon bar level", 470, HORIZON_CENTRE.y - 6, false},
            {"pitch bar at pitch 10", PITCH_BAR_AT.x + 9, int(pitch_bar_y), true},
            {"no pitch bar at rest", PITCH_BAR_AT.x + 9, PITCH_BAR_AT.y + 1, false},
            {"pitch index at setting 40", PITCH_INDEX_AT.x + 6, int(index_y), true},
            {"no pitch index at rest", PITCH_INDEX_AT.x + 6, PITCH_INDEX_AT.y + 7, false},
            {"bank index at setting 80", int(HORIZON_CENTRE.x + 96 * std::cos(bank_index)),
             int(HORIZON_CENTRE.y + 96 * std::sin(bank_index)), true},
            {"no bank index at the top", HORIZON_CENTRE.x, HORIZON_CENTRE.y - 96, false},
            {"suction needle at 6", int(SUCTION_PIVOT.x + 40 * std::cos(suction)), int(SUCTION_PIVOT.y + 40 * std::sin(suction)), true},
            {"no suction needle at 4", SUCTION_PIVOT.x, SUCTION_PIVOT.y - 40, false},
            {"engage knob towards ON", ENGAGE_KNOB_AT.x + 25 - 10, ENGAGE_KNOB_AT.y + 24 - 10, true},
            {"engage knob not towards OFF", ENGAGE_KNOB_AT.x + 25 + 10, ENGAGE_KNOB_AT.y + 24 - 10, false},
        };
        for (const Reading& r : readings) EXPECT_EQ(unit.marked(r.x, r.y), r.marked) << r.what;

        // Through each window: at -24 the figure 0 stands under the pointer with its mark to the
        // right only; at 0 the 3 with marks both sides; at 24 the 6 with its mark to the left only.
        struct Scale {
            const char* what;
            PIXPOINT pivot;
            int field, left_mark, right_mark;  // -1: no mark on that side
        } scales[] = {{"rudder at -24", RUDDER_SCALE_AT, -24, -1, 0},
                      {"aileron at 0", AILERON_SCALE_AT, 0, 2, 3},
                      {"elevator at 24", ELEVATOR_SCALE_AT, 24, 5, -1}};
        for (const Scale& s : scales) {
            SCOPED_TRACE(s.what);
            const double left = s.left_mark >= 0 ? scale_mark_x(s.pivot, s.left_mark, s.field, slit) : s.pivot.x - 10.2;
            const double right = s.right_mark >= 0 ? scale_mark_x(s.pivot, s.right_mark, s.field, slit) : s.pivot.x + 10.2;
            EXPECT_EQ(unit.marked_near(left, slit), s.left_mark >= 0);
            EXPECT_EQ(unit.marked_near(right, slit), s.right_mark >= 0);
            EXPECT_TRUE(unit.marked_near(s.pivot.x, slit));  // the figure under the pointer
        }
    }
}

// No setting of a sensitivity scale leaves a see-through gap in its window: every window pixel
// reads the same over two different colours behind the gauge, at both stops and in the middle,
// by day and at night.
TEST(ControlUnitRender, SensitivityWindowsHaveNoGapsAtAnySetting) {
    struct Window {
        const char* name;
        Span span;
    } windows[] = {{"rudder", RUDDER_WINDOW}, {"aileron", AILERON_WINDOW}, {"elevator", ELEVATOR_WINDOW}};
    for (int32_t field : {-24, 0, 24}) {
        for (bool night : {false, true}) {
            SCOPED_TRACE("field " + std::to_string(field) + (night ? " at night" : " by day"));
            platform_begin_session();
            host::Host h(GAUGE_MODULE_DIR);
            host::Gauge& g = h.load("Korvan-ASTRANE-VUVEDAD-2K-v1s");
            PLATFORM_SHARED_REGION region = platform_shared_create(SETTINGS_RECORD_NAME, sizeof(SettingsRecord));
            auto* record = static_cast<SettingsRecord*>(platform_shared_map(region, sizeof(SettingsRecord)));
            ASSERT_NE(record, nullptr);
            record->rudder_sensitivity = record->aileron_sensitivity = record->elevator_sensitivity = field;
            h.tokens().set(0x0a, night ? 1.0 : 0.0);
            h.frame();
            Renderer over_green(WIDTH, HEIGHT), over_magenta(WIDTH, HEIGHT);
            for (auto [canvas, colour] : {std::pair{&over_green, 0x00FF00u}, std::pair{&over_magenta, 0xFF00FFu}}) {
                canvas->set_cabin_light(night ? CabinLight::night : CabinLight::day);
                canvas->set_background(colour);
                canvas->place(g, 0, 0, 1);
                canvas->redraw();
            }
            for (const Window& w : windows) {
                int gaps = 0;
                for (int y = SENSITIVITY_WINDOW_TOP; y < HEIGHT; ++y)
                    for (int x = w.span.first; x <= w.span.last; ++x) gaps += over_green.pixel(x, y) != over_magenta.pixel(x, y);
                EXPECT_EQ(gaps, 0) << w.name << " window";
            }
            platform_shared_unmap(record);
        }
    }
}

// The unit's horizon (its disc and its bar) and the attitude indicator tilt the same way for the
// same bank: the left end of each horizon higher with the left wing down (the bank token
// positive), the right end higher with the right wing down.
namespace tilt {

bool sky(Rgb c) { return c.b > c.r + 15; }
bool ground(Rgb c) { return c.r > c.b + 15; }

// Where sky gives way to ground in column x, going down from `top` (a horizon line or a marking
// may lie between the two): half-way between the last sky row and the first ground row below it.
int sky_to_ground(const Renderer& r, int x, int top, int bottom) {
    int last_sky = -1;
    for (int y = top; y < bottom; ++y) {
        Rgb c = host::render::testing::rgb(r.pixel(x, y));
        if (sky(c)) last_sky = y;
        else if (ground(c) && last_sky >= 0) return (last_sky + y) / 2;
    }
    return -1;
}
// The middle row of the light line in column x.
int light_line(const Renderer& r, int x, int top, int bottom) {
    for (int y = top; y < bottom; ++y)
        if (lit(host::render::testing::rgb(r.pixel(x, y)))) return y + 1;
    return -1;
}

}  // namespace tilt

TEST(ControlUnitRender, HorizonsTiltLikeTheAttitudeIndicator) {
    platform_begin_session();
    for (double bank : {20.0, -20.0}) {
        SCOPED_TRACE("bank " + std::to_string(bank));
        host::Host h(GAUGE_MODULE_DIR);
        host::Gauge& unit = h.load("Korvan-ASTRANE-VUVEDAD-2K-v1s");
        host::Gauge& attitude = h.load("Korvan-Tessal-Attitude-2k-v1sfo");
        h.tokens().set(0x50, bank);
        h.tokens().set(0x4e, 0);
        h.frame();
        Renderer unit_picture(WIDTH, HEIGHT), attitude_picture(302, 302);
        unit_picture.place(unit, 0, 0, 1);
        attitude_picture.place(attitude, 0, 0, 1);
        unit_picture.redraw();
        attitude_picture.redraw();

        // Which end of each horizon stands higher: +1 the left, -1 the right.
        auto higher_end = [](int left_row, int right_row) {
            EXPECT_GE(left_row, 0);
            EXPECT_GE(right_row, 0);
            return left_row < right_row ? +1 : -1;
        };
        const int ax = 147, ay = 152;  // the attitude indicator's horizon centre
        const int attitude_end = higher_end(tilt::sky_to_ground(attitude_picture, ax - 40, ay - 60, ay + 60),
                                            tilt::sky_to_ground(attitude_picture, ax + 40, ay - 60, ay + 60));
        const int ux = HORIZON_CENTRE.x, uy = HORIZON_CENTRE.y;
        const int disc_end = higher_end(tilt::sky_to_ground(unit_picture, ux - 62, uy - 60, uy + 60),
                                        tilt::sky_to_ground(unit_picture, ux + 62, uy - 60, uy + 60));
        const int bar_end = higher_end(tilt::light_line(unit_picture, ux - 60, uy - 40, uy + 40),
                                       tilt::light_line(unit_picture, ux + 60, uy - 40, uy + 40));
        const int expected = bank > 0 ? +1 : -1;
        EXPECT_EQ(attitude_end, expected) << "attitude indicator";
        EXPECT_EQ(disc_end, expected) << "the unit's disc";
        EXPECT_EQ(bar_end, expected) << "the unit's bar";
    }
}

}  // namespace
