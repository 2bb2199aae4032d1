#include "nav_database.h"

#include <cmath>

namespace sim {
namespace {

// clang-format off
constexpr Station kStations[] = {
    {"HMV", Station::vor_dme, 113900,   0.5,   0.3, 80},   // home, beside the runway
    {"NRV", Station::vor_dme, 115300,  28.0,  -6.0, 120},
    {"ESV", Station::vor_dme, 112500,   6.0,  35.0, 120},
    {"WSV", Station::vor,     110400, -10.0, -30.0, 80},
    {"HM",  Station::ndb,        350,   0.0,  -4.0, 25},   // on the approach to runway 09
    {"LKS", Station::ndb,        278, -20.0,  18.0, 50},
};
// clang-format on

}  // namespace

std::span<const Station> nav_database() { return kStations; }

const Station* find_station(uint32_t khz, bool vhf, double north_nm, double east_nm) {
    const Station* best = nullptr;
    double best_distance = 0;
    for (const Station& s : kStations) {
        if (s.khz != khz || (s.kind == Station::ndb) == vhf) continue;
        double d = std::hypot(s.north_nm - north_nm, s.east_nm - east_nm);
        if (!best || d < best_distance) best = &s, best_distance = d;
    }
    return best;
}

}  // namespace sim
