// The autopilot's servo law: while the simulator reports the autopilot engaged, turns the heading,
// pitch and bank errors into rudder, aileron and elevator commands, sent every update.
#pragma once

#include "gauge.h"

// Sum of the limited pitch errors since the last disengagement, held within -100 .. 100.
extern double pitch_integral;

// Binds the servo law's variables (install).
void bind_servo_variables();
// Once per update, after the element list.
void servo_update();
// Kill: zero commands if the autopilot is engaged.
void release_servos();
