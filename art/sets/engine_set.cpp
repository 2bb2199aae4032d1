// Pictures of the engine set: the eight dials, each by day and lit, with their pointers.
#include "engine_dials.h"
#include "gauges/engine/engine_set/engine_set_art.h"

namespace {

using namespace engine_set;

void make(art::Output& out) {
    engine_art::make_tachometer(out, TACHOMETER_PICTURES);
    engine_art::make_manifold(out, MANIFOLD_PICTURES);
    engine_art::make_fuel_pressure(out, FUEL_PRESSURE_PICTURES);
    engine_art::make_outside_air(out, OUTSIDE_AIR_PICTURES);
    engine_art::make_oil_pressure(out, OIL_PRESSURE_PICTURES);
    engine_art::make_cylinder_head(out, CYLINDER_HEAD_PICTURES);
    engine_art::make_oil_temp(out, OIL_TEMP_PICTURES);
    engine_art::make_carb_air(out, CARB_AIR_PICTURES);
}

art::RegisterSet registered("engine_set", make);

}  // namespace
