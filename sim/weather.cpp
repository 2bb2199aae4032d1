/*
 * Holds the wind in two parts: a constant vector worked out once from the cleaned settings, and a
 * gust vector that each step moves on. A step lets the old gust decay and adds fresh noise from
 * normal(), which advances the seeded state, so equal gusts need the same order of steps and
 * draws.
 */
#include "weather.h"

#include <algorithm>
#include <cmath>

#include "units.h"

namespace sim {

Weather::Weather(const WeatherSettings& settings, uint64_t seed) : settings_(settings), state_(seed ^ 0x5DEECE66Dull) {
    settings_.wind_kt = std::isfinite(settings.wind_kt) ? std::max(0.0, settings.wind_kt) : 0.0;
    settings_.wind_from_deg = std::isfinite(settings.wind_from_deg) ? wrap_360(settings.wind_from_deg) : 0.0;
    settings_.turbulence = std::isfinite(settings.turbulence) ? std::clamp(settings.turbulence, 0.0, 1.0) : 0.0;
    const double from = settings_.wind_from_deg * kDeg, speed = settings_.wind_kt * kKnot;
    steady_ = {-speed * std::cos(from), -speed * std::sin(from), 0};
}

// splitmix64, then Box-Muller: portable and exact on every platform, unlike the standard
// library's distributions.
double Weather::normal() {
    auto next = [this] {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The half keeps the result above zero, so the logarithm below stays finite.
        return (double(z >> 11) + 0.5) / double(1ull << 53);  // 0 .. 1, both ends excluded
    };
    const double u = next(), v = next();
    return std::sqrt(-2 * std::log(u)) * std::cos(2 * kPi * v);
}

void Weather::step(double dt, double airspeed) {
    if (settings_.turbulence <= 0 || dt <= 0) return;
    const double sigma = settings_.turbulence * kGustPerTurbulence;
    const double a = std::max(airspeed, 5.0) / kGustLength;  // 1/s
    // This spread keeps the variance at sigma squared for whatever dt. With sigma 2, a 0.2 and dt
    // 1, decay is 0.819 and spread 1.148.
    const double decay = std::exp(-a * dt), spread = sigma * std::sqrt(1 - decay * decay);
    gust_.x = decay * gust_.x + spread * normal();
    gust_.y = decay * gust_.y + spread * normal();
    gust_.z = decay * gust_.z + 0.7 * spread * normal();  // vertical gusts are the smaller
}

}  // namespace sim
