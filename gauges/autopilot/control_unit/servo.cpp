#include "servo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "settings_record.h"

double pitch_integral = 0.0;

namespace {

// Command events; the value is the command, -16384 .. 16384.
constexpr uint32_t RUDDER_COMMAND = 0x100a0;
constexpr uint32_t AILERON_COMMAND = 0x1009f;
constexpr uint32_t ELEVATOR_COMMAND = 0x1009e;
constexpr double COMMAND_LIMIT = 16384.0;

// An oil-pressure value engines 2 to 4 report when they are not there; it counts as none.
constexpr double ABSENT_ENGINE_OIL_PRESSURE = 7080.0;

// Bound at install in this order. Oil pressures are raw values (x 55/16384 in the supply factor).
MODULE_VAR oil_pressure_vars[4] = {var(0x94), var(0xb7), var(0xda), var(0xfd)};
MODULE_VAR engaged_var = var(0x67);          // engaged only at exactly 1.0
MODULE_VAR heading_setting_var = var(0x6b);  // degrees
MODULE_VAR heading_var = var(0x54);          // degrees
MODULE_VAR bank_var = var(0x50);             // degrees
MODULE_VAR pitch_var = var(0x4e);            // degrees
MODULE_VAR suction_var = var(0x161);         // inches of mercury

double limit(double value, double low, double high) { return value < low ? low : value > high ? high : value; }

// Drops the fraction, then limits. A command that is no number at all commands nothing.
int32_t command_value(double command) {
    if (std::isnan(command)) return 0;
    return int32_t(limit(std::trunc(command), -COMMAND_LIMIT, COMMAND_LIMIT));
}

void send_commands(int32_t rudder, int32_t aileron, int32_t elevator) {
    trigger_key_event(RUDDER_COMMAND, uint32_t(rudder));
    trigger_key_event(AILERON_COMMAND, uint32_t(aileron));
    trigger_key_event(ELEVATOR_COMMAND, uint32_t(elevator));
}

// A supply or suction factor as the servos can take it: never negative, never infinite, and none at
// all for a reading that is no number. A broken reading can then stop the servos or drive them to
// their stops, but never the wrong way.
double factor(double value) {
    if (std::isnan(value)) return 0.0;
    return limit(value, 0.0, std::numeric_limits<double>::max());
}

// The highest engine oil pressure drives the servos' supply; a pressure that is no number counts
// as none, so that it cannot hide the other engines'. (Below 0 the factor is 0 in any case.)
double supply_factor() {
    double highest = 0.0;
    for (int engine = 0; engine < 4; ++engine) {
        double value = oil_pressure_vars[engine].var_value.n;
        if (std::isnan(value) || (engine > 0 && value == ABSENT_ENGINE_OIL_PRESSURE)) continue;
        highest = std::max(highest, value);
    }
    return factor(highest * 55.0 / 16384.0 * (1.0 / 42.0));
}

// Heading, heading setting, pitch and bank all finite: the errors mean something.
bool attitude_readable() {
    for (const MODULE_VAR* v : {&heading_setting_var, &heading_var, &pitch_var, &bank_var})
        if (!std::isfinite(v->var_value.n)) return false;
    return true;
}

// Each sensitivity term runs from 0 (channel off) through 24 (middle) to 48.
double gain(const Setting& sensitivity) { return read_setting(sensitivity) + 24; }

// Each command is an error term times its gain, then times the suction and supply factors and
// 1/8, multiplied strictly left to right: the rounding of every product is part of the law.
struct Factors {
    double suction, supply;
    double applied_to(double term) const { return term * suction * supply * 0.125; }
};

// Heading hold, only while the bank setting asks for less than 5 degrees either way.
double rudder_command(const Factors& f) {
    if (std::abs(read_setting(bank_setting)) >= 10) return 0.0;
    double e = heading_var.var_value.n - heading_setting_var.var_value.n;
    if (e > 180) e -= 360;
    if (e < -180) e += 360;
    e = limit(e, -5, 5);
    return f.applied_to(e * -1000 * gain(rudder_sensitivity));
}

// Settings are half degrees; the division drops the remainder towards zero.
double elevator_command(const Factors& f) {
    double p = limit(read_setting(pitch_setting) / 2 + pitch_var.var_value.n, -3, 3);
    pitch_integral = limit(pitch_integral + p, -100, 100);
    return f.applied_to((25 * pitch_integral + 1000 * p) * gain(elevator_sensitivity));
}

double aileron_command(const Factors& f) {
    double b = limit(bank_var.var_value.n - read_setting(bank_setting) / 2, -3, 3);
    return f.applied_to(b * 1000 * gain(aileron_sensitivity));
}

}  // namespace

void bind_servo_variables() {
    for (MODULE_VAR& v : oil_pressure_vars) initialize_var(&v);
    for (MODULE_VAR* v : {&engaged_var, &heading_setting_var, &heading_var, &bank_var, &pitch_var, &suction_var})
        initialize_var(v);
}

void servo_update() {
    if (!settings) return;
    const double was_engaged = engaged_var.var_value.n;
    lookup_var(&engaged_var);
    if (engaged_var.var_value.n != 1.0) {
        if (was_engaged != 1.0) return;
        pitch_integral = 0.0;  // just disengaged: the servos let go once
        send_commands(0, 0, 0);
        return;
    }
    for (MODULE_VAR* v : {&heading_setting_var, &heading_var, &pitch_var, &bank_var, &suction_var}) lookup_var(v);
    for (MODULE_VAR& v : oil_pressure_vars) lookup_var(&v);

    // An attitude or heading that is no number would steer the servos by nothing, and a pitch error
    // that is none would stay in the integral for good: the servos hold still for this update
    // instead, and the integral keeps what it had.
    if (!attitude_readable()) {
        send_commands(0, 0, 0);
        return;
    }
    const Factors factors = {.suction = factor(suction_var.var_value.n * 0.2), .supply = supply_factor()};
    const int32_t rudder = command_value(rudder_command(factors));
    const int32_t elevator = command_value(elevator_command(factors));
    const int32_t aileron = command_value(aileron_command(factors));
    send_commands(rudder, aileron, elevator);
}

void release_servos() {
    lookup_var(&engaged_var);
    if (engaged_var.var_value.n == 1.0) send_commands(0, 0, 0);
}
