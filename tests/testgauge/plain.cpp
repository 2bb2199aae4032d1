// "Test-Gauge-Plain": one picture and one needle, no mouse areas.
#include "gauge.h"
#include "testgauge_art.h"

using namespace testgauge;

// Builds a gauge whose needle, the only child of the face, reads variable 0x7001 with no callback,
// calibration table or turning limit.
static ELEMENT_NEEDLE hand = {
    .header = element_header(ELEMENT_TYPE_NEEDLE, NEEDLE, {100, 75}, IMAGE_USE_TRANSPARENCY, nullptr, nullptr,
                             {NEEDLE_PIVOT_X, NEEDLE_PIVOT_Y}),
    .source_var = var(0x7001),
    .update_cb = nullptr,
    .reference = {0, 0},
    .nonlinearity = nullptr,
    .nonlinearity_table_size = 0,
    .max_degrees_per_tick = 0};
// The null entry ends the list, so new elements go before it.
static ELEMENT_HEADER* face_children[] = {&hand.header, nullptr};
static ELEMENT_STATIC_IMAGE face = {
    .header = element_header(ELEMENT_TYPE_STATIC_IMAGE, FACE, {0, 0}, 0, face_children)};

GAUGE_MODULE("Test-Gauge-Plain", 50, face, nullptr);
