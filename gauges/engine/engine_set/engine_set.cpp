// "Korvan-Tessal-Engine-Set-2k-v1s": the eight engine dials of the main panel, both engines at
// once. Top row: tachometer, manifold pressure, fuel pressure, outside air temperature; bottom
// row: the dual dials of oil pressure, cylinder head, oil and carburettor air temperature, engine
// 1 on the left scale and engine 2 on the right. No mouse areas; all behaviour is in the dials'
// callbacks (gauges/engine/dials).
#include "engine_set_art.h"
#include "gauges/engine/dials/dial_elements.h"
#include "gauges/engine/dials/dials.h"

using namespace engine_dials;
using namespace engine_set;

namespace {

// Needle tables in gauge pixels, one per pointer (its night twin shares it).
auto rpm_1_table = needle_table(RPM_ROWS, TACHOMETER);
// The same rows as rpm_1_table in an array of its own, because the host writes the degrees into
// the table it is given.
auto rpm_2_table = needle_table(RPM_ROWS, TACHOMETER);
// Manifold readings run up to 6000 before they wrap but the rows end at 5000, so between the two
// the pointer stands still at the 60 mark.
auto manifold_1_table = needle_table(MANIFOLD_ROWS, MANIFOLD);
auto manifold_2_table = needle_table(MANIFOLD_ROWS, MANIFOLD);
auto fuel_pressure_1_table = needle_table(FUEL_PRESSURE_1_ROWS, FUEL_PRESSURE);
// Built from engine 2's own rows, whose point at 750 is one pixel higher (y 62 against 63); the
// two fuel pressure pointers therefore differ slightly around that reading.
auto fuel_pressure_2_table = needle_table(FUEL_PRESSURE_2_ROWS, FUEL_PRESSURE);
auto outside_air_table = needle_table(OUTSIDE_AIR_ROWS, OUTSIDE_AIR);
auto oil_pressure_1_table = needle_table(OIL_PRESSURE_1_ROWS, OIL_PRESSURE);
// The two tables of a dual dial list their readings in opposite orders, engine 1's falling from
// 5000 and engine 2's rising from 0. Code that walks a table has to accept both directions.
auto oil_pressure_2_table = needle_table(OIL_PRESSURE_2_ROWS, OIL_PRESSURE);
auto cylinder_head_1_table = needle_table(CYLINDER_HEAD_1_ROWS, CYLINDER_HEAD);
auto cylinder_head_2_table = needle_table(CYLINDER_HEAD_2_ROWS, CYLINDER_HEAD);
auto oil_temp_1_table = needle_table(OIL_TEMP_1_ROWS, OIL_TEMP);
auto oil_temp_2_table = needle_table(OIL_TEMP_2_ROWS, OIL_TEMP);
// These rows also feed the separate carburettor temperature gauge. The place shifts only the
// points and leaves the readings alone, so editing a row changes both gauges.
auto carb_air_1_table = needle_table(CARB_AIR_1_ROWS, CARB_AIR);
auto carb_air_2_table = needle_table(CARB_AIR_2_ROWS, CARB_AIR);

// The large dials and the outside-air dial turn at most 360 degrees an update, the dual dials 6.
//                             token  callback                 dial           pivot        picture        table                  max
const Pointer RPM_1          = pointer(0x88, engine_rpm_cb,           TACHOMETER,    LARGE_PIVOT, LARGE_POINTER, rpm_1_table,           360);
// Shares engine_rpm_cb with RPM_1. The callback reads the variable it is handed, so the token here
// is what makes this pointer show engine 2.
const Pointer RPM_2          = pointer(0xab, engine_rpm_cb,           TACHOMETER,    LARGE_PIVOT, LARGE_POINTER, rpm_2_table,           360);
// Only the manifold token is named here. The callback takes the oil pressure from
// oil_pressure_1_var, which engine_set_update has to refresh first.
const Pointer MANIFOLD_1     = pointer(0x98, manifold_pressure_1_cb,  MANIFOLD,      LARGE_PIVOT, LARGE_POINTER, manifold_1_table,      360);
const Pointer MANIFOLD_2     = pointer(0xbb, manifold_pressure_2_cb,  MANIFOLD,      LARGE_PIVOT, LARGE_POINTER, manifold_2_table,      360);
// Reads the same token as RPM_1 but wraps at 10000 instead of 3500. A raw 5120 gives 5120 x
// 0.146484375 = 750, which is the 17 mark on this dial.
const Pointer FUEL_PRESS_1   = pointer(0x88, fuel_pressure_1_cb,      FUEL_PRESSURE, LARGE_PIVOT, LARGE_POINTER, fuel_pressure_1_table, 360);
const Pointer FUEL_PRESS_2   = pointer(0xab, fuel_pressure_2_cb,      FUEL_PRESSURE, LARGE_PIVOT, LARGE_POINTER, fuel_pressure_2_table, 360);
// The one pointer that passes a reference, the point (60, 6) in its picture; the others keep the
// default {0, 0}. Its limit is 6 degrees an update.
const Pointer OUTSIDE_AIR_T  = pointer(0x15e, outside_air_temp_cb,    OUTSIDE_AIR,   AIR_PIVOT,   AIR_POINTER,   outside_air_table,     6, AIR_REFERENCE);
const Pointer OIL_PRESS_1    = pointer(0x94, oil_pressure_1_cb,       OIL_PRESSURE,  LEFT_PIVOT,  LEFT_POINTER,  oil_pressure_1_table,  6);
const Pointer OIL_PRESS_2    = pointer(0xb7, oil_pressure_2_cb,       OIL_PRESSURE,  RIGHT_PIVOT, RIGHT_POINTER, oil_pressure_2_table,  6);
// Shares its token with CARB_AIR_1, yet the two pointers can part because their scales wrap at
// different tops. A reading of 5000 holds this one at 300 degrees, while the carburettor air
// pointer wraps at 4500 and shows the point for 500, about 29 degrees.
const Pointer CYL_HEAD_1     = pointer(0x90, cylinder_head_temp_1_cb, CYLINDER_HEAD, LEFT_PIVOT,  LEFT_POINTER,  cylinder_head_1_table, 6);
const Pointer CYL_HEAD_2     = pointer(0xb3, cylinder_head_temp_2_cb, CYLINDER_HEAD, RIGHT_PIVOT, RIGHT_POINTER, cylinder_head_2_table, 6);
const Pointer OIL_TEMP_1     = pointer(0x93, oil_temp_1_cb,           OIL_TEMP,      LEFT_PIVOT,  LEFT_POINTER,  oil_temp_1_table,      6);
const Pointer OIL_TEMP_2     = pointer(0xb6, oil_temp_2_cb,           OIL_TEMP,      RIGHT_PIVOT, RIGHT_POINTER, oil_temp_2_table,      6);
const Pointer CARB_AIR_1     = pointer(0x90, carb_air_temp_1_cb,      CARB_AIR,      LEFT_PIVOT,  LEFT_POINTER,  carb_air_1_table,      6);
const Pointer CARB_AIR_2     = pointer(0xb3, carb_air_temp_2_cb,      CARB_AIR,      RIGHT_PIVOT, RIGHT_POINTER, carb_air_2_table,      6);

}  // namespace

// -- Elements, from the last drawn up to the root ----------------------------------------------
// The night pointers come last, in the order of their day pointers.

ELEMENT_NEEDLE carb_air_1_night_pointer = needle(CARB_AIR_1, CARB_AIR_PICTURES.night_pointer_1, NIGHT_FLAGS, nullptr);
// Each element names the one drawn after it, so the chain is written backwards: followed_by needs
// its target declared already, and the nullptr above ends the list. To insert an element, point it
// at its successor and make its predecessor point at it.
ELEMENT_NEEDLE carb_air_2_night_pointer = needle(CARB_AIR_2, CARB_AIR_PICTURES.night_pointer_2, NIGHT_FLAGS, followed_by<carb_air_1_night_pointer>);
ELEMENT_NEEDLE oil_temp_1_night_pointer = needle(OIL_TEMP_1, OIL_TEMP_PICTURES.night_pointer_1, NIGHT_FLAGS, followed_by<carb_air_2_night_pointer>);
ELEMENT_NEEDLE oil_temp_2_night_pointer = needle(OIL_TEMP_2, OIL_TEMP_PICTURES.night_pointer_2, NIGHT_FLAGS, followed_by<oil_temp_1_night_pointer>);
// A night pointer takes the same Pointer as its day twin, so token, callback, table and pivot
// agree and both get the same reading. Only the picture and the added IMAGE_USE_BRIGHT differ.
ELEMENT_NEEDLE cylinder_head_1_night_pointer = needle(CYL_HEAD_1, CYLINDER_HEAD_PICTURES.night_pointer_1, NIGHT_FLAGS, followed_by<oil_temp_2_night_pointer>);
ELEMENT_NEEDLE cylinder_head_2_night_pointer = needle(CYL_HEAD_2, CYLINDER_HEAD_PICTURES.night_pointer_2, NIGHT_FLAGS, followed_by<cylinder_head_1_night_pointer>);
ELEMENT_NEEDLE oil_pressure_1_night_pointer = needle(OIL_PRESS_1, OIL_PRESSURE_PICTURES.night_pointer_1, NIGHT_FLAGS, followed_by<cylinder_head_2_night_pointer>);
ELEMENT_NEEDLE oil_pressure_2_night_pointer = needle(OIL_PRESS_2, OIL_PRESSURE_PICTURES.night_pointer_2, NIGHT_FLAGS, followed_by<oil_pressure_1_night_pointer>);
// This dial has a single pointer, so it uses the engine 1 picture number and puts one link in the
// chain where the other dials put two.
ELEMENT_NEEDLE outside_air_night_pointer = needle(OUTSIDE_AIR_T, OUTSIDE_AIR_PICTURES.night_pointer_1, NIGHT_FLAGS, followed_by<oil_pressure_2_night_pointer>);
ELEMENT_NEEDLE fuel_pressure_1_night_pointer = needle(FUEL_PRESS_1, FUEL_PRESSURE_PICTURES.night_pointer_1, NIGHT_FLAGS, followed_by<outside_air_night_pointer>);
ELEMENT_NEEDLE fuel_pressure_2_night_pointer = needle(FUEL_PRESS_2, FUEL_PRESSURE_PICTURES.night_pointer_2, NIGHT_FLAGS, followed_by<fuel_pressure_1_night_pointer>);
ELEMENT_NEEDLE manifold_1_night_pointer = needle(MANIFOLD_1, MANIFOLD_PICTURES.night_pointer_1, NIGHT_FLAGS, followed_by<fuel_pressure_2_night_pointer>);
ELEMENT_NEEDLE manifold_2_night_pointer = needle(MANIFOLD_2, MANIFOLD_PICTURES.night_pointer_2, NIGHT_FLAGS, followed_by<manifold_1_night_pointer>);
ELEMENT_NEEDLE rpm_1_night_pointer = needle(RPM_1, TACHOMETER_PICTURES.night_pointer_1, NIGHT_FLAGS, followed_by<manifold_2_night_pointer>);
// First of the night pointers to be drawn. The last day pointer, carb_air_1_pointer, links here,
// which places the whole night run above every face and night face.
ELEMENT_NEEDLE rpm_2_night_pointer = needle(RPM_2, TACHOMETER_PICTURES.night_pointer_2, NIGHT_FLAGS, followed_by<rpm_1_night_pointer>);

// Each dial: its night face, then engine 2's pointer, then engine 1's.
ELEMENT_NEEDLE carb_air_1_pointer = needle(CARB_AIR_1, CARB_AIR_PICTURES.pointer_1, DAY_FLAGS, followed_by<rpm_2_night_pointer>);
ELEMENT_NEEDLE carb_air_2_pointer = needle(CARB_AIR_2, CARB_AIR_PICTURES.pointer_2, DAY_FLAGS, followed_by<carb_air_1_pointer>);
// Drawn over the day face but under the dial's pointers, since a full-face overlay placed later
// would cover them. It is static because no callback refers to it by name, unlike the pointers,
// which dials.h declares extern.
static ELEMENT_ICON carb_air_night_face = night_face(CARB_AIR_PICTURES.night_face, CARB_AIR, followed_by<carb_air_2_pointer>);
// The link from one dial to the next: after oil temperature's last day pointer comes the
// carburettor air night face. The dials are drawn in panel order, tachometer first.
ELEMENT_NEEDLE oil_temp_1_pointer = needle(OIL_TEMP_1, OIL_TEMP_PICTURES.pointer_1, DAY_FLAGS, followed_by<carb_air_night_face>);
ELEMENT_NEEDLE oil_temp_2_pointer = needle(OIL_TEMP_2, OIL_TEMP_PICTURES.pointer_2, DAY_FLAGS, followed_by<oil_temp_1_pointer>);
static ELEMENT_ICON oil_temp_night_face = night_face(OIL_TEMP_PICTURES.night_face, OIL_TEMP, followed_by<oil_temp_2_pointer>);
ELEMENT_NEEDLE cylinder_head_1_pointer = needle(CYL_HEAD_1, CYLINDER_HEAD_PICTURES.pointer_1, DAY_FLAGS, followed_by<oil_temp_night_face>);
ELEMENT_NEEDLE cylinder_head_2_pointer = needle(CYL_HEAD_2, CYLINDER_HEAD_PICTURES.pointer_2, DAY_FLAGS, followed_by<cylinder_head_1_pointer>);
static ELEMENT_ICON cylinder_head_night_face = night_face(CYLINDER_HEAD_PICTURES.night_face, CYLINDER_HEAD, followed_by<cylinder_head_2_pointer>);
ELEMENT_NEEDLE oil_pressure_1_pointer = needle(OIL_PRESS_1, OIL_PRESSURE_PICTURES.pointer_1, DAY_FLAGS, followed_by<cylinder_head_night_face>);
ELEMENT_NEEDLE oil_pressure_2_pointer = needle(OIL_PRESS_2, OIL_PRESSURE_PICTURES.pointer_2, DAY_FLAGS, followed_by<oil_pressure_1_pointer>);
static ELEMENT_ICON oil_pressure_night_face = night_face(OIL_PRESSURE_PICTURES.night_face, OIL_PRESSURE, followed_by<oil_pressure_2_pointer>);
// With no engine 2 pointer on this dial, the night face links straight here, and this pointer
// leads on to the oil pressure dial.
ELEMENT_NEEDLE outside_air_pointer = needle(OUTSIDE_AIR_T, OUTSIDE_AIR_PICTURES.pointer_1, DAY_FLAGS, followed_by<oil_pressure_night_face>);
static ELEMENT_ICON outside_air_night_face = night_face(OUTSIDE_AIR_PICTURES.night_face, OUTSIDE_AIR, followed_by<outside_air_pointer>);
ELEMENT_NEEDLE fuel_pressure_1_pointer = needle(FUEL_PRESS_1, FUEL_PRESSURE_PICTURES.pointer_1, DAY_FLAGS, followed_by<outside_air_night_face>);
ELEMENT_NEEDLE fuel_pressure_2_pointer = needle(FUEL_PRESS_2, FUEL_PRESSURE_PICTURES.pointer_2, DAY_FLAGS, followed_by<fuel_pressure_1_pointer>);
static ELEMENT_ICON fuel_pressure_night_face = night_face(FUEL_PRESSURE_PICTURES.night_face, FUEL_PRESSURE, followed_by<fuel_pressure_2_pointer>);
ELEMENT_NEEDLE manifold_1_pointer = needle(MANIFOLD_1, MANIFOLD_PICTURES.pointer_1, DAY_FLAGS, followed_by<fuel_pressure_night_face>);
ELEMENT_NEEDLE manifold_2_pointer = needle(MANIFOLD_2, MANIFOLD_PICTURES.pointer_2, DAY_FLAGS, followed_by<manifold_1_pointer>);
static ELEMENT_ICON manifold_night_face = night_face(MANIFOLD_PICTURES.night_face, MANIFOLD, followed_by<manifold_2_pointer>);
ELEMENT_NEEDLE rpm_1_pointer = needle(RPM_1, TACHOMETER_PICTURES.pointer_1, DAY_FLAGS, followed_by<manifold_night_face>);
ELEMENT_NEEDLE rpm_2_pointer = needle(RPM_2, TACHOMETER_PICTURES.pointer_2, DAY_FLAGS, followed_by<rpm_1_pointer>);
// Start of the middle run of night faces and day pointers. carb_air_face, the last of the day
// faces, links here.
static ELEMENT_ICON tachometer_night_face = night_face(TACHOMETER_PICTURES.night_face, TACHOMETER, followed_by<rpm_2_pointer>);

// The eight day faces first.
static ELEMENT_STATIC_IMAGE carb_air_face = face(CARB_AIR_PICTURES.face, CARB_AIR, followed_by<tachometer_night_face>);
static ELEMENT_STATIC_IMAGE oil_temp_face = face(OIL_TEMP_PICTURES.face, OIL_TEMP, followed_by<carb_air_face>);
static ELEMENT_STATIC_IMAGE cylinder_head_face = face(CYLINDER_HEAD_PICTURES.face, CYLINDER_HEAD, followed_by<oil_temp_face>);
static ELEMENT_STATIC_IMAGE oil_pressure_face = face(OIL_PRESSURE_PICTURES.face, OIL_PRESSURE, followed_by<cylinder_head_face>);
static ELEMENT_STATIC_IMAGE outside_air_face = face(OUTSIDE_AIR_PICTURES.face, OUTSIDE_AIR, followed_by<oil_pressure_face>);
static ELEMENT_STATIC_IMAGE fuel_pressure_face = face(FUEL_PRESSURE_PICTURES.face, FUEL_PRESSURE, followed_by<outside_air_face>);
static ELEMENT_STATIC_IMAGE manifold_face = face(MANIFOLD_PICTURES.face, MANIFOLD, followed_by<fuel_pressure_face>);
// The root of the chain: 8 faces, then 8 night faces mixed with 15 day pointers, then 15 night
// pointers. An element that cannot be reached from here by the links is not part of the gauge's
// list.
static ELEMENT_STATIC_IMAGE tachometer_face = face(TACHOMETER_PICTURES.face, TACHOMETER, followed_by<manifold_face>);

// -- Gauge routines ----------------------------------------------------------------------------

// The oil pressures are bound before the elements, and looked up before the element list runs,
// so that the manifold pointers read this frame's values.
static void engine_set_install(HINSTANCE_ instance) {
    // No element uses these two variables as its source; the oil pressure pointers hold variables
    // of their own for the same tokens. That is why the module binds them itself.
    initialize_var(&oil_pressure_1_var);
    initialize_var(&oil_pressure_2_var);
    standard_install(instance);
}

static void engine_set_update() {
    // If these came after standard_update, the manifold pointers would choose between the outside
    // air reading and the manifold value from the previous update's oil pressure.
    lookup_var(&oil_pressure_1_var);
    lookup_var(&oil_pressure_2_var);
    standard_update();
}

// Install and update are given explicitly for the sake of the two oil pressure variables. The
// carburettor temperature gauge has no manifold pointers and names neither routine.
GAUGE_MODULE("Korvan-Tessal-Engine-Set-2k-v1s", 100, tachometer_face, nullptr, .install = engine_set_install,
             .update = engine_set_update);
