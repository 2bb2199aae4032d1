// Night lighting: the panel-lights variable, the night-overlay callback and the twin swap.
//
// Under the panel lights (token 0x0a = 1.0) a lit gauge shows its night twins (drawn bright)
// in place of its day twins; night overlays draw whenever the lights value is not 0.0.
#pragma once

#include <initializer_list>

#include "gauge.h"

// The module's binding of the panel lights, only ever looked up when needed.
extern MODULE_VAR panel_lights_var;

// Night overlay icon callback: picture 0 with the lights on (any non-zero value), none without.
double night_face_cb(MODULE_VAR* var);

// Looks the lights up; true only for exactly 1.0, the value the simulator sets when they are on.
bool panel_lights_exactly_on();

// The twin swap: with the lights exactly on, hides every day twin and shows every night twin;
// otherwise the reverse. Callers list the twins of every copy they serve.
void swap_twins(std::initializer_list<ELEMENT_HEADER*> day, std::initializer_list<ELEMENT_HEADER*> night);
