// The carburettor temperature gauge's picture numbers, shared by the gauge and its art set. The
// dial is the engine set's carburettor air dial (gauges/engine/dials/engine_dials_art.h), drawn
// at the gauge's own origin.
#pragma once

#include "framework/panel.h"
#include "gauges/engine/dials/dial_pictures.h"

namespace carb_temp {

constexpr PIXPOINT DIAL = {0, 0};

//                                          face  night face  pointer 1  pointer 2  night 1  night 2
constexpr engine_dials::DialPictures PICTURES = {1000,  4000,       2000,      3000,      5000,    6000};

}  // namespace carb_temp
