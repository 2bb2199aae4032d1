// The engine dials' pictures, drawn once for the two modules that show them: the engine set
// (all eight) and the carburettor temperature gauge (the carburettor air dial alone). Each call
// writes a dial's day face, night face and its day and night pointers under the module's numbers.
#pragma once

#include "artset.h"
#include "gauges/engine/dials/dial_pictures.h"

namespace engine_art {

using engine_dials::DialPictures;

void make_tachometer(art::Output& out, const DialPictures& pictures);
void make_manifold(art::Output& out, const DialPictures& pictures);
void make_fuel_pressure(art::Output& out, const DialPictures& pictures);
void make_outside_air(art::Output& out, const DialPictures& pictures);
void make_oil_pressure(art::Output& out, const DialPictures& pictures);
void make_cylinder_head(art::Output& out, const DialPictures& pictures);
void make_oil_temp(art::Output& out, const DialPictures& pictures);
void make_carb_air(art::Output& out, const DialPictures& pictures);

}  // namespace engine_art
