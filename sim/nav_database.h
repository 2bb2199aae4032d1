// The radio stations around the home field: VOR (some with DME) and NDB, with positions in
// nautical miles north and east of the field's reference point.
#pragma once

#include <cstdint>
#include <span>

namespace sim {

struct Station {
    const char* ident;
    enum Kind { vor, vor_dme, ndb } kind;
    uint32_t khz;  // VHF stations in kHz (113900 = 113.90 MHz), NDBs in kHz
    double north_nm, east_nm;
    double range_nm;
};

std::span<const Station> nav_database();
// The station on this frequency and of these kinds nearest to the point, or null.
const Station* find_station(uint32_t khz, bool vhf, double north_nm, double east_nm);

}  // namespace sim
