// The two channels between FlightGear and the panel, as the protocol files in data/Protocol
// declare them: what FlightGear sends (panel-out.xml, one line per output frame) and what the
// panel sends back (panel-in.xml). Each field names its property and unit; the files list the
// same properties in the same order, which a test holds them to.
#pragma once

#include <array>
#include <cstddef>

#include "packet.h"

namespace flightgear {

// A field of either channel: the property it carries, its type in the protocol file, its range.
struct Field {
    const char* property;
    const char* type;  // float, int or bool, as the protocol file says
    FieldRange range;  // the name is the unit-bearing short name used in messages
};

// FlightGear's state, in the order of panel-out.xml.
enum In : std::size_t {
    altitude_ft, indicated_altitude_ft, ground_elevation_m, indicated_airspeed_kt, true_airspeed_kt,
    vertical_speed_fps, pitch_deg, roll_deg, heading_magnetic_deg, yaw_rate_degps, lateral_accel_fps2,
    outside_air_degc, suction_inhg, local_day_seconds,
    rpm_1, manifold_inhg_1, oil_temperature_degf_1, oil_pressure_psi_1, cylinder_head_degf_1,
    rpm_2, manifold_inhg_2, oil_temperature_degf_2, oil_pressure_psi_2, cylinder_head_degf_2,
    tank_1_gal, tank_1_capacity_gal, tank_2_gal, tank_2_capacity_gal,
    tank_3_gal, tank_3_capacity_gal, tank_4_gal, tank_4_capacity_gal,
    gear_position_norm, flap_position_norm,
    nav1_in_range, nav2_in_range, nav2_deflection_deg, nav2_to, nav2_from,
    dme_in_range, dme_distance_nm, dme_ground_speed_kt, dme_bearing_deg,
    adf_in_range, adf_bearing_deg,
    in_field_count
};

// The panel's controls, in the order of panel-in.xml.
enum Out : std::size_t {
    elevator, aileron, rudder, ap_elevator, ap_aileron, ap_rudder, elevator_trim, flaps, gear_down, brake_left, brake_right,
    throttle_1, mixture_1, propeller_1, magnetos_1, starter_1, fuel_pump_1, feather_1, carb_heat_1, generator_1,
    throttle_2, mixture_2, propeller_2, magnetos_2, starter_2, fuel_pump_2, feather_2, carb_heat_2, generator_2,
    tank_1_selected, tank_2_selected, tank_3_selected, tank_4_selected,
    battery, beacon, landing_lights, nav_lights, panel_lights, pitot_heat,
    com_mhz, nav1_mhz, nav2_mhz, nav2_course_deg, adf_khz, transponder_code, altimeter_inhg, heartbeat,
    out_field_count
};

const std::array<Field, in_field_count>& in_fields();
const std::array<Field, out_field_count>& out_fields();
// The ranges of the incoming fields, as the packet reader takes them.
const std::array<FieldRange, in_field_count>& in_ranges();

// The protocol files' names (data/Protocol/NAME.xml), as FlightGear's --generic option names them.
constexpr const char* kOutputProtocol = "panel-out";  // FlightGear's output, the panel's input
constexpr const char* kInputProtocol = "panel-in";    // the panel's output, FlightGear's input

}  // namespace flightgear
