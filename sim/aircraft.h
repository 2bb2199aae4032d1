// The aircraft as its description folder states it (aircraft/<name>/<name>.xml in JSBSim's format,
// with its engine and propeller files in Engines/): the subset of the format this aircraft uses,
// read once and converted to SI units, except where the format's functions work in its own units.
//
// Functions and flight-control components read and write named properties (JSBSim's standard
// names, such as aero/qbar-psf or fcs/elevator-pos-rad); a property is a slot in a flat array, so
// that evaluation is arithmetic on indices.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vec.h"

namespace sim {

// The properties the simulation writes each step before the description's functions read them,
// and those the flight controls write that the simulation reads: their indices are fixed.
enum StandardProperty {
    qbar_psf, alpha_rad, beta_rad, bi2vel, ci2vel, h_b_mac_ft, p_rad_sec, q_rad_sec, r_rad_sec, wing_area_sqft,
    span_ft, chord_ft, elevator_cmd, aileron_cmd, rudder_cmd, pitch_trim_cmd, flap_cmd, ap_elevator_cmd,
    ap_aileron_cmd, ap_rudder_cmd, gear_pos_norm, roll_trim_cmd, elevator_pos_rad, aileron_pos_rad, rudder_pos_rad,
    flap_pos_deg,
    standard_property_count
};
inline constexpr const char* kStandardPropertyNames[standard_property_count] = {
    "aero/qbar-psf", "aero/alpha-rad", "aero/beta-rad", "aero/bi2vel", "aero/ci2vel", "aero/h_b-mac-ft",
    "velocities/p-aero-rad_sec", "velocities/q-aero-rad_sec", "velocities/r-aero-rad_sec", "metrics/Sw-sqft",
    "metrics/bw-ft", "metrics/cbarw-ft", "fcs/elevator-cmd-norm", "fcs/aileron-cmd-norm", "fcs/rudder-cmd-norm",
    "fcs/pitch-trim-cmd-norm", "fcs/flap-cmd-norm", "ap/elevator-cmd-norm", "ap/aileron-cmd-norm",
    "ap/rudder-cmd-norm", "gear/gear-pos-norm", "fcs/roll-trim-cmd-norm", "fcs/elevator-pos-rad", "fcs/left-aileron-pos-rad",
    "fcs/rudder-pos-rad", "fcs/flap-pos-deg"};

// Named values that the description's functions and components read and write.
class Properties {
public:
    int index(std::string_view name);             // adds the name when new
    int find(std::string_view name) const;        // -1 when absent
    const std::string& name(int index) const { return names_[index]; }
    size_t size() const { return names_.size(); }

private:
    std::vector<std::string> names_;
};

// A piecewise-linear table in one or two variables, held flat beyond its ends.
struct LookupTable {
    int row_property = -1, column_property = -1;  // -1 for the column: one variable
    std::vector<double> rows, columns, data;      // data row-major, one column when 1-D
    double lookup(double row, double column = 0) const;
};

// A function of properties: a tree of operations stored flat, children after their parent.
class Function {
public:
    enum class Op { value, property, product, sum, difference, quotient, table };
    struct Node {
        Op op;
        double value = 0;   // value: the constant; property: unused
        int index = -1;     // property: its index; table: index into tables
        int children = 0;   // how many nodes directly below
        int size = 1;       // this node and everything below it
    };
    std::vector<Node> nodes;
    std::vector<LookupTable> tables;
    int output = -1;  // the property a named function writes, or -1
    std::string name;

    double evaluate(const double* properties) const { return eval(0, properties); }

private:
    double eval(int node, const double* p) const;
};

// One flight-control component, in the order the channels list them.
struct Component {
    enum class Kind { summer, pure_gain, aerosurface_scale, actuator, kinematic };
    Kind kind;
    std::vector<std::pair<int, double>> inputs;  // property and sign
    int name = -1;                               // the component's own property
    int output = -1;                             // its <output>, or -1
    bool clip = false;
    double clip_min = 0, clip_max = 0;
    double gain = 1;                                   // pure_gain
    double range_min = -1, range_max = 1;              // aerosurface_scale
    double rate_limit = 0;                             // actuator, per second; 0 none
    std::vector<double> positions, times;              // kinematic detents and traverse times
};

struct Contact {
    std::string name;
    bool wheel = true;      // BOGEY; a STRUCTURE point only touches
    Vec3 point;             // m, body frame from the centre of gravity (set by the mass model)
    Vec3 structural;        // m, structural frame (x aft, y right, z up)
    double spring = 0;      // N/m
    double damping = 0;     // N s/m
    double static_friction = 0.8, dynamic_friction = 0.5, rolling_friction = 0.02;
    double max_steer_rad = 0;  // 2 pi or more: castering
    enum class Brake { none, left, right } brake = Brake::none;
    bool retractable = false;
    bool castering() const { return max_steer_rad >= 6.28; }
};

struct PointMass {
    std::string name;
    double mass = 0;   // kg
    Vec3 structural;   // m
};

struct FuelTank {
    Vec3 structural;         // m
    double capacity_kg = 0;
    double contents_kg = 0;  // as the description fills it
};

// The piston engine's parameters, as its file names them.
struct PistonEngine {
    std::string name;
    double min_map_pa = 0, max_map_pa = 0;
    double displacement_m3 = 0;
    double max_power_w = 0;
    double cycles = 4;
    double idle_rpm = 0, max_rpm = 0;
    double spark_fail_drop = 0;
    double volumetric_efficiency = 0.85;
    double map_lag_s = 1;
    double static_friction_w = 0;
    double starter_torque_nm = 0, starter_rpm = 0;
    double cooling_factor = 0.5;
    double cylinder_head_mass_kg = 8;
    double bore_m = 0, stroke_m = 0;
    int cylinders = 0;
    double compression_ratio = 7;
    double oil_relief_psi = 60, oil_rpm_max = 1400, design_oil_temperature_k = 358, oil_viscosity_index = 0.25;
    double rated_boost_pa = 0;       // above standard sea-level pressure
    double rated_rpm = 0, rated_power_w = 0;
    double rated_altitude_m = 0;
    double takeoff_boost_pa = 0;     // above standard sea-level pressure, throttle at its stop
    double bsfc_lb_per_hp_h = 0;     // indicated fuel consumption; 0: found from the take-off rating
    LookupTable mixture_efficiency;  // against the fuel-to-air ratio
};

struct Propeller {
    std::string name;
    double ixx = 0;          // kg m^2
    double diameter_m = 0;
    int blades = 0;
    double gear_ratio = 1;   // engine turns per propeller turn
    double min_pitch_deg = 0, max_pitch_deg = 0;  // max: feathered
    double min_rpm = 0, max_rpm = 0;              // of the propeller, the governor's range
    double p_factor = 0;
    double sense = 1;         // 1 clockwise seen from behind
    LookupTable thrust, power;  // against advance ratio (rows) and blade angle (columns)
};

struct EngineMount {
    Vec3 structural;           // m
    Vec3 thruster_structural;  // m
    std::vector<int> feeds;    // tank numbers
    std::shared_ptr<const PistonEngine> engine;
    std::shared_ptr<const Propeller> propeller;
};

struct Aircraft {
    std::string name, folder;

    // metrics
    double wing_area = 0, span = 0, chord = 0;  // m^2, m, m
    Vec3 aero_reference;                        // m, structural

    // mass balance
    double empty_mass = 0;  // kg
    Vec3 empty_cg;          // m, structural
    double inertia[3] = {0, 0, 0}, ixz = 0;  // kg m^2, empty, about its own centre of gravity
    std::vector<PointMass> point_masses;

    std::vector<Contact> contacts;
    std::vector<EngineMount> engines;
    std::vector<FuelTank> tanks;

    Properties properties;
    std::vector<Function> functions;  // named functions, evaluated in order before the axes
    std::vector<Function> axes[6];    // DRAG, SIDE, LIFT (lbf), ROLL, PITCH, YAW (lbf ft)
    std::vector<Component> components;

    enum Axis { drag, side, lift, roll, pitch, yaw };
};

// Reads aircraft/<name>/<name>.xml under `folder` (the aircraft's folder); throws
// std::runtime_error naming the file, line and value at fault. A folder is read once per process.
std::shared_ptr<const Aircraft> load_aircraft(const std::string& folder);

// Converts a value in a unit the format names to SI (or, for the units of the format's own
// functions, leaves it); throws for a unit it does not know.
double to_si(double value, std::string_view unit);

}  // namespace sim
