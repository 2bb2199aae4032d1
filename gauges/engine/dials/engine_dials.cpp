/*
 * Turns raw simulator values into pointer readings for the engine dials other than carburettor
 * air, and swaps each dial's day and night pointers on the way. A callback receives its element's
 * variable, swaps the pointers first, then returns the reading that the needle table places on the
 * scale. The manifold callbacks also read the two shared oil pressure variables, so those must be
 * looked up earlier in the same update.
 */
#include "dials.h"
#include "lighting.h"
#include "readings.h"

using engine_dials::wrapped_pointer_reading;
using engine_dials::wrapped_reading;

MODULE_VAR oil_pressure_1_var = var(0x94);
MODULE_VAR oil_pressure_2_var = var(0xb7);

// Scale tops in reading units, above which each dial wraps round.
constexpr double RPM_TOP = 3500;
constexpr double FUEL_PRESSURE_TOP = 10000;
constexpr double OIL_PRESSURE_TOP = 5000;
// Far above the last row of the cylinder head tables, 4000: readings from 4000 to 10000 hold the
// pointer at the 300 mark, and only beyond 10000 does it wrap, so 10500 reads 500.
constexpr double CYLINDER_HEAD_TOP = 10000;
constexpr double OIL_TEMP_TOP = 4000;

// The two pointers of a large dial are swapped together by either pointer's callback.
static void swap_large_dial(ELEMENT_NEEDLE& day_1, ELEMENT_NEEDLE& night_1, ELEMENT_NEEDLE& day_2,
                            ELEMENT_NEEDLE& night_2) {
    swap_twins({&day_2.header, &day_1.header}, {&night_2.header, &night_1.header});
}

// Both engines' speeds (tokens 0x88, 0xab).
double engine_rpm_cb(MODULE_VAR* var) {
    swap_large_dial(rpm_1_pointer, rpm_1_night_pointer, rpm_2_pointer, rpm_2_night_pointer);
    return wrapped_reading(var->var_value.n, RPM_TOP);
}

double manifold_pressure_1_cb(MODULE_VAR* var) {
    swap_large_dial(manifold_1_pointer, manifold_1_night_pointer, manifold_2_pointer, manifold_2_night_pointer);
    // The oil pressure goes in raw, not through engine_reading, because manifold_reading compares
    // it with a raw 6000. At exactly 6000 the result is 2250 - 660 = 1590; above that the manifold
    // value takes over.
    return engine_dials::manifold_reading(var->var_value.n, oil_pressure_1_var.var_value.n);
}

double manifold_pressure_2_cb(MODULE_VAR* var) {
    swap_large_dial(manifold_1_pointer, manifold_1_night_pointer, manifold_2_pointer, manifold_2_night_pointer);
    return engine_dials::manifold_reading(var->var_value.n, oil_pressure_2_var.var_value.n);
}

// The engine's speed again, through the fuel pressure tables.
double fuel_pressure_1_cb(MODULE_VAR* var) {
    return wrapped_pointer_reading(fuel_pressure_1_pointer, fuel_pressure_1_night_pointer, var, FUEL_PRESSURE_TOP);
}
double fuel_pressure_2_cb(MODULE_VAR* var) {
    return wrapped_pointer_reading(fuel_pressure_2_pointer, fuel_pressure_2_night_pointer, var, FUEL_PRESSURE_TOP);
}

double outside_air_temp_cb(MODULE_VAR* var) {
    swap_twins({&outside_air_pointer.header}, {&outside_air_night_pointer.header});
    return engine_dials::outside_air_reading(var->var_value.n);
}

double oil_pressure_1_cb(MODULE_VAR* var) {
    return wrapped_pointer_reading(oil_pressure_1_pointer, oil_pressure_1_night_pointer, var, OIL_PRESSURE_TOP);
}
double oil_pressure_2_cb(MODULE_VAR* var) {
    return wrapped_pointer_reading(oil_pressure_2_pointer, oil_pressure_2_night_pointer, var, OIL_PRESSURE_TOP);
}

// Engine temperature (tokens 0x90, 0xb3), which the carburettor air dial also shows.
double cylinder_head_temp_1_cb(MODULE_VAR* var) {
    return wrapped_pointer_reading(cylinder_head_1_pointer, cylinder_head_1_night_pointer, var, CYLINDER_HEAD_TOP);
}
double cylinder_head_temp_2_cb(MODULE_VAR* var) {
    return wrapped_pointer_reading(cylinder_head_2_pointer, cylinder_head_2_night_pointer, var, CYLINDER_HEAD_TOP);
}

double oil_temp_1_cb(MODULE_VAR* var) {
    // The wrap point is also the table's last reading, so the pointer falls back as soon as it
    // passes the top mark: 4400 reads 400, the 20 degree point.
    return wrapped_pointer_reading(oil_temp_1_pointer, oil_temp_1_night_pointer, var, OIL_TEMP_TOP);
}
double oil_temp_2_cb(MODULE_VAR* var) {
    return wrapped_pointer_reading(oil_temp_2_pointer, oil_temp_2_night_pointer, var, OIL_TEMP_TOP);
}
