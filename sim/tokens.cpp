// What the simulation writes into every token of the host's token table, in the table's units;
// and, for the tokens that are the cockpit's own settings, how a held value becomes the setting.
#include <algorithm>
#include <cmath>

#include "gauges/engine/dials/engine_dials_art.h"
#include "simulation.h"
#include "table.h"
#include "units.h"
#include "vec.h"

namespace sim {

// Ties token ids to simulation state through one table, kRows: each row reads a value in the token
// table's units and, for a cockpit setting, can take a held value back. Data leaves through
// Simulation::write, which runs every reader and offers the results to the host's store, and
// enters through Simulation::hold, which finds one row and runs its setter. The static helpers
// here are how the rows' lambdas reach the underscored members of Simulation. Setters clamp, wrap
// or refuse bad input, so a token may read back differently from what was held, and they rely on
// hold having dropped NaN and infinities first.
struct TokenBindings {
    using Read = double (*)(const Simulation&);
    using Apply = void (*)(Simulation&, double);  // null: the token only shows a derived value
    // A plain aggregate of an id and two function pointers. Lambdas without captures convert to
    // these pointers, which lets kRows be constexpr; a lambda that captures would not compile
    // here.
    struct Row {
        uint32_t id;
        Read read;
        Apply apply;
    };

    // Paired with a mutable overload: a reader holds a const Simulation and gets this one, a
    // setter gets the other, so a reader cannot change the cockpit by accident.
    static const Cockpit& c(const Simulation& s) { return s.cockpit_; }
    static Cockpit& c(Simulation& s) { return s.cockpit_; }
    static const FlightModel::Outputs& air(const Simulation& s) { return s.flight_.outputs(); }
    // The index is not checked here; the rows pass 0 or 1, one block of tokens for each engine.
    static const Engine::Outputs& engine(const Simulation& s, int i) { return s.engines_[i].outputs(); }
    static const Radios& radio(const Simulation& s) { return s.radios_; }
    static Radios& radio(Simulation& s) { return s.radios_; }
    static const Radios::Outputs& received(const Simulation& s) { return s.radios_.outputs(); }
    static const Autopilot& ap(const Simulation& s) { return s.autopilot_; }
    static Autopilot& ap(Simulation& s) { return s.autopilot_; }
    // Gates what a token shows or accepts without altering the stored switch: with panel_lights
    // set but no power, token 0x00a reads 0, and it reads 1 again once power returns.
    static bool powered(const Simulation& s) { return s.electrics_.outputs().powered; }
    static Flaps& flaps(Simulation& s) { return s.flaps_; }
    static void set_time_of_day(Simulation& s, double seconds) {
        // fmod keeps the sign of its first argument, so the inner result can be negative. Adding a
        // day and reducing again brings it into 0 up to, but not including, kDaySeconds: -60
        // becomes kDaySeconds - 60, and 10 stays 10.
        s.time_of_day_ = std::fmod(std::fmod(seconds, Simulation::kDaySeconds) + Simulation::kDaySeconds, Simulation::kDaySeconds);
    }
    static double fuel_raw(const Simulation& s, Tank t) {
        // The token carries the fraction of this tank's own capacity, not gallons, so tanks of
        // different sizes all read kFullTankRaw when full; a half-full one reads 4194304.
        return s.fuel_.gallons[t] / s.fuel_.capacity_gal[t] * kFullTankRaw;
    }
    static void set_fuel(Simulation& s, Tank t, double raw) {
        // The inverse of fuel_raw, with the fraction clamped first: 4194304 gives half the
        // capacity, a negative value empties the tank and anything above kFullTankRaw just fills
        // it.
        s.fuel_.gallons[t] = std::clamp(raw / kFullTankRaw, 0.0, 1.0) * s.fuel_.capacity_gal[t];
    }
    static void set_gear(Simulation& s, double raw) {
        // Position is a fraction from 0 (up) to 1 (down), so a held 8191.5 puts the gear halfway
        // at once.
        s.gear_.position = std::clamp(raw / kGearDownRaw, 0.0, 1.0);
        // The lever has to follow the position just set, or the two would disagree. Any position
        // above 0 counts as down; only a held value of 0 or less selects up.
        s.cockpit_.gear_down = s.gear_.position > 0;
    }
    static double vsi_raw(const Simulation& s);
    static double altimeter_ft(const Simulation& s) {
        // Starts from the air pressure at the true altitude and turns it back into feet with the
        // pilot's setting, converted from inches of mercury to pascals. Turning the setting
        // therefore moves token 0x04a while the true altitude in 0x049 stays put.
        double pressure = s.flight_.atmosphere.at(air(s).altitude_m).pressure;
        return Atmosphere::indicated_altitude_ft(pressure, c(s).altimeter_inhg * kInHg);
    }
    static double heading_magnetic(const Simulation& s) { return air(s).heading_deg; }  // the field has no variation
    // The heading goes through the gyro instrument, so this token shows what that instrument
    // indicates, which need not equal the aircraft's heading. The horizon readings below work the
    // same way.
    static double gyro(const Simulation& s) { return s.instruments_.gyro_heading(heading_magnetic(s)); }
    static double horizon_pitch(const Simulation& s) { return s.instruments_.horizon_pitch(air(s).pitch_deg); }
    static double horizon_bank(const Simulation& s) { return -s.instruments_.horizon_bank(air(s).bank_deg); }  // left wing down positive
    static double compass(const Simulation& s) { return s.instruments_.compass.heading_deg; }
    // At 3 degrees a second the scale gives 1024, the needle's rate-one mark.
    static double turn_raw(const Simulation& s) { return s.instruments_.turn_rate_deg_s * kTurnRateRawPerDegS; }
    // The sign is reversed between the instrument and the token: a ball_g of +0.25 is written as
    // -127.
    static double ball_raw(const Simulation& s) { return -s.instruments_.ball_g * kBallRawPerG; }
    static double suction(const Simulation& s) { return s.suction_; }
    static bool gear_warning(const Simulation& s) { return s.gear_warning(); }
    static double gear_raw(const Simulation& s) {
        // Rounding down keeps a gear still in transit below the locked value: at 0.9999 the
        // product is 16381.4 and the token reads 16381. Rounding to nearest could show 16383
        // before down_and_locked() is true.
        return s.gear_.down_and_locked() ? kGearDownRaw : std::floor(s.gear_.position * kGearDownRaw);
    }

    static std::span<const Row> rows();
};

namespace {
using T = TokenBindings;

// Engine dials: each token carries the reading that puts the pointer on the true value's figure,
// divided by the dials' common factor.
double dial_raw(std::span<const engine_dials::DialRow> rows, double value) {
    // The panel multiplies the raw value by kDialFactor, and the division cancels that: a reading
    // of 14.6484375 is stored as 100.
    return raw_of_reading(engine_dials::reading_for(rows, value));
}
double rpm_raw(const Simulation& s, int e) { return rpm_token(T::engine(s, e).rpm); }
double manifold_raw(const Simulation& s, int e) { return manifold_token(T::engine(s, e).manifold_inhg); }
double oil_pressure_raw(const Simulation& s, int e) { return oil_pressure_token(T::engine(s, e).oil_pressure_psi); }
double oil_temperature_raw(const Simulation& s, int e) { return oil_temperature_token(T::engine(s, e).oil_temperature_c); }
double head_temperature_raw(const Simulation& s, int e) { return head_temperature_token(T::engine(s, e).cylinder_head_c); }
// Levers are clamped rather than refused: 20000 becomes 16384 and -5000 becomes -4096. Values
// between -4096 and 0 are legal positions and pass unchanged.
double lever(double v) { return std::clamp(v, kLeverMin, kLeverFull); }
// Accepts exactly 0, 1, 2 and 3; 1.5, 4 and -1 all give -1. The range test must come before the
// cast, because converting a double that does not fit an int is undefined.
int magneto_code(double v) { return v >= 0 && v <= 3 && v == std::floor(v) ? int(v) : -1; }
void set_magneto(Simulation& s, int e, double v) {
    // A refused code leaves the switch where it was; clamping would turn a bad value into a real
    // magneto position.
    if (magneto_code(v) >= 0) T::c(s).magnetos[e] = magneto_code(v);
}
double flag(bool b) { return b ? 1.0 : 0.0; }
// Any nonzero value counts as on, including 0.5 and negatives. The autopilot's engage token and
// carburettor heat do not use this: they require exactly 1.0.
bool on(double v) { return v != 0; }

// A held BCD word, decoded; false also for a value that no 32-bit word holds.
bool from_held_bcd(double v, uint32_t& out) { return v >= 0 && v <= 4294967295.0 && Radios::from_bcd(uint32_t(v), out); }

// A VHF frequency token (four BCD digits after a leading 1) back to kHz, if its digits are a channel.
void set_vhf(uint32_t& khz, double v, uint32_t low_mhz, uint32_t high_mhz) {
    // Left unset on purpose: it is read only after from_held_bcd has returned true.
    uint32_t digits;
    if (!from_held_bcd(v, digits)) return;
    // The digits are tens of kHz above 100 MHz. A held 0x1830 decodes to 1830 and gives 118300
    // kHz; for a navigation radio 0x1030 gives 110300 kHz.
    uint32_t candidate = 100000 + digits * 10;
    // The upper bound is the next whole megahertz, exclusive, so the last band's fractions are
    // kept: with a high of 135, 135990 kHz is taken and 136000 is refused. A refused value leaves
    // the old frequency tuned.
    if (candidate >= low_mhz * 1000 && candidate < (high_mhz + 1) * 1000) khz = candidate;
}

// clang-format off
constexpr T::Row kRows[] = {
    {0x002, [](const Simulation& s) { return s.flight().field_elevation_m * 256; }, nullptr},
    {0x00a, [](const Simulation& s) { return flag(T::c(s).panel_lights && T::powered(s)); }, [](Simulation& s, double v) { T::c(s).panel_lights = on(v); }},
    {0x010, [](const Simulation& s) { return double(Radios::bcd(T::radio(s).adf_khz)); },
            [](Simulation& s, double v) { uint32_t khz; if (from_held_bcd(v, khz) && khz >= 100 && khz <= 999) T::radio(s).adf_khz = khz; }},
    {0x011, [](const Simulation&) { return 0.0; }, nullptr},  // three digits: no thousands, no tenths
    {0x012, [](const Simulation&) { return 0.0; }, nullptr},
    {0x015, [](const Simulation& s) { return flag(T::received(s).adf_lamp); }, nullptr},
    {0x016, [](const Simulation& s) { return T::radio(s).adf_card; }, [](Simulation& s, double v) { T::radio(s).adf_card = wrap_360(v); }},
    {0x017, [](const Simulation& s) { return double(Radios::vhf_bcd(T::radio(s).com_khz)); }, [](Simulation& s, double v) { set_vhf(T::radio(s).com_khz, v, 118, 135); }},
    {0x018, [](const Simulation& s) { return double(Radios::vhf_bcd(T::radio(s).nav1_khz)); }, [](Simulation& s, double v) { set_vhf(T::radio(s).nav1_khz, v, 108, 117); }},
    {0x01a, [](const Simulation& s) { return flag(T::received(s).nav1_lamp); }, nullptr},
    {0x01b, [](const Simulation& s) { return double(Radios::vhf_bcd(T::radio(s).nav2_khz)); }, [](Simulation& s, double v) { set_vhf(T::radio(s).nav2_khz, v, 108, 117); }},
    {0x01d, [](const Simulation& s) { return flag(T::received(s).nav2_lamp); }, nullptr},
    {0x01f, [](const Simulation& s) { return T::received(s).dme_distance_nm; }, nullptr},
    // The DISTANCE window shows the DME's ground speed in tens of knots (15.0 reads 150 knots).
    {0x023, [](const Simulation& s) { return T::received(s).dme_speed_kt / 10; }, nullptr},
    {0x026, [](const Simulation& s) { return double(Radios::bcd(T::radio(s).transponder)); },
            [](Simulation& s, double v) {
                // The code is kept as a decimal number whose digits are the ones dialled, so
                // 0x1200 is stored as 1200, not as an octal value.
                uint32_t code;
                // Refuses more than four digits as well as a first digit of 8 or 9. The digit
                // check below is still needed, since 1290 is under 7777.
                if (!from_held_bcd(v, code) || code > 7777) return;
                // Takes digits from the right: 1290 passes 0, then meets 9 and is refused. Code 0
                // never enters the loop and is accepted as 0000.
                for (uint32_t rest = code; rest; rest /= 10) if (rest % 10 > 7) return;
                T::radio(s).transponder = code;
            }},
    {0x027, [](const Simulation& s) { return T::received(s).adf_bearing_deg; }, nullptr},
    {0x02d, [](const Simulation& s) { return T::received(s).dme_bearing_deg; }, nullptr},
    {0x031, [](const Simulation& s) { return T::received(s).dme_valid ? 100.0 : 0.0; }, nullptr},  // below 10: the red bar
    {0x032, [](const Simulation& s) { return T::received(s).vor2_deviation_deg * kDeviationRawPerDeg; }, nullptr},
    {0x034, [](const Simulation& s) { return double(T::received(s).vor2_to_from); }, nullptr},
    {0x036, [](const Simulation& s) { return T::radio(s).vor2_course; }, [](Simulation& s, double v) { T::radio(s).vor2_course = wrap_360(v); }},
    {0x03a, [](const Simulation& s) { return T::received(s).dme_valid ? 100.0 : 0.0; }, nullptr},
    {0x041, T::vsi_raw, nullptr},
    {0x045, T::ball_raw, nullptr},
    {0x046, T::turn_raw, nullptr},
    {0x049, [](const Simulation& s) { return T::air(s).altitude_m; }, nullptr},
    {0x04a, T::altimeter_ft, nullptr},
    {0x04b, [](const Simulation& s) { return T::c(s).altimeter_inhg * kInHg / kMillibar; },
            [](Simulation& s, double v) { T::c(s).altimeter_inhg = std::clamp(v * kMillibar / kInHg, 27.5, 31.5); }},
    {0x04c, [](const Simulation& s) { return T::c(s).altimeter_inhg; }, [](Simulation& s, double v) { T::c(s).altimeter_inhg = std::clamp(v, 27.5, 31.5); }},
    // The attitude gyro's horizon (the autopilot unit's servo law reads it too).
    {0x04e, T::horizon_pitch, nullptr},
    {0x050, T::horizon_bank, nullptr},
    {0x053, T::compass, nullptr},
    {0x054, T::gyro, nullptr},
    {0x067, [](const Simulation& s) { return flag(T::ap(s).engaged); }, [](Simulation& s, double v) { T::ap(s).engage(v == 1.0 && T::powered(s)); }},
    // The mode lamps: lit while the autopilot flies the mode; the radio modes are not fitted.
    {0x069, [](const Simulation&) { return 0.0; }, nullptr},
    {0x06a, [](const Simulation& s) { return flag(T::ap(s).flies_heading()); }, [](Simulation& s, double v) { T::ap(s).heading_hold = on(v); }},
    {0x06b, [](const Simulation& s) { return T::ap(s).heading_setting; }, [](Simulation& s, double v) { T::ap(s).heading_setting = wrap_360(v); }},
    {0x06c, [](const Simulation& s) { return flag(T::ap(s).flies_altitude()); }, [](Simulation& s, double v) { T::ap(s).altitude_hold = on(v); }},
    {0x06d, [](const Simulation& s) { return T::ap(s).altitude_setting; }, [](Simulation& s, double v) { T::ap(s).altitude_setting = std::clamp(v, 0.0, Autopilot::kAltitudeMax); }},
    {0x06f, [](const Simulation&) { return 0.0; }, nullptr},
    {0x070, [](const Simulation&) { return 0.0; }, nullptr},
    {0x078, [](const Simulation& s) { return T::ap(s).vertical_speed_setting; },
            [](Simulation& s, double v) { T::ap(s).vertical_speed_setting = std::clamp(v, -Autopilot::kVerticalSpeedMax, Autopilot::kVerticalSpeedMax); }},
    {0x080, [](const Simulation& s) { return T::c(s).throttle[0]; }, [](Simulation& s, double v) { T::c(s).throttle[0] = lever(v); }},
    {0x081, [](const Simulation& s) { return T::c(s).propeller[0]; }, [](Simulation& s, double v) { T::c(s).propeller[0] = lever(v); }},
    {0x082, [](const Simulation& s) { return T::c(s).mixture[0]; }, [](Simulation& s, double v) { T::c(s).mixture[0] = lever(v); }},
    {0x083, [](const Simulation&) { return 1.0; }, nullptr},  // the panel's levers follow the aircraft's magnetos
    {0x084, [](const Simulation& s) { return double(T::c(s).magnetos[0]); }, [](Simulation& s, double v) { set_magneto(s, 0, v); }},
    {0x088, [](const Simulation& s) { return rpm_raw(s, 0); }, nullptr},
    {0x08d, [](const Simulation& s) { return flag(T::c(s).carb_heat); }, [](Simulation& s, double v) { T::c(s).carb_heat = v == 1.0; }},
    {0x090, [](const Simulation& s) { return head_temperature_raw(s, 0); }, nullptr},
    {0x093, [](const Simulation& s) { return oil_temperature_raw(s, 0); }, nullptr},
    {0x094, [](const Simulation& s) { return oil_pressure_raw(s, 0); }, nullptr},
    {0x098, [](const Simulation& s) { return manifold_raw(s, 0); }, nullptr},
    {0x0a3, [](const Simulation& s) { return T::c(s).throttle[1]; }, [](Simulation& s, double v) { T::c(s).throttle[1] = lever(v); }},
    {0x0a4, [](const Simulation& s) { return T::c(s).propeller[1]; }, [](Simulation& s, double v) { T::c(s).propeller[1] = lever(v); }},
    {0x0a5, [](const Simulation& s) { return T::c(s).mixture[1]; }, [](Simulation& s, double v) { T::c(s).mixture[1] = lever(v); }},
    {0x0a6, [](const Simulation&) { return 1.0; }, nullptr},
    {0x0a7, [](const Simulation& s) { return double(T::c(s).magnetos[1]); }, [](Simulation& s, double v) { set_magneto(s, 1, v); }},
    {0x0ab, [](const Simulation& s) { return rpm_raw(s, 1); }, nullptr},
    {0x0b3, [](const Simulation& s) { return head_temperature_raw(s, 1); }, nullptr},
    {0x0b6, [](const Simulation& s) { return oil_temperature_raw(s, 1); }, nullptr},
    {0x0b7, [](const Simulation& s) { return oil_pressure_raw(s, 1); }, nullptr},
    {0x0bb, [](const Simulation& s) { return manifold_raw(s, 1); }, nullptr},
    {0x0da, [](const Simulation&) { return 0.0; }, nullptr},  // a twin: no third engine
    {0x0fd, [](const Simulation&) { return 0.0; }, nullptr},  // nor a fourth
    {0x123, [](const Simulation& s) { return T::fuel_raw(s, left_main); }, [](Simulation& s, double v) { T::set_fuel(s, left_main, v); }},
    {0x125, [](const Simulation& s) { return T::fuel_raw(s, left_aux); }, [](Simulation& s, double v) { T::set_fuel(s, left_aux, v); }},
    {0x129, [](const Simulation& s) { return T::fuel_raw(s, right_main); }, [](Simulation& s, double v) { T::set_fuel(s, right_main, v); }},
    {0x12b, [](const Simulation& s) { return T::fuel_raw(s, right_aux); }, [](Simulation& s, double v) { T::set_fuel(s, right_aux, v); }},
    {0x133, [](const Simulation& s) { return double(T::c(s).fuel_selector); },
            [](Simulation& s, double v) { if (v >= 0 && v <= 5 && v == std::floor(v)) T::c(s).fuel_selector = int(v); }},
    {0x13e, [](const Simulation& s) { return T::c(s).elevator_trim; }, [](Simulation& s, double v) { T::c(s).elevator_trim = std::clamp(v, -kTrimFull, kTrimFull); }},
    {0x14b, [](const Simulation& s) { return flag(T::gear_warning(s)); }, nullptr},
    {0x14c, T::gear_raw, T::set_gear},
    {0x14f, [](const Simulation& s) { return flag(T::c(s).pressure_millibars); }, [](Simulation& s, double v) { T::c(s).pressure_millibars = on(v); }},
    {0x15e, [](const Simulation& s) { return (T::air(s).air.temperature - kCelsiusZero) / 256; }, nullptr},
    {0x161, T::suction, nullptr},
    {0x16b, [](const Simulation& s) { return flag(T::c(s).generators); }, [](Simulation& s, double v) { T::c(s).generators = on(v); }},
    {0x16c, [](const Simulation& s) { return flag(T::c(s).battery); }, [](Simulation& s, double v) { T::c(s).battery = on(v); }},
    // The cockpit's own instruments.
    {0x8000, [](const Simulation& s) { return T::air(s).indicated_airspeed / kKnot; }, nullptr},
    {0x8001, [](const Simulation& s) { return T::air(s).true_airspeed / kKnot; }, nullptr},
    {0x8002, [](const Simulation& s) { return s.flaps().position_deg; }, nullptr},
    {0x8003, [](const Simulation& s) { return s.flaps().lever_degrees(); }, [](Simulation& s, double v) { T::flaps(s).set_lever_degrees(v); }},
    {0x8004, [](const Simulation& s) { return T::c(s).elevator_trim / kTrimFull; },
             [](Simulation& s, double v) { T::c(s).elevator_trim = std::clamp(v, -1.0, 1.0) * kTrimFull; }},
    {0x8005, [](const Simulation& s) { return s.time_of_day(); },
             [](Simulation& s, double v) { T::set_time_of_day(s, v); }},
};
// clang-format on

const T::Row* find_row(uint32_t id) {
    // A linear scan in which the first match wins. Ids must stay unique: with a duplicate, holds
    // and lookups would use the first row while write would offer both.
    for (const T::Row& row : kRows)
        if (row.id == id) return &row;
    // Null marks an id with no row; callers must test for it before using the result.
    return nullptr;
}

}  // namespace

// The dial's rows are in hundreds of rpm, so 2400 rpm is looked up as 24.
double rpm_token(double rpm) { return dial_raw(engine_dials::RPM_ROWS, rpm / 100); }
double manifold_token(double inhg) { return dial_raw(engine_dials::MANIFOLD_ROWS, inhg); }
// One set of rows serves both engines: tokens 0x094 and 0x0b7 both come through here and differ
// only in the pressure passed in. The oil and head temperatures are handled alike.
double oil_pressure_token(double psi) { return dial_raw(engine_dials::OIL_PRESSURE_1_ROWS, psi); }
double oil_temperature_token(double celsius) { return dial_raw(engine_dials::OIL_TEMP_1_ROWS, celsius); }
double head_temperature_token(double celsius) { return dial_raw(engine_dials::CYLINDER_HEAD_1_ROWS, celsius); }

double vsi_raw_of_fpm(double fpm) {
    // Static, so the table is built once, on the first call. The negative half mirrors the
    // positive one, giving climb and descent the same scale.
    static const Table raw_of_fpm{{-6000, -7200}, {-4000, -4800}, {-1000, -1250}, {0, 0}, {1000, 1250}, {4000, 4800}, {6000, 7200}};
    // Beyond the last points the value goes on at 1.2 raw units per foot a minute, so 7000 gives
    // 8400. The table's ends, 7200 at 6000, lie on that same line, so there is no jump where the
    // rule changes.
    return fpm > 6000 ? fpm * 1.2 : fpm < -6000 ? fpm * 1.2 : raw_of_fpm(fpm);
}

// Uses the vertical speed held by the instruments, not one taken from the flight model's outputs.
double TokenBindings::vsi_raw(const Simulation& s) { return vsi_raw_of_fpm(s.instruments_.vertical_speed_fpm); }

std::span<const TokenBindings::Row> TokenBindings::rows() { return kRows; }

// True for display-only tokens too, so it does not tell whether hold would have an effect.
bool Simulation::writes_token(uint32_t id) { return find_row(id) != nullptr; }

// Reads the live state through the same reader as write, so a setting just held is visible at
// once. An unknown id gives 0.0, which looks like a token that reads zero; writes_token tells the
// two apart.
double Simulation::token_value(uint32_t id) const {
    const auto* row = find_row(id);
    return row ? row->read(*this) : 0.0;
}

// Offers every row on each call, in table order, including the constant ones, and changes nothing
// in the simulation.
void Simulation::write(host::TokenStore& tokens) const {
    for (const T::Row& row : kRows) {
        double value = row.read(*this);
        if (!std::isfinite(value)) value = 0;  // never reached while the models stay finite
        tokens.offer(row.id, value);
    }
}

// Applies the value once, to the setting behind the token, instead of pinning the token itself.
// Holding 20000 on 0x080 sets the throttle to 16384, and that is what later reads return.
void Simulation::hold(uint32_t token, double value) {
    const auto* row = find_row(token);
    // Unknown ids, display-only tokens and non-finite values are dropped silently. The finite test
    // protects all setters in one place: std::clamp would let a NaN through into the state, and
    // std::fmod turns an infinity into NaN.
    if (row && row->apply && std::isfinite(value)) row->apply(*this, value);
}

}  // namespace sim
