// Pictures of the vertical speed indicator: the day face and its lit twin (the night overlay), and
// the pointer by day and lit. Every mark is placed through the captain's calibration table, the
// way the host turns the pointer.
#include "artset.h"
#include "gauges/flight/vsi/vsi_art.h"
#include "toolkit/toolkit.h"

namespace {

using namespace vsi;

constexpr art::Point PIVOT{PIVOT_X, PIVOT_Y};  // the captain's face is drawn at the gauge origin
constexpr double DIAL_RADIUS = 143, BEZEL = 7;

void make_face(art::Output& out, uint32_t number, const art::Look& look) {
    art::Picture face(FACE_WIDTH, FACE_HEIGHT);
    cairo_t* cr = face.cr();
    art::draw_dial_face(cr, PIVOT, DIAL_RADIUS, BEZEL, look);
    const auto law = art::AngleLaw::from_table(captain_table, PIVOT);
    const double rim = DIAL_RADIUS - BEZEL - 2;
    // A law that places one value at one angle, for the 6 beyond the table's ends.
    const auto at = [](double degrees) { return art::AngleLaw::linear(0, degrees, 1, degrees); };

    art::set_colour(cr, look.ink);
    for (double v : minor_marks) {
        art::draw_ticks(cr, law, PIVOT, v, v, 1, rim - 10, rim, 1.5);
        art::draw_ticks(cr, law, PIVOT, -v, -v, 1, rim - 10, rim, 1.5);
    }
    for (const DialMark& m : dial_marks) {
        art::draw_ticks(cr, law, PIVOT, m.value, m.value, 1, rim - 22, rim, 4);
        art::draw_numerals(cr, law, PIVOT, m.value, m.value, 1, rim - 40, 24,
                           [&](double) { return std::string(m.label); });
    }
    art::draw_ticks(cr, at(SIX_DEGREES), PIVOT, 0, 0, 1, rim - 22, rim, 4);
    art::draw_numerals(cr, at(SIX_DEGREES), PIVOT, 0, 0, 1, rim - 40, 24, [](double) { return std::string("6"); });

    art::text_centred(cr, "UP", PIVOT.x - 34, PIVOT.y - 30, 13);
    art::text_centred(cr, "DOWN", PIVOT.x - 34, PIVOT.y + 30, 13);
    art::text_centred(cr, "VERTICAL SPEED", PIVOT.x + 44, PIVOT.y - 42, 10);
    art::text_centred(cr, "1000 FT PER MIN", PIVOT.x + 44, PIVOT.y + 42, 9);
    out.bitmap(number, face);
}

void make_pointer(art::Output& out, uint32_t number, const art::Look& look) {
    art::Picture pointer(POINTER_WIDTH, POINTER_HEIGHT);
    art::draw_needle(pointer.cr(),
                     {{double(POINTER_PIVOT_X), double(POINTER_PIVOT_Y)}, POINTER_WIDTH - POINTER_PIVOT_X - 2.0,
                      POINTER_PIVOT_X - 1.0, 8, POINTER_PIVOT_Y - 1.0, false},
                     look);
    out.bitmap(number, pointer, art::BitDepth::palette8);
}

void make(art::Output& out) {
    for (bool lit : {false, true}) {
        const art::Look look = lit ? art::night_look() : art::day_look();
        make_face(out, lit ? LIT_FACE : DAY_FACE, look);
        make_pointer(out, lit ? NIGHT_POINTER : DAY_POINTER, look);
    }
}

art::RegisterSet registered("vsi", make);

}  // namespace
