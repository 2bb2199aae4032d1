// "Korvan-Tessal-Carb-Temp-2k-v1s": the dual carburettor air temperature indicator on its own, the
// same dial, pointers, tables and callbacks as the engine set's carburettor air dial: scale L for
// engine 1 (left pointer), scale R for engine 2. No mouse areas.
#include "carb_temp_art.h"
#include "gauges/engine/dials/dial_elements.h"
#include "gauges/engine/dials/dials.h"

using namespace carb_temp;
using namespace engine_dials;

namespace {

auto left_table = needle_table(CARB_AIR_1_ROWS, DIAL);
auto right_table = needle_table(CARB_AIR_2_ROWS, DIAL);

//                          token  callback             dial  pivot        picture        table        max
const Pointer LEFT  = pointer(0x90, carb_air_temp_1_cb, DIAL, LEFT_PIVOT,  LEFT_POINTER,  left_table,  6);
const Pointer RIGHT = pointer(0xb3, carb_air_temp_2_cb, DIAL, RIGHT_PIVOT, RIGHT_POINTER, right_table, 6);

}  // namespace

// -- Elements, from the last drawn up to the root ----------------------------------------------

ELEMENT_NEEDLE carb_air_1_night_pointer = needle(LEFT, PICTURES.night_pointer_1, NIGHT_FLAGS, nullptr);
ELEMENT_NEEDLE carb_air_2_night_pointer = needle(RIGHT, PICTURES.night_pointer_2, NIGHT_FLAGS, followed_by<carb_air_1_night_pointer>);
ELEMENT_NEEDLE carb_air_1_pointer = needle(LEFT, PICTURES.pointer_1, DAY_FLAGS, followed_by<carb_air_2_night_pointer>);
ELEMENT_NEEDLE carb_air_2_pointer = needle(RIGHT, PICTURES.pointer_2, DAY_FLAGS, followed_by<carb_air_1_pointer>);
static ELEMENT_ICON night_face_overlay = night_face(PICTURES.night_face, DIAL, followed_by<carb_air_2_pointer>);
static ELEMENT_STATIC_IMAGE dial_face = face(PICTURES.face, DIAL, followed_by<night_face_overlay>);

GAUGE_MODULE("Korvan-Tessal-Carb-Temp-2k-v1s", 100, dial_face, nullptr);
