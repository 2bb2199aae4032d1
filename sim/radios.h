// The radio stack: VHF COMM, two VHF NAV receivers (NAV 1 also tunes the DME), the ADF and the
// transponder, with what each receives from the stations of the navigation database.
#pragma once

#include <cstdint>

#include "nav_database.h"

namespace sim {

class Radios {
public:
    // Tuning state.
    uint32_t com_khz = 118000, nav1_khz = 113900, nav2_khz = 113900;
    uint32_t adf_khz = 350;
    uint32_t transponder = 1200;  // four octal digits, written as decimal digits
    double vor2_course = 90;      // degrees, the OBS
    double adf_card = 0;          // degrees, the ADF's compass card
    double dme_selected_bearing = 0;
    bool dme_rnav = false;        // mode: false VOR DME, true R NAV
    bool nav1_ident = true, nav2_ident = true, adf_ident = true;  // ident monitored

    // Tuning steps, as the panel's knobs make them.
    enum class Band { com, nav };
    static uint32_t step_whole(uint32_t khz, Band band, int direction);
    static uint32_t step_fraction(uint32_t khz, int direction);
    void step_adf_digit(int group);          // 0 hundreds, 1 tens, 2 units; each steps up and wraps
    void step_transponder_digit(int digit);  // 0 the first (thousands) .. 3 the last; 0..7 and round

    struct Inputs {
        bool powered = false;
        double north_m = 0, east_m = 0, altitude_m = 0, height_m = 0;
        double heading_deg = 0;  // magnetic (the field has no variation)
    };
    struct Outputs {
        bool dme_valid = false;
        double dme_distance_nm = 0, dme_speed_kt = 0, dme_bearing_deg = 0;
        int vor2_to_from = 0;  // 0 no signal, 1 TO, 2 FROM
        double vor2_deviation_deg = 0;
        bool adf_valid = false;
        double adf_bearing_deg = 90;  // relative; the needle lies sideways without a signal
        bool nav1_lamp = false, nav2_lamp = false, adf_lamp = false;
    };

    // Integrated state: the DME's smoothed closing speed.
    double dme_speed_filter = 0;

    void step(double dt, const Inputs& in);
    const Outputs& outputs() const { return out_; }
    // Four BCD digits after the leading 1 of a VHF frequency (113.90 MHz -> 0x1390), and back.
    static uint32_t vhf_bcd(uint32_t khz);
    static uint32_t bcd(uint32_t decimal);
    static bool from_bcd(uint32_t bcd, uint32_t& decimal);

private:
    Outputs out_;
    double previous_distance_ = -1;
};

}  // namespace sim
