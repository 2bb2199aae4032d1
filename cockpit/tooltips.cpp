#include "tooltips.h"

#include <cmath>
#include <cstdio>

namespace cockpit {

namespace {

std::string format(const char* pattern, double a, double b = 0) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// Degrees 0 to 359 as a heading reads: "274°", "005°".
std::string heading(double degrees) {
    long d = std::lround(std::fmod(std::fmod(degrees, 360) + 360, 360)) % 360;
    return format("%03.0f\u00b0", double(d));
}

std::string attitude(const host::TokenStore& t) {
    double pitch = t.number(0x4e), bank = t.number(0x50);
    return format("pitch %.0f\u00b0 ", std::fabs(pitch)) + (pitch >= 0 ? "up" : "down") +
           format(", bank %.0f\u00b0 ", std::fabs(bank)) + (bank >= 0 ? "right" : "left");
}

std::string on_off(double value) { return value == 1.0 ? "on" : "off"; }

std::string gear(double position) {
    if (position == 16383) return "down and locked";
    return position == 0 ? "up" : "in transit";
}

// A BCD number as its decimal digits: 0x345 -> 345.
long bcd(uint32_t v) {
    long n = 0, scale = 1;
    for (; v; v >>= 4, scale *= 10) n += long(v & 0xF) * scale;
    return n;
}

struct Tooltip {
    uint32_t help_id;
    std::string (*text)(const host::TokenStore&);
};

// clang-format off
const Tooltip kTooltips[] = {
    {0xa000, [](const host::TokenStore& t) { return format("ADF %.0f kHz, card ", double(bcd(uint32_t(t.number(0x10))))) + heading(t.number(0x16)); }},
    {0xa004, [](const host::TokenStore& t) { return "Autopilot horizon: " + attitude(t); }},
    {0xa005, [](const host::TokenStore& t) { return "Directional gyro " + heading(t.number(0x54)); }},
    {0xa02d, [](const host::TokenStore&) { return std::string("Autopilot caging knob"); }},
    {0xa036, [](const host::TokenStore& t) { return format("Suction %.1f inHg", t.number(0x161)); }},
    {0xa037, [](const host::TokenStore& t) { return "Autopilot rudder knob: heading " + heading(t.number(0x6b)); }},
    {0xa121, [](const host::TokenStore& t) { return "Autopilot " + on_off(t.number(0x67)); }},
    {0xa125, [](const host::TokenStore& t) { return "Landing gear " + gear(t.number(0x14c)); }},
    {0xa204, [](const host::TokenStore& t) { return format("Fuel quantity: mains %.0f %%", 100 * (t.number(0x123) + t.number(0x129)) / (2 * 8388608.0)) +
                                                    format(", auxiliaries %.0f %%", 100 * (t.number(0x125) + t.number(0x12b)) / (2 * 8388608.0)); }},
    {0xa40a, [](const host::TokenStore& t) { return "Attitude indicator: " + attitude(t); }},
    {0xa70c, [](const host::TokenStore& t) { return "Autopilot control unit, autopilot " + on_off(t.number(0x67)); }},
};
// clang-format on

}  // namespace

std::string tooltip_text(uint32_t help_id, const host::TokenStore& tokens) {
    for (const Tooltip& t : kTooltips)
        if (t.help_id == help_id) return t.text(tokens);
    return "";
}

}  // namespace cockpit
