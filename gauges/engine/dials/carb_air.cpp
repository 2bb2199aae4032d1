#include "dials.h"
#include "readings.h"

using engine_dials::wrapped_pointer_reading;

// Engine temperature (tokens 0x90, 0xb3) on the carburettor air scales, whose top is 4500.
constexpr double CARB_AIR_TOP = 4500;

double carb_air_temp_1_cb(MODULE_VAR* var) {
    return wrapped_pointer_reading(carb_air_1_pointer, carb_air_1_night_pointer, var, CARB_AIR_TOP);
}

double carb_air_temp_2_cb(MODULE_VAR* var) {
    return wrapped_pointer_reading(carb_air_2_pointer, carb_air_2_night_pointer, var, CARB_AIR_TOP);
}
