// The engine dials' element callbacks, written once and compiled into each module that draws the
// dials: the engine instrument set (every dial) and the carburettor temperature gauge (the
// carburettor air dial alone, carb_air.cpp).
//
// Every pointer callback first swaps its day and night pointers by the panel lights, then returns
// its reading. Each module defines the pointers that the callbacks it compiles in swap, under the
// names below, at its own places and picture numbers.
#pragma once

#include "gauge.h"

// [SECTION] Carburettor air temperature (carb_air.cpp): both modules

extern ELEMENT_NEEDLE carb_air_1_pointer, carb_air_1_night_pointer;  // left scale, engine 1
extern ELEMENT_NEEDLE carb_air_2_pointer, carb_air_2_night_pointer;  // right scale, engine 2

double carb_air_temp_1_cb(MODULE_VAR* var);
double carb_air_temp_2_cb(MODULE_VAR* var);

// [SECTION] The other dials of the engine set (engine_dials.cpp)

extern ELEMENT_NEEDLE rpm_1_pointer, rpm_1_night_pointer, rpm_2_pointer, rpm_2_night_pointer;
extern ELEMENT_NEEDLE manifold_1_pointer, manifold_1_night_pointer, manifold_2_pointer, manifold_2_night_pointer;
extern ELEMENT_NEEDLE fuel_pressure_1_pointer, fuel_pressure_1_night_pointer;
extern ELEMENT_NEEDLE fuel_pressure_2_pointer, fuel_pressure_2_night_pointer;
extern ELEMENT_NEEDLE outside_air_pointer, outside_air_night_pointer;
extern ELEMENT_NEEDLE oil_pressure_1_pointer, oil_pressure_1_night_pointer;
extern ELEMENT_NEEDLE oil_pressure_2_pointer, oil_pressure_2_night_pointer;
extern ELEMENT_NEEDLE cylinder_head_1_pointer, cylinder_head_1_night_pointer;
extern ELEMENT_NEEDLE cylinder_head_2_pointer, cylinder_head_2_night_pointer;
extern ELEMENT_NEEDLE oil_temp_1_pointer, oil_temp_1_night_pointer;
extern ELEMENT_NEEDLE oil_temp_2_pointer, oil_temp_2_night_pointer;

// Oil pressure of each engine (tokens 0x94, 0xb7), bound at install and looked up at the start of
// every update, before the manifold pointers read them.
extern MODULE_VAR oil_pressure_1_var, oil_pressure_2_var;

double engine_rpm_cb(MODULE_VAR* var);
double manifold_pressure_1_cb(MODULE_VAR* var);
double manifold_pressure_2_cb(MODULE_VAR* var);
double fuel_pressure_1_cb(MODULE_VAR* var);
double fuel_pressure_2_cb(MODULE_VAR* var);
double outside_air_temp_cb(MODULE_VAR* var);
double oil_pressure_1_cb(MODULE_VAR* var);
double oil_pressure_2_cb(MODULE_VAR* var);
double cylinder_head_temp_1_cb(MODULE_VAR* var);
double cylinder_head_temp_2_cb(MODULE_VAR* var);
double oil_temp_1_cb(MODULE_VAR* var);
double oil_temp_2_cb(MODULE_VAR* var);
