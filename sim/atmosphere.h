// The standard atmosphere below the tropopause, with the sea-level pressure and temperature of the
// day. Altitudes in metres above mean sea level.
#pragma once

#include <cmath>

namespace sim {

struct Air {
    double pressure;     // Pa
    double temperature;  // K
    double density;      // kg/m^3
};

class Atmosphere {
public:
    static constexpr double kStandardPressure = 101325.0;  // Pa
    static constexpr double kStandardTemperature = 288.15;  // K
    static constexpr double kLapseRate = 0.0065;            // K/m
    static constexpr double kGasConstant = 287.053;         // J/(kg K)
    static constexpr double kGravity = 9.80665;             // m/s^2
    static constexpr double kExponent = kGravity / (kGasConstant * kLapseRate);  // 5.2559

    double sea_level_pressure = kStandardPressure;
    double sea_level_temperature = kStandardTemperature;

    Air at(double altitude_m) const {
        double h = std::fmin(std::fmax(altitude_m, -1000.0), 11000.0);
        double t = sea_level_temperature - kLapseRate * h;
        double p = sea_level_pressure * std::pow(t / sea_level_temperature, kExponent);
        return {p, t, p / (kGasConstant * t)};
    }

    // Altitude in feet that an altimeter set to `setting_pa` shows at the static pressure `p`.
    static double indicated_altitude_ft(double p, double setting_pa) {
        double metres = kStandardTemperature / kLapseRate * (1.0 - std::pow(p / setting_pa, 1.0 / kExponent));
        return metres / 0.3048;
    }
};

}  // namespace sim
