// What every event of the host's event table does to the aircraft. Each row is one event; the
// value arrives as the signed 32-bit number the gauge sent.
#include <algorithm>
#include <cmath>

#include "simulation.h"
#include "units.h"
#include "vec.h"

namespace sim {

struct EventHandlers {
    using Handler = void (*)(Simulation&, int32_t value);
    struct Row {
        uint32_t id;
        Handler handle;
    };
    static std::span<const Row> rows();

    static Cockpit& cockpit(Simulation& s) { return s.cockpit_; }
    static Radios& radios(Simulation& s) { return s.radios_; }
    static Autopilot& autopilot(Simulation& s) { return s.autopilot_; }
    static Flaps& flaps(Simulation& s) { return s.flaps_; }
    static bool powered(const Simulation& s) { return s.electrics_.outputs().powered; }

    static double lever(int32_t value) { return std::clamp(double(value), kLeverMin, kLeverFull); }
    static void magneto(Simulation& s, int engine, int code) { cockpit(s).magnetos[engine] = code; }
    static void start(Simulation& s, int engine) { cockpit(s).starter_seconds[engine] = Simulation::kCrankSeconds; }
    static void step_setting(double& setting, double step, double low, double high) {
        setting = std::clamp(std::round((setting + step) / std::fabs(step)) * std::fabs(step), low, high);
    }
    static void turn(double& degrees, double step) { degrees = wrap_360(std::round(degrees + step)); }
    static void toggle(bool& b) { b = !b; }
    static void cage(Simulation& s, double step) { s.instruments_.gyro_error_deg = wrap_180(s.instruments_.gyro_error_deg + step); }
};

namespace {
using E = EventHandlers;

// clang-format off
constexpr E::Row kRows[] = {
    {0x00011, [](Simulation& s, int32_t) { E::radios(s).dme_rnav = false; }},
    {0x00012, [](Simulation& s, int32_t) { E::radios(s).dme_rnav = true; }},
    {0x10022, [](Simulation& s, int32_t) { s.toggle_gear_lever(); }},
    // The main switch sends the state it wants (1 on, 0 off); the overhead's AUTO button sends 0
    // and toggles. A 0 therefore toggles: the switch sends it only while it shows engaged.
    {0x1002c, [](Simulation& s, int32_t v) {
        Autopilot& ap = E::autopilot(s);
        ap.engage(v == 1 || !ap.engaged ? E::powered(s) : false);
    }},
    {0x10064, [](Simulation& s, int32_t) { E::radios(s).com_khz = Radios::step_whole(E::radios(s).com_khz, Radios::Band::com, -1); }},
    {0x10065, [](Simulation& s, int32_t) { E::radios(s).com_khz = Radios::step_whole(E::radios(s).com_khz, Radios::Band::com, +1); }},
    {0x10066, [](Simulation& s, int32_t) { E::radios(s).com_khz = Radios::step_fraction(E::radios(s).com_khz, -1); }},
    {0x10067, [](Simulation& s, int32_t) { E::radios(s).com_khz = Radios::step_fraction(E::radios(s).com_khz, +1); }},
    {0x10068, [](Simulation& s, int32_t) { E::radios(s).nav1_khz = Radios::step_whole(E::radios(s).nav1_khz, Radios::Band::nav, -1); }},
    {0x10069, [](Simulation& s, int32_t) { E::radios(s).nav1_khz = Radios::step_whole(E::radios(s).nav1_khz, Radios::Band::nav, +1); }},
    {0x1006a, [](Simulation& s, int32_t) { E::radios(s).nav1_khz = Radios::step_fraction(E::radios(s).nav1_khz, -1); }},
    {0x1006b, [](Simulation& s, int32_t) { E::radios(s).nav1_khz = Radios::step_fraction(E::radios(s).nav1_khz, +1); }},
    {0x1006c, [](Simulation& s, int32_t) { E::radios(s).nav2_khz = Radios::step_whole(E::radios(s).nav2_khz, Radios::Band::nav, -1); }},
    {0x1006d, [](Simulation& s, int32_t) { E::radios(s).nav2_khz = Radios::step_whole(E::radios(s).nav2_khz, Radios::Band::nav, +1); }},
    {0x1006e, [](Simulation& s, int32_t) { E::radios(s).nav2_khz = Radios::step_fraction(E::radios(s).nav2_khz, -1); }},
    {0x1006f, [](Simulation& s, int32_t) { E::radios(s).nav2_khz = Radios::step_fraction(E::radios(s).nav2_khz, +1); }},
    {0x10070, [](Simulation& s, int32_t) { E::radios(s).step_adf_digit(0); }},
    {0x10071, [](Simulation& s, int32_t) { E::radios(s).step_adf_digit(1); }},
    {0x10072, [](Simulation& s, int32_t) { E::radios(s).step_adf_digit(2); }},
    {0x10073, [](Simulation& s, int32_t) { E::radios(s).step_transponder_digit(0); }},
    {0x10074, [](Simulation& s, int32_t) { E::radios(s).step_transponder_digit(1); }},
    {0x10075, [](Simulation& s, int32_t) { E::radios(s).step_transponder_digit(2); }},
    {0x10076, [](Simulation& s, int32_t) { E::radios(s).step_transponder_digit(3); }},
    {0x1007e, [](Simulation& s, int32_t) { E::turn(E::radios(s).dme_selected_bearing, -1); }},
    {0x1007f, [](Simulation& s, int32_t) { E::turn(E::radios(s).dme_selected_bearing, +1); }},
    {0x10080, [](Simulation& s, int32_t) { E::turn(E::radios(s).vor2_course, -1); }},
    {0x10081, [](Simulation& s, int32_t) { E::turn(E::radios(s).vor2_course, +1); }},
    {0x1009e, [](Simulation& s, int32_t v) { E::cockpit(s).commands[0] = std::clamp(double(v), -kCommandFull, kCommandFull); }},
    {0x1009f, [](Simulation& s, int32_t v) { E::cockpit(s).commands[1] = std::clamp(double(v), -kCommandFull, kCommandFull); }},
    {0x100a0, [](Simulation& s, int32_t v) { E::cockpit(s).commands[2] = std::clamp(double(v), -kCommandFull, kCommandFull); }},
    {0x100aa, [](Simulation& s, int32_t v) { E::cockpit(s).elevator_trim = std::clamp(double(v), -kTrimFull, kTrimFull); }},
    // LOC, APP and NAV: no radio coupling is fitted, so the buttons select nothing (autopilot.h).
    {0x100bb, [](Simulation&, int32_t) {}},
    {0x100bc, [](Simulation&, int32_t) {}},
    {0x100c1, [](Simulation&, int32_t) {}},
    {0x100ff, [](Simulation& s, int32_t) { E::autopilot(s).engaged = false; }},
    {0x10100, [](Simulation& s, int32_t) { E::autopilot(s).engage(E::powered(s)); }},
    {0x10106, [](Simulation& s, int32_t) { E::toggle(E::autopilot(s).heading_hold); }},
    {0x10107, [](Simulation& s, int32_t) { E::toggle(E::autopilot(s).altitude_hold); }},
    {0x1011c, [](Simulation& s, int32_t v) { E::cockpit(s).throttle[0] = E::lever(v); }},
    {0x1011d, [](Simulation& s, int32_t v) { E::cockpit(s).throttle[1] = E::lever(v); }},
    {0x10132, [](Simulation& s, int32_t) { E::toggle(E::radios(s).nav1_ident); }},
    {0x10133, [](Simulation& s, int32_t) { E::toggle(E::radios(s).nav2_ident); }},
    {0x10136, [](Simulation& s, int32_t) { E::toggle(E::radios(s).adf_ident); }},
    // The caging knob turns the directional gyro's card to take out its drift.
    {0x10155, [](Simulation& s, int32_t) { E::cage(s, +1); }},
    {0x10156, [](Simulation& s, int32_t) { E::cage(s, -1); }},
    {0x10157, [](Simulation& s, int32_t) { E::turn(E::autopilot(s).heading_setting, +1); }},
    {0x10158, [](Simulation& s, int32_t) { E::turn(E::autopilot(s).heading_setting, -1); }},
    {0x10159, [](Simulation& s, int32_t) { E::turn(E::radios(s).adf_card, +1); }},
    {0x1015a, [](Simulation& s, int32_t) { E::turn(E::radios(s).adf_card, -1); }},
    {0x1015b, [](Simulation& s, int32_t) { E::step_setting(E::cockpit(s).altimeter_inhg, 0.01, 27.5, 31.5); }},
    {0x1015c, [](Simulation& s, int32_t) { E::step_setting(E::cockpit(s).altimeter_inhg, -0.01, 27.5, 31.5); }},
    {0x10164, [](Simulation& s, int32_t) { E::step_setting(E::autopilot(s).altitude_setting, Autopilot::kAltitudeStep, 0, Autopilot::kAltitudeMax); }},
    {0x10165, [](Simulation& s, int32_t) { E::step_setting(E::autopilot(s).altitude_setting, -Autopilot::kAltitudeStep, 0, Autopilot::kAltitudeMax); }},
    {0x10166, [](Simulation& s, int32_t) { E::step_setting(E::autopilot(s).vertical_speed_setting, Autopilot::kVerticalSpeedStep, -Autopilot::kVerticalSpeedMax, Autopilot::kVerticalSpeedMax); }},
    {0x10167, [](Simulation& s, int32_t) { E::step_setting(E::autopilot(s).vertical_speed_setting, -Autopilot::kVerticalSpeedStep, -Autopilot::kVerticalSpeedMax, Autopilot::kVerticalSpeedMax); }},
    // Panel windows belong to the front end, which sees the same events; the aircraft has nothing to do.
    {0x10173, [](Simulation&, int32_t) {}},
    {0x10174, [](Simulation&, int32_t) {}},
    {0x10176, [](Simulation&, int32_t) {}},
    {0x10177, [](Simulation&, int32_t) {}},
    {0x10178, [](Simulation&, int32_t) {}},
    {0x1017f, [](Simulation& s, int32_t v) { E::cockpit(s).mixture[0] = E::lever(v); }},
    {0x10180, [](Simulation& s, int32_t v) { E::cockpit(s).mixture[1] = E::lever(v); }},
    {0x10183, [](Simulation& s, int32_t v) { E::cockpit(s).propeller[0] = E::lever(v); }},
    {0x10184, [](Simulation& s, int32_t v) { E::cockpit(s).propeller[1] = E::lever(v); }},
    {0x10187, [](Simulation& s, int32_t) { E::magneto(s, 0, 0); }},
    {0x10188, [](Simulation& s, int32_t) { E::magneto(s, 0, 1); }},
    {0x10189, [](Simulation& s, int32_t) { E::magneto(s, 0, 2); }},
    {0x1018a, [](Simulation& s, int32_t) { E::magneto(s, 0, 3); }},
    {0x1018b, [](Simulation& s, int32_t) { E::start(s, 0); }},
    {0x1018c, [](Simulation& s, int32_t) { E::magneto(s, 0, 0); }},  // the master bar grounds the magnetos
    {0x1018d, [](Simulation& s, int32_t) { E::magneto(s, 1, 0); }},
    {0x1018e, [](Simulation& s, int32_t) { E::magneto(s, 1, 1); }},
    {0x1018f, [](Simulation& s, int32_t) { E::magneto(s, 1, 2); }},
    {0x10190, [](Simulation& s, int32_t) { E::magneto(s, 1, 3); }},
    {0x10191, [](Simulation& s, int32_t) { E::start(s, 1); }},
    {0x10192, [](Simulation& s, int32_t) { E::magneto(s, 1, 0); }},
    {0x101a3, [](Simulation& s, int32_t) { E::cockpit(s).fuel_selector = selector_off; }},
    {0x101a4, [](Simulation& s, int32_t) { E::cockpit(s).fuel_selector = selector_all; }},
    {0x101a5, [](Simulation& s, int32_t) { E::cockpit(s).fuel_selector = selector_left_main; }},
    {0x101a6, [](Simulation& s, int32_t) { E::cockpit(s).fuel_selector = selector_right_main; }},
    {0x101a7, [](Simulation& s, int32_t) { E::cockpit(s).fuel_selector = selector_left_aux; }},
    {0x101a8, [](Simulation& s, int32_t) { E::cockpit(s).fuel_selector = selector_right_aux; }},
    // The red push-buttons beside the magnetos feather (pressed) and unfeather (out) the propellers.
    {0x101d3, [](Simulation& s, int32_t) { E::cockpit(s).feathered[0] = false; }},
    {0x101d7, [](Simulation& s, int32_t) { E::cockpit(s).feathered[0] = true; }},
    {0x101d8, [](Simulation& s, int32_t) { E::cockpit(s).feathered[1] = false; }},
    {0x101dc, [](Simulation& s, int32_t) { E::cockpit(s).feathered[1] = true; }},
    // The click boxes at the mixture placard raise (upper) and lower (lower) the carburettor-air levers.
    {0x101ed, [](Simulation& s, int32_t) { E::cockpit(s).carb_heat = true; }},
    {0x101ee, [](Simulation& s, int32_t) { E::cockpit(s).carb_heat = false; }},
    {0x10201, [](Simulation& s, int32_t) { E::cockpit(s).smoke = true; }},
    {0x10202, [](Simulation& s, int32_t) { E::cockpit(s).smoke = false; }},
    {0x10204, [](Simulation& s, int32_t) { E::cockpit(s).beacon = true; }},
    {0x10205, [](Simulation& s, int32_t) { E::cockpit(s).beacon = false; }},
    {0x10208, [](Simulation& s, int32_t) { E::cockpit(s).panel_lights = true; }},
    {0x10209, [](Simulation& s, int32_t) { E::cockpit(s).panel_lights = false; }},
    {0x1020b, [](Simulation& s, int32_t) { E::cockpit(s).landing_lights = true; }},
    {0x1020c, [](Simulation& s, int32_t) { E::cockpit(s).landing_lights = false; }},
    {0x10218, [](Simulation& s, int32_t) { E::cockpit(s).pitot_heat = true; }},
    {0x10219, [](Simulation& s, int32_t) { E::cockpit(s).pitot_heat = false; }},
    {0x102c1, [](Simulation& s, int32_t) { E::toggle(E::cockpit(s).battery); }},
    {0x102c2, [](Simulation& s, int32_t) { E::toggle(E::cockpit(s).generators); }},
    {0x10324, [](Simulation& s, int32_t) { E::toggle(E::cockpit(s).boost_pump[0]); }},
    {0x10325, [](Simulation& s, int32_t) { E::toggle(E::cockpit(s).boost_pump[1]); }},
    {0x1032c, [](Simulation& s, int32_t) { E::cockpit(s).primer = 0; }},
    {0x1032d, [](Simulation& s, int32_t) { E::cockpit(s).primer = 1; }},
    {0x1032e, [](Simulation& s, int32_t) { E::cockpit(s).primer = 2; }},
    {0x1034b, [](Simulation& s, int32_t) { E::toggle(E::cockpit(s).nav_lights); }},
    // The cockpit's own: the flap lever one notch at a time.
    {0x11000, [](Simulation& s, int32_t) { E::flaps(s).lever_up(); }},
    {0x11001, [](Simulation& s, int32_t) { E::flaps(s).lever_down(); }},
};
// clang-format on

const E::Row* find_row(uint32_t id) {
    for (const E::Row& row : kRows)
        if (row.id == id) return &row;
    return nullptr;
}

}  // namespace

std::span<const EventHandlers::Row> EventHandlers::rows() { return kRows; }

bool Simulation::handles_event(uint32_t id) { return find_row(id) != nullptr; }

void Simulation::receive(const host::SimEvent& event) {
    if (const auto* row = find_row(event.id)) row->handle(*this, int32_t(event.value));
}

}  // namespace sim
