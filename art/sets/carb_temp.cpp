// Pictures of the carburettor temperature gauge: the engine set's carburettor air dial, by day and
// lit, with its pointers, under this module's numbers.
#include "engine_dials.h"
#include "gauges/engine/carb_temp/carb_temp_art.h"

namespace {

void make(art::Output& out) { engine_art::make_carb_air(out, carb_temp::PICTURES); }

art::RegisterSet registered("carb_temp", make);

}  // namespace
