// Every part of the drawing toolkit in day and night looks: a review sheet for the toolkit
// itself and a worked example for the gauges' art sets. Belongs to no module.
#include <cmath>
#include <vector>

#include "artset.h"
#include "toolkit/parts.h"

namespace {

// A needle dial calibrated like a gauge would be: pivot (60, 60) on a 120 x 120 face, a table
// bending the scale (0..40 spread wide, 40..100 squeezed).
NONLINEARITY sample_table[] = {
    {{20, 100}, 0, 0},
    {{20, 20}, 40, 0},
    {{100, 20}, 70, 0},
    {{100, 100}, 100, 0},
};
// The table's points each lie 40 pixels across and 40 up or down from here. The angles worked out
// from them depend on this pivot, so moving it means moving the points too.
constexpr art::Point PIVOT{60, 60};

void make_dial(art::Output& out, uint32_t number, const art::Look& look) {
    art::Picture face(120, 120);
    cairo_t* cr = face.cr();
    art::draw_dial_face(cr, PIVOT, 58, 5, look);
    auto law = art::AngleLaw::from_table(sample_table, PIVOT);
    art::set_colour(cr, look.accent);
    // The band goes down before the ticks, so that the marks crossing it stay on top.
    art::draw_arc_band(cr, law, PIVOT, 85, 100, 44, 4);
    art::set_colour(cr, look.ink);
    art::draw_ticks(cr, law, PIVOT, 0, 100, 5, 42, 48, 1);
    // Steps of 20 fall on every fourth mark of the pass above, so the longer, thicker lines cover
    // the short ones at 0, 20, 40 and so on, up to 100.
    art::draw_ticks(cr, law, PIVOT, 0, 100, 20, 38, 48, 2);
    art::draw_numerals(cr, law, PIVOT, 0, 100, 20, 29, 10);
    out.bitmap(number, face);
}

void make(art::Output& out) {
    const art::Look looks[2] = {art::day_look(), art::night_look()};
    for (int lit = 0; lit < 2; ++lit) {
        const art::Look& look = looks[lit];
        // Day pictures start at 0x1000 and lit ones at 0x2000. A part keeps the same offset in
        // both, so the needle is 0x1100 by day and 0x2100 lit; offsets must stay below 0x1000 or
        // the two ranges collide.
        uint32_t base = 0x1000 + 0x1000 * lit;
        make_dial(out, base, look);

        art::Picture needle(60, 12);
        // With the pivot at x = 8, a length of 48 puts the tip at 56, inside the 60 pixel picture,
        // and a tail of 8 reaches back to its left edge.
        art::draw_needle(needle.cr(), {{8, 6}, 48, 8, 4, 4, true}, look);
        out.bitmap(base + 0x100, needle, art::BitDepth::palette8);

        art::Picture card(120, 120);
        art::draw_compass_card(card.cr(), {60, 60}, 58, 30, look);
        out.bitmap(base + 0x200, card);

        art::Picture strip(300, 24);
        art::draw_compass_strip(strip, {.zero_column = 20, .spacing = 24, .falling = false, .label_size = 10}, look);
        out.bitmap(base + 0x300, strip, art::BitDepth::palette8);

        art::Picture drum(14, 220);
        // Eleven cells of 20 pixels fill the height of 220. The 0 stands at both ends so that a
        // view moving on from 9 meets it again without a jump.
        art::draw_digit_drum(drum, 20, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}, look);
        out.bitmap(base + 0x400, drum, art::BitDepth::palette8);

        int k = 0;
        for (auto position : {art::LeverPosition::up, art::LeverPosition::centre, art::LeverPosition::down}) {
            art::Picture lever(24, 40);
            art::draw_lever_switch(lever, position, look);
            // Numbers go up in threes in the order of the list: up, centre and down become 0x1500,
            // 0x1503 and 0x1506 by day.
            out.bitmap(base + 0x500 + 3 * k++, lever, art::BitDepth::palette8);
        }
        for (int pressed = 0; pressed < 2; ++pressed) {
            art::Picture button(40, 30);
            art::draw_push_button(button, "TEST", pressed, look);
            out.bitmap(base + 0x600 + 3 * pressed, button, art::BitDepth::palette8);
        }
        for (int on = 0; on < 2; ++on) {
            art::Picture lamp(24, 24);
            art::draw_lamp(lamp, {0.1, 0.9, 0.2}, on, look);
            out.bitmap(base + 0x700 + 3 * on, lamp, art::BitDepth::palette8);
        }
        art::Picture placard(110, 36);
        art::draw_placard(placard, {"FUEL PUMPS", "BOTH ON FOR TAKE-OFF"}, look);
        out.bitmap(base + 0x800, placard, art::BitDepth::palette8);

        art::Picture scale(160, 40);
        // 50 units over 140 pixels give 2.8 pixels a unit, so marks 5 apart stand 14 pixels apart
        // and 25 falls at x = 80.
        art::LinearScale line{{10, 28}, {150, 28}, 0, 50};
        art::set_colour(scale.cr(), look.ink);
        art::draw_linear_ticks(scale.cr(), line, 0, 50, 5, 6, 1);
        art::draw_linear_ticks(scale.cr(), line, 0, 50, 10, 10, 2);
        art::draw_linear_numerals(scale.cr(), line, 0, 50, 10, 18, 9);
        out.bitmap(base + 0x900, scale, art::BitDepth::palette8);
    }
}

art::RegisterSet registered("samples", make);

}  // namespace
