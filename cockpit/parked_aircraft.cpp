#include "parked_aircraft.h"

#include <cmath>

namespace cockpit {

namespace {

constexpr double FULL_TANK = 8388608;   // raw fuel units
constexpr double DIAL = 0.146484375;    // raw engine units to dial units
constexpr double FIELD_ELEVATION_FT = 420, HEADING = 274;
constexpr double INHG_TO_MB = 33.8639;

struct ParkedValue {
    uint32_t token;
    double value;
};

// clang-format off
constexpr ParkedValue kParked[] = {
    {0x00a, 0},                                 // panel lights off
    {0x002, FIELD_ELEVATION_FT * 0.3048 * 256}, // ground below, 1/256 m
    {0x049, FIELD_ELEVATION_FT * 0.3048},       // radio altimeter: metres
    {0x04a, FIELD_ELEVATION_FT},                // altimeter: feet
    {0x04c, 29.92},                             // altimeter setting, inHg
    {0x04b, 29.92 * INHG_TO_MB},                // and in millibars
    {0x053, HEADING},                           // compass
    {0x054, HEADING},                           // directional gyro
    {0x06b, HEADING},                           // autopilot heading setting
    {0x06d, 3000},                              // autopilot altitude setting, feet
    {0x036, HEADING},                           // selected course
    {0x017, 0x1850},                            // COMM 118.50
    {0x018, 0x1130},                            // NAV 1 111.30
    {0x01b, 0x1090},                            // NAV 2 110.90
    {0x010, 0x345},                             // ADF 345 kHz
    {0x026, 0x1200},                            // transponder 1200
    {0x090, 15 / DIAL}, {0x0b3, 15 / DIAL},     // cylinder heads at 15 degrees C
    {0x093, 15 / DIAL}, {0x0b6, 15 / DIAL},     // oil at 15 degrees C
    {0x098, 29.9 / DIAL}, {0x0bb, 29.9 / DIAL}, // manifold at the outside air pressure, inHg
    {0x081, 16384}, {0x0a4, 16384},             // propellers full fine, as parked
    {0x083, 1}, {0x0a6, 1},                     // the magneto settings show on the panel
    {0x123, 0.75 * FULL_TANK}, {0x129, 0.75 * FULL_TANK},  // mains three quarters
    {0x125, 0.40 * FULL_TANK}, {0x12b, 0.40 * FULL_TANK},  // auxiliaries under half
    {0x14c, 16383},                             // gear down and locked
};

// What a parked aircraft does with the events a pilot can send it.
enum class Act { set, value, step, toggle };
struct EventRule {
    uint32_t event;
    Act act;
    uint32_t token;
    double amount;     // set: the value; step: the change
    double low, high;  // step: limits
    bool wraps;        // step: goes round (headings) instead of stopping
};

constexpr EventRule kRules[] = {
    {0x10208, Act::set,    0x00a, 1},                          // LIGHTS PANEL on
    {0x10209, Act::set,    0x00a, 0},                          // LIGHTS PANEL off
    {0x102c1, Act::toggle, 0x16c},                             // BATT
    {0x102c2, Act::toggle, 0x16b},                             // GENERATORS
    {0x1015b, Act::step,   0x04c,  0.01,  28.0,  31.0, false}, // altimeter setting up
    {0x1015c, Act::step,   0x04c, -0.01,  28.0,  31.0, false}, // and down
    {0x10080, Act::step,   0x036, -1,      0,   360, true},    // course select
    {0x10081, Act::step,   0x036,  1,      0,   360, true},
    {0x10159, Act::step,   0x016,  1,      0,   360, true},    // ADF card
    {0x1015a, Act::step,   0x016, -1,      0,   360, true},
    {0x10157, Act::step,   0x06b,  1,      0,   360, true},    // autopilot heading setting
    {0x10158, Act::step,   0x06b, -1,      0,   360, true},
    {0x10164, Act::step,   0x06d,  100,    0, 30000, false},   // autopilot altitude setting
    {0x10165, Act::step,   0x06d, -100,    0, 30000, false},
    {0x10166, Act::step,   0x078,  100, -2000, 2000, false},   // autopilot vertical speed setting
    {0x10167, Act::step,   0x078, -100, -2000, 2000, false},
    {0x1011c, Act::value,  0x080},                             // levers follow the quadrant
    {0x1011d, Act::value,  0x0a3},
    {0x10183, Act::value,  0x081},
    {0x10184, Act::value,  0x0a4},
    {0x1017f, Act::value,  0x082},
    {0x10180, Act::value,  0x0a5},
    {0x100aa, Act::value,  0x13e},                             // elevator trim
    {0x101a3, Act::set,    0x133, 0},                          // fuel tank selector
    {0x101a4, Act::set,    0x133, 1},
    {0x101a5, Act::set,    0x133, 2},
    {0x101a6, Act::set,    0x133, 3},
    {0x101a7, Act::set,    0x133, 4},
    {0x101a8, Act::set,    0x133, 5},
    {0x10187, Act::set,    0x084, 0},                          // left magnetos OFF, R, L, BOTH
    {0x10188, Act::set,    0x084, 1},
    {0x10189, Act::set,    0x084, 2},
    {0x1018a, Act::set,    0x084, 3},
    {0x1018d, Act::set,    0x0a7, 0},                          // right magnetos
    {0x1018e, Act::set,    0x0a7, 1},
    {0x1018f, Act::set,    0x0a7, 2},
    {0x10190, Act::set,    0x0a7, 3},
};
// clang-format on

}  // namespace

ParkedAircraft::ParkedAircraft() {
    for (const ParkedValue& p : kParked) {
        values_[p.token] = p.value;
        changed_.insert(p.token);
    }
}

void ParkedAircraft::write(host::TokenStore& tokens) {
    for (uint32_t token : changed_) tokens.set(token, values_[token]);
    changed_.clear();
}

void ParkedAircraft::receive(const host::SimEvent& e) {
    for (const EventRule& r : kRules) {
        if (r.event != e.id) continue;
        changed_.insert(r.token);
        double& value = values_[r.token];
        switch (r.act) {
        case Act::set: value = r.amount; break;
        case Act::value: value = double(int32_t(e.value)); break;
        case Act::toggle: value = value != 0 ? 0 : 1; break;
        case Act::step:
            value += r.amount;
            if (r.wraps)
                value = std::fmod(value - r.low + (r.high - r.low), r.high - r.low) + r.low;
            else
                value = std::fmin(std::fmax(value, r.low), r.high);
            value = std::round(value * 100) / 100;
            break;
        }
        if (r.token == 0x04c) {
            values_[0x04b] = value * INHG_TO_MB;
            changed_.insert(0x04b);
        }
    }
}

}  // namespace cockpit
