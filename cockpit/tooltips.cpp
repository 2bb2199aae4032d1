/*
 * Turns what lies under the mouse into one line of text, with values read from the token store at
 * the moment of the call. Small formatters turn raw token numbers into figures as the instruments
 * show them, and two constant tables pair a key with a function that builds the text. kHelpTips is
 * keyed by help id alone, kTips by gauge name plus a part of that gauge. A lookup by place makes
 * several passes, from a clickable area through help id and pixel box to the whole gauge, and the
 * first pass that finds a row decides. Nothing is cached or changed between calls.
 */
#include "tooltips.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "gauges/engine/dials/engine_dials_art.h"

namespace cockpit {

namespace {

using host::TokenStore;
using engine_dials::DialRow;

// [SECTION] Values as the instruments show them

std::string format(const char* pattern, double a, double b = 0) {
    // Longer output is cut at 95 characters plus the terminator, so patterns must stay short. Both
    // arguments are passed even when the pattern uses one, since printf ignores surplus arguments.
    // They arrive as double, so a pattern may hold %f forms but not %d.
    char text[96];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// A whole number with thousands separated: 2050 -> "2,050", -1200 -> "-1,200".
std::string whole(double v) {
    // NaN and infinity have no whole number to round to, so they leave here as "--". The clamp
    // below keeps finite values inside the range of long long before rounding.
    if (!std::isfinite(v)) return "--";
    long long n = std::llround(std::clamp(v, -1e15, 1e15));
    // The digits are taken without the sign, so that the grouping below counts digits only and
    // "-120" cannot become "-,120".
    std::string digits = std::to_string(n < 0 ? -n : n), text;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the number of digits still to come is a multiple of three. For
        // 2050 that is at i = 1, with three left, giving "2,050". The test on i stops a leading
        // comma when the length itself is a multiple of three, as in 123456.
        if (i && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    // The sign comes from the rounded number, so -0.4 shows "0" and not "-0".
    return (n < 0 ? "-" : "") + text;
}

// Degrees 0 to 359 as a heading reads: "274°", "005°".
std::string heading(double degrees) {
    if (!std::isfinite(degrees)) return "--\u00b0";
    // fmod keeps the sign of its input, hence the added turn and the second fmod: -5 becomes 355
    // and 725 becomes 5. The last % 360 works after rounding, where 359.7 has become 360 and must
    // read 000.
    long d = std::lround(std::fmod(std::fmod(degrees, 360) + 360, 360)) % 360;
    // The padding gives a finite heading exactly three digits before the degree sign. The DME text
    // relies on this when it takes the first three characters.
    return format("%03.0f\u00b0", double(d));
}

// The fraction is 1 at full scale, so 0.5 gives "50 %". There is no limit here: callers that must
// not show a negative share clamp it first, and a value above 1 reads over 100 %.
std::string percent(double fraction) { return whole(100 * fraction) + " %"; }

// A nonzero value of either sign counts as on, not just 1.
std::string on_off(double value) { return value != 0 ? "on" : "off"; }

// A BCD number as its decimal digits: 0x345 -> 345.
long bcd(double value) {
    // Converting a double outside the range of uint32_t is undefined, so the range is tested
    // before the cast. NaN fails the comparison too and becomes 0, as negative and oversized
    // values do.
    uint32_t v = value >= 0 && value <= 4294967295.0 ? uint32_t(value) : 0;
    long n = 0, scale = 1;
    // Digits are taken from the lowest four bits upwards while the scale grows tenfold: 0x345 adds
    // 5, then 40, then 300. The loop ends when no bits are left, so leading zeros cost nothing and
    // 0 gives 0. A group above 9 is not rejected but counted at its binary value.
    for (; v; v >>= 4, scale *= 10) n += long(v & 0xF) * scale;
    return n;
}

// A VHF frequency token (four BCD digits after a leading 1): 0x1130 -> "111.30".
std::string vhf(double token) { return format("%.2f", 100 + bcd(token) / 100.0); }

// What an engine dial shows for a token: the token's raw value times the dials' common factor
// is the pointer's reading, and the dial's rows give the figure printed on the face there.
double dial(std::span<const DialRow> rows, double raw) { return engine_dials::printed_at(rows, raw * 0.146484375); }

// Both engines on one dial: "left 2,050 rpm, right 2,050 rpm".
std::string engines(const char* name, double left, double right, const char* unit) {
    // Each side goes through whole on its own, so one side without a finite value reads "--" while
    // the other keeps its figure.
    return std::string(name) + ": left " + whole(left) + " " + unit + ", right " + whole(right) + " " + unit;
}

// Pitch and bank in whole degrees, with the way they lean: "pitch 3° up, bank 15° left".
std::string attitude(const TokenStore& t) {
    // The sign of the angle selects the word and is then dropped from the number. The order of the
    // words at the call therefore sets the sign convention: positive pitch is up, positive bank is
    // left.
    auto lean = [](const char* name, double degrees, const char* positive, const char* negative, const char* level) {
        if (!std::isfinite(degrees)) return std::string(name) + " --";
        // An angle that rounds to zero would read "0° up", so the level wording replaces the whole
        // phrase, name included. A pitch of -0.4 gives "pitch level", one of -2.7 gives "pitch 3°
        // down".
        if (std::lround(degrees) == 0) return std::string(level);
        return std::string(name) + format(" %.0f\u00b0 ", std::fabs(degrees)) + (degrees > 0 ? positive : negative);
    };
    return lean("pitch", t.number(0x4e), "up", "down", "pitch level") + ", " + lean("bank", t.number(0x50), "left", "right", "wings level");
}

std::string gear(double position) {
    // Only the exact end values count as settled. A position of 16000, close to the lower end,
    // still reads "in transit". Whole numbers of this size are exact in a double, so comparing
    // with == is sound.
    if (position == 16383) return "down and locked";
    return position == 0 ? "up" : "in transit";
}

// Magneto position codes: 0 OFF, 1 R, 2 L, 3 BOTH.
std::string magnetos(double code) {
    const char* names[] = {"OFF", "R", "L", "BOTH"};
    // The tests guard the array index: NaN fails the first comparison, and the floor test turns
    // away fractions such as 1.5 that the cast would quietly cut to 1. The upper bound must follow
    // the length of the list.
    return code >= 0 && code <= 3 && code == std::floor(code) ? names[int(code)] : "--";
}

std::string fuel_selector(double code) {
    const char* names[] = {"OFF", "ALL", "LEFT MAIN", "RIGHT MAIN", "LEFT AUX", "RIGHT AUX"};
    // Same guard as in magnetos, here for six names, so the highest valid code is 5. A name added
    // to the list stays unreachable until the bound is raised.
    return code >= 0 && code <= 5 && code == std::floor(code) ? names[int(code)] : "--";
}

// Quadrant levers: -4096..16384 lever units, 16384 full travel.
std::string lever(const char* name, double left, double right) {
    // Travel below zero is shown as 0 %, not as a negative share: -4096 gives "0 %", 8192 gives
    // "50 %". The single-lever rows of the quadrant repeat this formula, so a change of scale has
    // to be made there as well.
    return std::string(name) + ": left " + percent(std::max(0.0, left) / 16384) + ", right " +
           percent(std::max(0.0, right) / 16384);
}

// Elevator trim: -16383..16383, positive nose up.
std::string trim(double v) {
    // Neutral means that the share would round to 0 %, which is so up to about 81 units either
    // way: 80 is neutral, 82 reads "1 % nose up". The finite test comes first because lround has
    // no defined result for NaN or infinity.
    if (std::isfinite(v) && std::lround(100 * v / 16383) == 0) return "Elevator trim: neutral";
    return "Elevator trim: " + percent(std::fabs(v) / 16383) + (v > 0 ? " nose up" : " nose down");
}

// Vertical speed: the dial's 625, 1250 and 4800 raw stand at 500, 1,000 and 4,000 ft/min.
double feet_per_minute(double raw) {
    // The scale is the same for climb and descent, so the curve is worked out on the magnitude and
    // the sign is put back at the end.
    const double r = std::fabs(raw);
    // Three straight pieces that meet at their ends, so the reading does not jump: 1250 gives 1000
    // from either of the first two, 4800 gives 4000 from either of the last two. In the middle
    // piece 3025 gives 1000 + 1775 * 3000 / 3550 = 2500. Past 4800 the last slope simply
    // continues, so 6000 gives 5000. Moving one joint means adjusting both pieces that touch it.
    double fpm = r <= 1250 ? r * 0.8 : r <= 4800 ? 1000 + (r - 1250) * 3000 / 3550 : 4000 + (r - 4800) / 1.2;
    return raw < 0 ? -fpm : fpm;
}

// Half of the full count, 4194304, reads "50 %".
std::string fuel_tank(double raw) { return percent(raw / 8388608.0); }  // 8388608 = full

std::string altitude_setting(const TokenStore& t) {
    // Token 0x14f chooses the unit, and the two units come from separate tokens, with no
    // conversion between them. Millibars are shown whole, inches of mercury to two decimals.
    return t.number(0x14f) != 0 ? format("%.0f mb", t.number(0x4b)) : format("%.2f inHg", t.number(0x4c));
}

// [SECTION] The texts behind the gauges' help ids

using Text = std::string (*)(const TokenStore&);

// A row's text is a plain function pointer, so its lambda may not capture anything. What it shows
// has to come from the token store handed in at the call. Ids must be unique, since the search
// stops at the first match.
struct HelpTip {
    uint32_t help_id;
    Text text;
};

// clang-format off
const HelpTip kHelpTips[] = {
    {0xa000, [](const TokenStore& t) { return "ADF: " + std::to_string(bcd(t.number(0x10))) + " kHz, bearing " + heading(t.number(0x27)) + ", card " + heading(t.number(0x16)); }},
    {0xa004, [](const TokenStore& t) { return "Autopilot horizon: " + attitude(t); }},
    {0xa005, [](const TokenStore& t) { return "Directional gyro: " + heading(t.number(0x54)); }},
    {0xa02d, [](const TokenStore&)   { return std::string("Autopilot caging knob"); }},
    {0xa036, [](const TokenStore& t) { return format("Suction: %.1f inHg", t.number(0x161)); }},
    {0xa037, [](const TokenStore& t) { return "Autopilot rudder knob: heading " + heading(t.number(0x6b)); }},
    {0xa121, [](const TokenStore& t) { return "Autopilot: " + on_off(t.number(0x67)); }},
    {0xa125, [](const TokenStore& t) { return "Landing gear: " + gear(t.number(0x14c)); }},
    {0xa204, [](const TokenStore& t) { return "Fuel quantity: left main " + fuel_tank(t.number(0x123)) + ", left aux " + fuel_tank(t.number(0x125)) +
                                              ", right main " + fuel_tank(t.number(0x129)) + ", right aux " + fuel_tank(t.number(0x12b)); }},
    {0xa40a, [](const TokenStore& t) { return "Attitude indicator: " + attitude(t); }},
    {0xa70c, [](const TokenStore& t) { return "Autopilot control unit: autopilot " + on_off(t.number(0x67)); }},
};
// clang-format on

// [SECTION] Instruments and controls, by gauge

// Where on a gauge a row applies: its child areas first..last (indices in the gauge's mouse-area
// list, as the trace names them), a box in gauge pixels, or the whole gauge.
struct Where {
    // A first of -1 marks a row without an area range. Both ends of a range are included.
    int first = -1, last = -1;
    // A width of 0 marks a row without a box. With first at -1 as well, the row stands for the
    // whole gauge, which is what the defaults describe.
    int x = 0, y = 0, width = 0, height = 0;
};
constexpr Where areas(int first, int last) { return {first, last}; }
constexpr Where area(int index) { return {index, index}; }
// The values are positional, so the two leading -1 are needed to reach x; without them the box's
// corner would be read as an area range.
constexpr Where box(int x, int y, int width, int height) { return {-1, -1, x, y, width, height}; }
// The lookup treats such a row as the last resort for its gauge, wherever it stands in the table.
constexpr Where whole_gauge() { return {}; }

// Rows are searched from the top and the first match within a pass wins. Where two area ranges or
// two boxes of one gauge overlap, the narrower one must therefore stand first. The gauge name is
// compared by content and in full, letter case and version suffix included.
struct Tip {
    const char* gauge;
    Where where;
    Text text;
};

// A text without a value.
#define NAME(text) [](const TokenStore&) { return std::string(text); }

// These names are shared by many rows and must equal the name in TooltipPlace character for
// character. A misspelt one still compiles, but its rows are then not found, and the tooltip falls
// back to a help id or the bare gauge name.
constexpr const char* CAPTAINS_OVERHEAD = "Korvan-Tessal-Captains-Overhead-2k-v1s";
constexpr const char* FO_OVERHEAD = "Korvan-Tessal-FO-Overhead-2k-v1s";
constexpr const char* ENGINE_SET = "Korvan-Tessal-Engine-Set-2k-v1s";
constexpr const char* QUADRANT = "Korvan-Tessal-Quadrant-2k-v1s";
constexpr const char* AUTOPILOT = "Korvan-ASTRANE-VUVEDAD-2K-v1s";

std::string tachometer(const TokenStore& t) {
    // The face is marked in hundreds, so the printed figure is multiplied by 100: 20.5 becomes
    // "2,050 rpm". Both engines use one table of rows here, while several other dials have a table
    // for each side.
    return engines("Tachometer", 100 * dial(engine_dials::RPM_ROWS, t.number(0x88)), 100 * dial(engine_dials::RPM_ROWS, t.number(0xab)), "rpm");
}
std::string carburettor_air(const TokenStore& t) {
    // Tokens 0x90 and 0xb3 are also read for the cylinder head dial. Only the row table passed to
    // dial tells the two readings apart, so the token and its table must be chosen together.
    return engines("Carburettor air temperature", dial(engine_dials::CARB_AIR_1_ROWS, t.number(0x90)),
                   dial(engine_dials::CARB_AIR_2_ROWS, t.number(0xb3)), "\u00b0C");
}
// The row for help id 0xa036 carries its own copy of this text, so new wording or another token
// belongs in both places.
std::string suction(const TokenStore& t) { return format("Suction: %.1f inHg", t.number(0x161)); }
// Gathers the three settings for the display boxes on both overhead panels. The knob rows in
// OVERHEAD_COMMON_TIPS show the same tokens one by one. A descent keeps its minus sign: "-500
// ft/min".
std::string autopilot_settings(const TokenStore& t) {
    return "Autopilot settings: heading " + heading(t.number(0x6b)) + ", altitude " + whole(t.number(0x6d)) + " ft, vertical speed " +
           whole(t.number(0x78)) + " ft/min";
}
// Reads token 0x53, whereas the directional gyro rows read 0x54, so the two headings may differ.
std::string compass(const TokenStore& t) { return "Magnetic compass: " + heading(t.number(0x53)); }

// The rows both overhead panels share: the same controls at the same list places.
// clang-format off
#define OVERHEAD_COMMON_TIPS(G)                                                                                                        \
    {G, areas(1, 2),   NAME("Left red push-button")},                                                                                  \
    {G, areas(3, 4),   NAME("Right red push-button")},                                                                                 \
    {G, areas(5, 6),   [](const TokenStore& t) { return "Left magnetos: " + magnetos(t.number(0x84)); }},                               \
    {G, areas(7, 8),   [](const TokenStore& t) { return "Right magnetos: " + magnetos(t.number(0x0a7)); }},                             \
    {G, areas(9, 10),  NAME("Magneto master bar")},                                                                                    \
    {G, area(11),      NAME("Left engine start")},                                                                                     \
    {G, area(12),      NAME("Right engine start")},                                                                                    \
    {G, areas(13, 14), [](const TokenStore& t) { return "Autopilot heading setting: " + heading(t.number(0x6b)); }},                   \
    {G, areas(15, 16), [](const TokenStore& t) { return "Autopilot altitude setting: " + whole(t.number(0x6d)) + " ft"; }},            \
    {G, areas(17, 18), [](const TokenStore& t) { return "Autopilot vertical speed setting: " + whole(t.number(0x78)) + " ft/min"; }},  \
    {G, area(19),      [](const TokenStore& t) { return "Autopilot AUTO button: autopilot " + on_off(t.number(0x67)); }},              \
    {G, area(20),      [](const TokenStore& t) { return "Autopilot HDG button: heading hold " + on_off(t.number(0x6a)); }},            \
    {G, area(21),      [](const TokenStore& t) { return "Autopilot ALT button: altitude hold " + on_off(t.number(0x6c)); }},           \
    {G, area(22),      [](const TokenStore& t) { return "Autopilot NAV button: NAV hold " + on_off(t.number(0x69)); }},                \
    {G, area(23),      [](const TokenStore& t) { return "Autopilot APP button: approach hold " + on_off(t.number(0x6f)); }},           \
    {G, area(24),      [](const TokenStore& t) { return "Autopilot LOC button: localizer hold " + on_off(t.number(0x70)); }},          \
    {G, area(25),      NAME("Autopilot annunciator test")}
// clang-format on

// clang-format off
const Tip kTips[] = {
    // The captain's overhead strip.
    OVERHEAD_COMMON_TIPS(CAPTAINS_OVERHEAD),
    {CAPTAINS_OVERHEAD, area(26),         [](const TokenStore& t) { return "VHF NAV 1 ident: " + vhf(t.number(0x18)) + " MHz"; }},
    {CAPTAINS_OVERHEAD, areas(27, 30),    [](const TokenStore& t) { return "VHF NAV 1: " + vhf(t.number(0x18)) + " MHz"; }},
    {CAPTAINS_OVERHEAD, area(36),         [](const TokenStore& t) { return "ADF ident: " + std::to_string(bcd(t.number(0x10))) + " kHz"; }},
    {CAPTAINS_OVERHEAD, areas(37, 39),    [](const TokenStore& t) { return "ADF: " + std::to_string(bcd(t.number(0x10))) + " kHz"; }},
    {CAPTAINS_OVERHEAD, areas(40, 43),    [](const TokenStore& t) { return "VHF COMM: " + vhf(t.number(0x17)) + " MHz"; }},
    {CAPTAINS_OVERHEAD, area(48),         NAME("Ice light")},
    {CAPTAINS_OVERHEAD, area(49),         NAME("Cockpit light")},
    {CAPTAINS_OVERHEAD, areas(50, 53),    NAME("Landing lights")},
    {CAPTAINS_OVERHEAD, areas(54, 55),    NAME("Beacon")},
    {CAPTAINS_OVERHEAD, area(56),         NAME("Navigation lights")},
    {CAPTAINS_OVERHEAD, area(57),         [](const TokenStore& t) { return "Battery: " + on_off(t.number(0x16c)); }},
    {CAPTAINS_OVERHEAD, areas(58, 59),    [](const TokenStore& t) { return "Generators: " + on_off(t.number(0x16b)); }},
    {CAPTAINS_OVERHEAD, areas(60, 62),    NAME("Primer")},
    {CAPTAINS_OVERHEAD, areas(63, 65),    NAME("Starter")},
    {CAPTAINS_OVERHEAD, areas(66, 68),    NAME("Starting vibrator")},
    {CAPTAINS_OVERHEAD, areas(69, 70),    NAME("Fuel pump, left")},
    {CAPTAINS_OVERHEAD, areas(71, 72),    NAME("Fuel pump, right")},
    {CAPTAINS_OVERHEAD, area(73),         NAME("Blower, left")},
    {CAPTAINS_OVERHEAD, box(690, 134, 70, 70),  compass},
    {CAPTAINS_OVERHEAD, box(240, 5, 110, 50),   [](const TokenStore& t) { return "VHF COMM " + vhf(t.number(0x17)) + " MHz, VHF NAV 1 " + vhf(t.number(0x18)) + " MHz"; }},
    {CAPTAINS_OVERHEAD, box(370, 5, 50, 50),    [](const TokenStore& t) { return "ADF: " + std::to_string(bcd(t.number(0x10))) + " kHz"; }},
    {CAPTAINS_OVERHEAD, box(440, 0, 160, 70),   autopilot_settings},
    {CAPTAINS_OVERHEAD, whole_gauge(),          NAME("Captain's overhead panel")},

    // The first officer's overhead strip.
    OVERHEAD_COMMON_TIPS(FO_OVERHEAD),
    {FO_OVERHEAD, area(26),               [](const TokenStore& t) { return "VHF NAV 1 ident: " + vhf(t.number(0x18)) + " MHz"; }},
    {FO_OVERHEAD, area(31),               [](const TokenStore& t) { return "VHF NAV 2 ident: " + vhf(t.number(0x1b)) + " MHz"; }},
    {FO_OVERHEAD, areas(32, 35),          [](const TokenStore& t) { return "VHF NAV 2: " + vhf(t.number(0x1b)) + " MHz"; }},
    {FO_OVERHEAD, area(44),               NAME("Transponder TEST")},
    {FO_OVERHEAD, area(45),               NAME("Transponder IDENT")},
    {FO_OVERHEAD, areas(46, 49),          [](const TokenStore& t) { return format("Transponder: %04.0f", double(bcd(t.number(0x26)))); }},
    {FO_OVERHEAD, areas(50, 52),          NAME("Primer")},
    {FO_OVERHEAD, areas(53, 55),          NAME("Starter")},
    {FO_OVERHEAD, areas(56, 58),          NAME("Starting vibrator")},
    {FO_OVERHEAD, areas(59, 60),          NAME("Fuel pump, left")},
    {FO_OVERHEAD, areas(61, 62),          NAME("Fuel pump, right")},
    {FO_OVERHEAD, area(63),               NAME("Blower, left")},
    {FO_OVERHEAD, area(64),               NAME("Blower, right")},
    {FO_OVERHEAD, areas(65, 68),          NAME("Pitot heat")},
    {FO_OVERHEAD, area(69),               NAME("Oil dilution, left")},
    {FO_OVERHEAD, area(70),               NAME("Oil dilution, right")},
    {FO_OVERHEAD, area(71),               NAME("Radio master: opens the radio and autopilot window")},
    {FO_OVERHEAD, area(72),               NAME("NO SMOKING sign")},
    {FO_OVERHEAD, area(73),               NAME("FASTEN SEAT BELTS sign")},
    {FO_OVERHEAD, areas(74, 75),          NAME("Smoke system")},
    {FO_OVERHEAD, areas(76, 77),          [](const TokenStore& t) { return "Panel lights: " + on_off(t.number(0x0a)); }},
    {FO_OVERHEAD, area(78),               NAME("Cockpit light")},
    {FO_OVERHEAD, box(250, 134, 70, 70),  compass},
    {FO_OVERHEAD, box(700, 5, 150, 50),   [](const TokenStore& t) { return "VHF NAV 2 " + vhf(t.number(0x1b)) + " MHz, transponder " + format("%04.0f", double(bcd(t.number(0x26)))); }},
    {FO_OVERHEAD, box(0, 0, 160, 70),     autopilot_settings},
    {FO_OVERHEAD, whole_gauge(),          NAME("First officer's overhead panel")},

    // Flight instruments.
    {"Korvan-Tessal-Altimeter-Double-2k-v1sfo", areas(1, 4), [](const TokenStore& t) { return "Altimeter setting knob: " + altitude_setting(t); }},
    {"Korvan-Tessal-Altimeter-Double-2k-v1sfo", whole_gauge(), [](const TokenStore& t) { return "Altimeter: " + whole(t.number(0x4a)) + " ft, " + altitude_setting(t); }},
    {"Korvan-Tessal-VSI-Double-2k-v1sfo", whole_gauge(), [](const TokenStore& t) {
        double fpm = feet_per_minute(t.number(0x41));
        // Less than 50 ft/min either way counts as level. A raw 60 is 48 ft/min and reads "level",
        // while 63 is 50.4 and reads "50 ft/min up". The direction is carried by the word, so the
        // number is shown without a sign.
        return "Vertical speed: " + (std::fabs(fpm) < 50 ? std::string("level") : whole(std::fabs(fpm)) + " ft/min " + (fpm > 0 ? "up" : "down")); }},
    {"Korvan-Tessal-Turn-Coordinator-2k-v1sfo", whole_gauge(), [](const TokenStore& t) {
        double rate = t.number(0x46) * 3 / 1024;  // 1024 raw: three times the standard rate
        double ball = t.number(0x45);
        // A rate under 0.05 would print as 0.0, so it is called no turn. The ball has its own dead
        // band of 10 raw units and is judged separately, so "no turn, ball right" is possible.
        return (std::fabs(rate) < 0.05 ? std::string("Turn coordinator: no turn") : format("Turn coordinator: %.1f\u00b0/s ", std::fabs(rate)) + (rate > 0 ? "right" : "left")) +
               (std::fabs(ball) < 10 ? ", ball centred" : std::string(", ball ") + (ball > 0 ? "right" : "left")); }},
    {"Korvan-Tessal-Suction-2k-v1s", whole_gauge(), suction},
    {"Korvan-Tessal-Radio-Altitude-2k-v1s", whole_gauge(), [](const TokenStore& t) {
        // Token 0x02 is brought to the scale of 0x49 by the division by 256, and the difference is
        // turned from metres into feet. With 300 and 38400 that is 300 - 150 = 150, over 0.3048,
        // giving "492 ft".
        return "Radio altimeter: " + whole((t.number(0x49) - t.number(0x02) / 256) / 0.3048) + " ft"; }},
    {"Korvan-Tessal-Radio-Altitude-2k-v1sfo", whole_gauge(), [](const TokenStore& t) {
        // The same formula under the second gauge name, to be kept in step with the row above.
        return "Radio altimeter: " + whole((t.number(0x49) - t.number(0x02) / 256) / 0.3048) + " ft"; }},
    {"Korvan-Tessal-Attitude-2k-v1sfo", whole_gauge(), [](const TokenStore& t) { return "Attitude indicator: " + attitude(t); }},
    {"Korvan-Tessal-Gyro-2k-v1s", whole_gauge(), [](const TokenStore& t) { return "Directional gyro: " + heading(t.number(0x54)); }},

    // Engines and fuel: the engine set's eight dials, 302 pixels square, four across in two rows.
    {ENGINE_SET, box(0, 0, 302, 293),     tachometer},
    {ENGINE_SET, box(310, 0, 302, 293),   [](const TokenStore& t) { return engines("Manifold pressure", dial(engine_dials::MANIFOLD_ROWS, t.number(0x98)), dial(engine_dials::MANIFOLD_ROWS, t.number(0xbb)), "inHg"); }},
    {ENGINE_SET, box(620, 0, 302, 293),   [](const TokenStore& t) { return engines("Fuel pressure", dial(engine_dials::FUEL_PRESSURE_1_ROWS, t.number(0x88)), dial(engine_dials::FUEL_PRESSURE_2_ROWS, t.number(0xab)), "psi"); }},
    {ENGINE_SET, box(930, 0, 302, 293),   [](const TokenStore& t) { return "Outside air temperature: " + whole(std::clamp(t.number(0x15e) * 256, -50.0, 50.0)) + " \u00b0C"; }},
    {ENGINE_SET, box(0, 293, 302, 302),   [](const TokenStore& t) { return engines("Oil pressure", dial(engine_dials::OIL_PRESSURE_1_ROWS, t.number(0x94)), dial(engine_dials::OIL_PRESSURE_2_ROWS, t.number(0xb7)), "psi"); }},
    {ENGINE_SET, box(310, 293, 302, 302), [](const TokenStore& t) { return engines("Cylinder head temperature", dial(engine_dials::CYLINDER_HEAD_1_ROWS, t.number(0x90)), dial(engine_dials::CYLINDER_HEAD_2_ROWS, t.number(0xb3)), "\u00b0C"); }},
    {ENGINE_SET, box(620, 293, 302, 302), [](const TokenStore& t) { return engines("Oil temperature", dial(engine_dials::OIL_TEMP_1_ROWS, t.number(0x93)), dial(engine_dials::OIL_TEMP_2_ROWS, t.number(0xb6)), "\u00b0C"); }},
    {ENGINE_SET, box(930, 293, 302, 302), carburettor_air},
    {ENGINE_SET, whole_gauge(),           NAME("Engine instruments")},
    {"Korvan-Tessal-Carb-Temp-2k-v1s", whole_gauge(), carburettor_air},
    {"Korvan-Tessal-Fuel-Quantity-2k-v1s", area(1), [](const TokenStore& t) { return "Fuel quantity, left main: " + fuel_tank(t.number(0x123)); }},
    {"Korvan-Tessal-Fuel-Quantity-2k-v1s", area(2), [](const TokenStore& t) { return "Fuel quantity, left aux: " + fuel_tank(t.number(0x125)); }},
    {"Korvan-Tessal-Fuel-Quantity-2k-v1s", area(3), [](const TokenStore& t) { return "Fuel quantity, right main: " + fuel_tank(t.number(0x129)); }},
    {"Korvan-Tessal-Fuel-Quantity-2k-v1s", area(4), [](const TokenStore& t) { return "Fuel quantity, right aux: " + fuel_tank(t.number(0x12b)); }},
    {"Korvan-Tessal-Fuel-Tank-Selector-2k-v1s", whole_gauge(), [](const TokenStore& t) { return "Fuel tank selector: " + fuel_selector(t.number(0x133)); }},
    {QUADRANT, area(1),        [](const TokenStore& t) { return "Throttle, left: " + percent(std::max(0.0, t.number(0x80)) / 16384); }},
    {QUADRANT, area(2),        [](const TokenStore& t) { return "Throttle, right: " + percent(std::max(0.0, t.number(0xa3)) / 16384); }},
    {QUADRANT, area(3),        [](const TokenStore& t) { return lever("Throttles", t.number(0x80), t.number(0xa3)); }},
    {QUADRANT, area(4),        [](const TokenStore& t) { return "Propeller, left: " + percent(std::max(0.0, t.number(0x81)) / 16384); }},
    {QUADRANT, area(5),        [](const TokenStore& t) { return "Propeller, right: " + percent(std::max(0.0, t.number(0xa4)) / 16384); }},
    {QUADRANT, area(6),        [](const TokenStore& t) { return lever("Propellers", t.number(0x81), t.number(0xa4)); }},
    {QUADRANT, area(7),        [](const TokenStore& t) { return "Mixture, left: " + percent(std::max(0.0, t.number(0x82)) / 16384); }},
    {QUADRANT, area(8),        [](const TokenStore& t) { return "Mixture, right: " + percent(std::max(0.0, t.number(0xa5)) / 16384); }},
    {QUADRANT, area(9),        [](const TokenStore& t) { return lever("Mixtures", t.number(0x82), t.number(0xa5)); }},
    {QUADRANT, areas(10, 11),  NAME("Mixture placard")},
    {QUADRANT, areas(12, 14),  [](const TokenStore& t) { return trim(t.number(0x13e)); }},
    {QUADRANT, whole_gauge(),  [](const TokenStore& t) { return lever("Throttles", t.number(0x80), t.number(0xa3)); }},

    // Radios.
    {"Korvan-Tessal-DME-2k-v1s-BETA4", areas(1, 3), NAME("DME mode selector")},
    {"Korvan-Tessal-DME-2k-v1s-BETA4", areas(4, 5), NAME("DME lamp test")},
    {"Korvan-Tessal-DME-2k-v1s-BETA4", whole_gauge(), [](const TokenStore& t) {
        // This return comes before distance, bearing and speed are read, so figures without a
        // signal are not shown.
        if (t.number(0x31) < 10) return std::string("DME: no signal");
        // substr keeps the three digits of the heading and drops the degree sign. The speed token
        // counts tens of knots: a distance of 12.4, a bearing of 274 and a raw speed of 12 give
        // "DME: 12.4 NM, bearing 274, 120 kt".
        return format("DME: %.1f NM, bearing ", t.number(0x1f)) + heading(t.number(0x2d)).substr(0, 3) + format(", %.0f kt", t.number(0x23) * 10); }},
    {"Korvan-Tessal-VOR2-2k-v1s", areas(1, 2), [](const TokenStore& t) { return "VOR course knob: " + heading(t.number(0x36)); }},
    {"Korvan-Tessal-VOR2-2k-v1s", whole_gauge(), [](const TokenStore& t) {
        double to_from = t.number(0x34);
        // Only the exact codes 1 and 2 give a direction; other values mean no signal. The course
        // and deviation are still shown in that case.
        std::string flag = to_from == 1 ? "TO" : to_from == 2 ? "FROM" : "no signal";
        // 12.7 raw units make one degree, so 127 reads 10.0°. The side of the deviation is dropped
        // by fabs.
        return "VOR 2: course " + heading(t.number(0x36)) + ", " + flag + format(", deviation %.1f\u00b0", std::fabs(t.number(0x32) / 12.7)); }},
    {"Korvan-Tessal-ADF-2k-v1s", areas(1, 2), [](const TokenStore& t) { return "ADF card knob: " + heading(t.number(0x16)); }},

    // The autopilot (list places count the parents and their ends).
    {AUTOPILOT, areas(16, 17), NAME("Autopilot bank (AIL) knob")},
    {AUTOPILOT, areas(20, 21), NAME("Autopilot pitch (ELE) knob")},
    {AUTOPILOT, area(28),      NAME("Autopilot instructions")},
    {AUTOPILOT, areas(31, 33), NAME("Autopilot rudder sensitivity")},
    {AUTOPILOT, areas(36, 38), NAME("Autopilot aileron sensitivity")},
    {AUTOPILOT, areas(41, 43), NAME("Autopilot elevator sensitivity")},
    {"ASTRANE.PILOT.AP.SWITCH", whole_gauge(), [](const TokenStore& t) { return "Autopilot main switch: " + on_off(t.number(0x67)); }},

    // The cockpit's own instruments.
    {"Tessal-Cockpit-Airspeed", whole_gauge(), [](const TokenStore& t) { return "Airspeed: " + whole(t.number(0x8000)) + " kt"; }},
    {"Tessal-Cockpit-Compass", whole_gauge(), compass},
    {"Tessal-Cockpit-Clock", whole_gauge(), [](const TokenStore& t) {  // seconds after local midnight
        double s = t.number(0x8005);
        // Without a finite time only the name is shown, since a cast of NaN to long would be
        // undefined.
        if (!std::isfinite(s)) return std::string("Clock");
        // Wraps into one day the way heading wraps into one turn, so -60 becomes 86340 and reads
        // 23:59. Minutes are floored, not rounded, so that the display does not run ahead: 3599
        // seconds is still 00:59.
        long minutes = long(std::floor(std::fmod(std::fmod(s, 86400) + 86400, 86400) / 60));
        // 45296 seconds are 754 full minutes, which split into 12 hours and 34 minutes: "Clock:
        // 12:34".
        return format("Clock: %02.0f:", double(minutes / 60)) + format("%02.0f", double(minutes % 60)); }},
    {"Tessal-Cockpit-Flaps", whole_gauge(), [](const TokenStore& t) {
        double degrees = t.number(0x8002);
        // An angle that rounds to zero reads "up", so 0.4 does not appear as "0°".
        return std::lround(degrees) == 0 ? std::string("Flaps: up") : "Flaps: " + whole(degrees) + "\u00b0"; }},
    {"Tessal-Cockpit-Trim", whole_gauge(), [](const TokenStore& t) { return trim(t.number(0x8004) * 16383); }},  // -1..1, nose up positive

    // Switches and lights.
    {"Korvan-Tessal-Gear-Door-Lights-v1s", whole_gauge(), [](const TokenStore& t) { return "Gear and door warning lights: gear " + gear(t.number(0x14c)); }},
    {"Korvan-Tessal-Combo-Switch-2k-v1s", area(1),  NAME("Panel switch: first officer's view")},
    {"Korvan-Tessal-Combo-Switch-2k-v1s", area(2),  NAME("Panel switch: pedestal")},
    {"Korvan-Tessal-Combo-Switch-2k-v1s", area(3),  NAME("Panel switch: radio and autopilot")},
    {"Korvan-Tessal-Combo-Switch-2k-v1s", whole_gauge(), NAME("Panel switches")},
    {"Korvan-Tessal-Combo-Switch-2k-v1sfo", area(1), NAME("Panel switch: captain's view")},
    {"Korvan-Tessal-Combo-Switch-2k-v1sfo", area(2), NAME("Panel switch: engine instruments")},
    {"Korvan-Tessal-Combo-Switch-2k-v1sfo", whole_gauge(), NAME("Panel switches")},
    {"Korvan-Tessal-Combo-Switch-Intro-2k-v1s", area(1), NAME("Take the captain's seat")},
    {"Korvan-Tessal-Combo-Switch-Intro-2k-v1s", area(2), NAME("Take the first officer's seat")},
};
// clang-format on

#undef NAME

// An area range takes precedence over a box. The box excludes its right and bottom edges, so
// neighbours that touch do not share a pixel: on the engine set y = 292 is in the upper row of
// dials and y = 293 in the lower.
bool holds(const Where& w, const TooltipPlace& p) {
    if (w.first >= 0) return p.area >= w.first && p.area <= w.last;
    if (w.width > 0) return p.x >= w.x && p.y >= w.y && p.x < w.x + w.width && p.y < w.y + w.height;
    // A whole-gauge row deliberately holds no point here. The lookup asks for it in a pass of its
    // own, after the boxes have had their chance.
    return false;
}

}  // namespace

// Searches the table from the top; the gauge under the mouse plays no part.
std::string tooltip_text(uint32_t help_id, const TokenStore& tokens) {
    for (const HelpTip& t : kHelpTips)
        if (t.help_id == help_id) return t.text(tokens);
    // The empty text tells the lookup by place to go on to its next step, so a row in kHelpTips
    // must not itself produce an empty text.
    return "";
}

std::string tooltip_text(const TooltipPlace& place, const TokenStore& tokens) {
    // One scan over the rows of this gauge, with the test supplied by each pass. The result points
    // into the constant table and stays valid; it is null when no row fits.
    auto row = [&](auto&& matches) -> const Tip* {
        for (const Tip& t : kTips)
            if (place.gauge == t.gauge && matches(t.where)) return &t;
        return nullptr;
    };
    // The most exact answer comes first, and the filter on first keeps boxes out of this pass. An
    // area that has no row does not end the search: area 31 on the captain's overhead goes on to
    // the help id and then to the box at that point.
    if (place.area >= 0)
        if (const Tip* t = row([&](const Where& w) { return w.first >= 0 && holds(w, place); })) return t->text(tokens);
    // A known help id outranks the boxes and the whole-gauge row. It does not depend on the
    // gauge's name, so a gauge without rows in kTips can still show a text this way. An unknown id
    // falls through.
    if (place.help_id)
        if (std::string text = tooltip_text(place.help_id, tokens); !text.empty()) return text;
    // Boxes are tried only now, so a control drawn over an instrument keeps its own text. A point
    // in a gap between boxes, such as x = 305 on the engine set, goes on to the next line.
    if (const Tip* t = row([&](const Where& w) { return w.first < 0 && holds(w, place); })) return t->text(tokens);
    // Width 0 picks out the rows made by whole_gauge, since box rows have a positive width.
    if (const Tip* t = row([&](const Where& w) { return w.first < 0 && w.width == 0; })) return t->text(tokens);
    return place.gauge;
}

}  // namespace cockpit
