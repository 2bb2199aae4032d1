#include "radios.h"

#include <algorithm>
#include <cmath>

#include "units.h"
#include "vec.h"

namespace sim {
namespace {

// Line-of-sight reach of a VHF signal from a station 100 ft up to a receiver this high.
double vhf_reach_nm(double height_m) { return 1.23 * (std::sqrt(std::max(height_m / kFeet, 0.0) + 50.0) + 10.0); }

// The farthest distance the DME's drums can show (two figures and tenths): beyond it the unit
// reports no lock rather than drop the hundreds.
constexpr double kDmeLastReading_nm = 99.9;

}  // namespace

uint32_t Radios::bcd(uint32_t decimal) {
    uint32_t out = 0;
    for (int shift = 0; decimal; shift += 4, decimal /= 10) out |= (decimal % 10) << shift;
    return out;
}

bool Radios::from_bcd(uint32_t value, uint32_t& decimal) {
    decimal = 0;
    for (uint32_t place = 1; value; value >>= 4, place *= 10) {
        if ((value & 0xF) > 9) return false;
        decimal += (value & 0xF) * place;
    }
    return true;
}

uint32_t Radios::vhf_bcd(uint32_t khz) { return bcd((khz - 100000) / 10); }

uint32_t Radios::step_whole(uint32_t khz, Band band, int direction) {
    uint32_t low = band == Band::com ? 118 : 108, high = band == Band::com ? 135 : 117;
    uint32_t mhz = khz / 1000, fraction = khz % 1000;
    mhz = direction > 0 ? (mhz >= high ? low : mhz + 1) : (mhz <= low ? high : mhz - 1);
    return mhz * 1000 + fraction;
}

uint32_t Radios::step_fraction(uint32_t khz, int direction) {
    // 50 kHz channels; the decimals wrap within the megahertz.
    uint32_t mhz = khz / 1000, fraction = khz % 1000 / 50;
    fraction = direction > 0 ? (fraction + 1) % 20 : (fraction + 19) % 20;
    return mhz * 1000 + fraction * 50;
}

void Radios::step_adf_digit(int group) {
    uint32_t hundreds = adf_khz / 100 % 10, tens = adf_khz / 10 % 10, units = adf_khz % 10;
    if (group == 0) hundreds = hundreds >= 9 ? 1 : hundreds + 1;  // 100 .. 999 kHz
    if (group == 1) tens = (tens + 1) % 10;
    if (group == 2) units = (units + 1) % 10;
    adf_khz = hundreds * 100 + tens * 10 + units;
}

void Radios::step_transponder_digit(int digit) {
    uint32_t place = digit == 0 ? 1000 : digit == 1 ? 100 : digit == 2 ? 10 : 1;
    uint32_t d = transponder / place % 10;
    transponder += ((d + 1) % 8) * place - d * place;
}

void Radios::step(double dt, const Inputs& in) {
    out_ = Outputs{};
    const double north_nm = in.north_m / kNauticalMile, east_nm = in.east_m / kNauticalMile;
    const double reach = vhf_reach_nm(in.height_m);
    auto received = [&](const Station* s, double& distance_nm) {
        if (!s || !in.powered) return false;
        distance_nm = std::hypot(s->north_nm - north_nm, s->east_nm - east_nm);
        return distance_nm <= s->range_nm && (s->kind == Station::ndb || distance_nm <= reach);
    };
    auto bearing_to = [&](const Station* s) {
        return wrap_360(std::atan2(s->east_nm - east_nm, s->north_nm - north_nm) / kDeg);
    };

    double d = 0;
    const Station* nav1 = find_station(nav1_khz, true, north_nm, east_nm);
    bool nav1_received = received(nav1, d);
    out_.nav1_lamp = nav1_received && nav1_ident;
    // The DME measures the slant distance; it locks on while that lies within the station's range
    // and within what the drums can show.
    const bool dme_station = nav1_received && nav1->kind == Station::vor_dme;
    const double height_nm = std::max(in.height_m, 0.0) / kNauticalMile;  // the stations stand at the field's height
    const double slant = dme_station ? std::hypot(d, height_nm) : 0.0;
    if (dme_station && slant <= std::min(nav1->range_nm, kDmeLastReading_nm)) {
        out_.dme_valid = true;
        out_.dme_distance_nm = slant;
        if (previous_distance_ >= 0 && dt > 0) {
            double speed = std::fabs(slant - previous_distance_) / dt * 3600.0;
            dme_speed_filter = lag(dme_speed_filter, speed, 2.0, dt);
        }
        previous_distance_ = slant;
        out_.dme_speed_kt = dme_speed_filter;
        out_.dme_bearing_deg = dme_rnav ? dme_selected_bearing : bearing_to(nav1);
    } else {
        previous_distance_ = -1;
        dme_speed_filter = 0;
    }

    const Station* nav2 = find_station(nav2_khz, true, north_nm, east_nm);
    bool nav2_received = received(nav2, d);
    out_.nav2_lamp = nav2_received && nav2_ident;
    if (nav2_received && d > 0.05) {
        double radial = wrap_360(bearing_to(nav2) + 180.0);
        bool from = std::fabs(wrap_180(radial - vor2_course)) < 90.0;
        out_.vor2_to_from = from ? 2 : 1;
        double deviation = from ? wrap_180(vor2_course - radial) : wrap_180(radial + 180.0 - vor2_course);
        out_.vor2_deviation_deg = std::clamp(deviation, -10.0, 10.0);
    }

    const Station* ndb = find_station(adf_khz, false, north_nm, east_nm);
    out_.adf_valid = received(ndb, d);
    out_.adf_lamp = out_.adf_valid && adf_ident;
    if (out_.adf_valid) out_.adf_bearing_deg = wrap_360(bearing_to(ndb) - in.heading_deg);
}

}  // namespace sim
