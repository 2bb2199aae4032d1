// The air the aircraft flies through: a steady wind and seeded, deterministic turbulence.
//
// The turbulence is three independent gust components, each white noise through a first-order
// filter whose bandwidth is the airspeed over the gusts' length scale (Dryden's form, simplified to
// first order), drawn from the simulation's own generator: the same seed flies the same gusts.
#pragma once

#include <cstdint>

#include "vec.h"

namespace sim {

struct WeatherSettings {
    double wind_from_deg = 0;  // where the wind blows from, true, 0 .. 360
    double wind_kt = 0;        // knots
    double turbulence = 0;     // 0 calm, 0.3 light, 0.6 moderate, 1 severe
};

class Weather {
public:
    Weather() = default;
    Weather(const WeatherSettings& settings, uint64_t seed);

    // One step: the gusts move on for `dt` seconds at the airspeed (m/s).
    void step(double dt, double airspeed);
    Vec3 steady_wind() const { return steady_; }       // m/s, earth frame: where the air moves to
    Vec3 wind() const { return steady_ + gust_; }      // with the gusts
    const WeatherSettings& settings() const { return settings_; }

    static constexpr double kGustLength = 300;       // m
    static constexpr double kGustPerTurbulence = 4;  // m/s of the gusts' spread at turbulence 1

private:
    double normal();  // a standard normal deviate from the generator

    WeatherSettings settings_;
    Vec3 steady_, gust_;
    uint64_t state_ = 0;
};

}  // namespace sim
