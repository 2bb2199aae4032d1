// Pictures and sound of the fuel quantity gauge: the fan-shaped dial from E to F in gallons above
// the tank selector's plate, the lit dial, the day and lit pointers, and the selector knob turned
// to each of its four tanks. The gallon marks are placed through the pointer's own table.
#include <cmath>
#include <iterator>

#include "artset.h"
#include "gauges/engine/fuel_quantity/fuel_quantity_art.h"
#include "sound/sounds.h"
#include "toolkit/toolkit.h"

namespace {

using namespace fuel_quantity;

const art::Point pivot = PIVOT;
const art::Point knob_centre{KNOB_AT.x + KNOB_SIZE / 2.0, KNOB_AT.y + KNOB_SIZE / 2.0};

// Gallons to pointer angle: the pointer's table with each raw value read as gallons.
art::AngleLaw gallon_law() {
    NONLINEARITY rows[std::size(pointer_table)];
    for (size_t k = 0; k < std::size(rows); ++k) {
        rows[k] = pointer_table[k];
        rows[k].value = pointer_table[k].value / FULL_TANK * CAPACITY_GALLONS;
    }
    return art::AngleLaw::from_table(rows, pivot);
}

art::Rgb plate_colour(const art::Look& look) { return art::mix(look.face, look.metal_dark, 0.5); }

// The dial: a window over the top of the face with its gallon scale; `height` rows of plate
// around it (the whole face, or the lit dial's rows).
void draw_dial(cairo_t* cr, const art::Look& look) {
    art::rounded_rect(cr, 6, 6, FACE_WIDTH - 12, NIGHT_FACE_HEIGHT - 10, 10);
    art::fill_metal(cr, 6, 6, FACE_WIDTH - 6, NIGHT_FACE_HEIGHT - 4, look);
    art::rounded_rect(cr, 10, 10, FACE_WIDTH - 20, NIGHT_FACE_HEIGHT - 18, 7);
    art::set_colour(cr, look.face);
    cairo_fill(cr);

    const art::AngleLaw law = gallon_law();
    art::set_colour(cr, look.ink);
    art::draw_ticks(cr, law, pivot, 0, 200, 10, 104, 113, 1.5);
    const double labelled[] = {0, 20, 50, 90, 130, 160, 190, CAPACITY_GALLONS};
    for (double g : labelled) {
        art::draw_ticks(cr, law, pivot, g, g, 1, 97, 113, 3);
        std::string text = g == 0 ? "E" : g == CAPACITY_GALLONS ? "F" : art::whole_number(g);
        // Outside the arc, where the numerals stand far enough apart to read.
        art::Point at = art::polar(pivot, 123, law.degrees(g));
        art::text_centred(cr, text, at.x, at.y, g == 0 || g == CAPACITY_GALLONS ? 14 : 11, art::Typeface::sans_bold);
    }
    art::text_centred(cr, "FUEL", FACE_WIDTH / 2.0, 21, 12, art::Typeface::sans_bold);
    art::text_centred(cr, "U.S. GALLONS", FACE_WIDTH / 2.0, 95, 8, art::Typeface::narrow_bold);
    art::text_centred(cr, "CAPACITY 202", FACE_WIDTH / 2.0, 109, 8, art::Typeface::narrow_bold);
}

void make_face(art::Output& out, const art::Look& look) {
    art::Picture face(FACE_WIDTH, FACE_HEIGHT);
    cairo_t* cr = face.cr();
    art::rounded_rect(cr, 0.5, 0.5, FACE_WIDTH - 1, FACE_HEIGHT - 1, 12);
    art::set_colour(cr, plate_colour(look));
    cairo_fill(cr);
    draw_dial(cr, look);

    // The selector: each tank's legend in its click box and an index where the knob points.
    art::set_colour(cr, look.ink);
    for (const TankLabel& t : TANKS) {
        double cx = t.box_at.x + (t.degrees == 225 || t.degrees == 135 ? 27.0 : LABEL_BOX_WIDTH - 27.0);
        double cy = t.box_at.y + (t.degrees > 180 ? 18.0 : 26.0);
        art::text_centred(cr, t.lines[0], cx, cy, 12, art::Typeface::sans_bold);
        art::text_centred(cr, t.lines[1], cx, cy + 15, 12, art::Typeface::sans_bold);
        art::stroke_line(cr, art::polar(knob_centre, 50, t.degrees), art::polar(knob_centre, 58, t.degrees), 3);
    }
    art::text_centred(cr, "TANK SELECTOR", FACE_WIDTH / 2.0, 268, 10, art::Typeface::narrow_bold);
    out.bitmap(FACE, face);
}

void make_night_face(art::Output& out, const art::Look& look) {
    art::Picture face(FACE_WIDTH, NIGHT_FACE_HEIGHT);
    cairo_t* cr = face.cr();
    // Square below, so that it meets the day plate's rows without a gap.
    cairo_rectangle(cr, 0, 12, FACE_WIDTH, NIGHT_FACE_HEIGHT - 12);
    art::rounded_rect(cr, 0.5, 0.5, FACE_WIDTH - 1, NIGHT_FACE_HEIGHT, 12);
    art::set_colour(cr, plate_colour(look));
    cairo_fill(cr);
    draw_dial(cr, look);
    out.bitmap(NIGHT_FACE, face);
}

// The pointer's blade, from BLADE_FROM out to a point at the tip.
void make_pointer(art::Output& out, const art::Look& look, unsigned number) {
    art::Picture pointer(POINTER_WIDTH, POINTER_HEIGHT);
    cairo_t* cr = pointer.cr();
    const double mid = POINTER_PIVOT.y + 0.5, tip = POINTER_WIDTH - 0.5;
    cairo_move_to(cr, BLADE_FROM, mid - 2.5);
    cairo_line_to(cr, tip - 8, mid - 2.5);
    cairo_line_to(cr, tip, mid);
    cairo_line_to(cr, tip - 8, mid + 2.5);
    cairo_line_to(cr, BLADE_FROM, mid + 2.5);
    cairo_close_path(cr);
    art::set_colour(cr, look.ink);
    cairo_fill(cr);
    out.bitmap(number, pointer, art::BitDepth::palette8);
}

// The knob: a fluted skirt with a bar across it whose white-lined point looks at the tank.
void make_knob(art::Output& out, const art::Look& look, unsigned number, double degrees) {
    art::Picture knob(KNOB_SIZE, KNOB_SIZE);
    cairo_t* cr = knob.cr();
    const art::Point c{KNOB_SIZE / 2.0, KNOB_SIZE / 2.0};
    cairo_arc(cr, c.x, c.y, 36, 0, 2 * M_PI);
    art::set_colour(cr, look.metal_dark);
    cairo_fill(cr);
    art::set_colour(cr, art::mix(look.metal_dark, look.face, 0.6));
    for (int k = 0; k < 24; ++k) {
        art::stroke_line(cr, art::polar(c, 31, k * 15.0), art::polar(c, 36, k * 15.0), 2);
    }
    cairo_arc(cr, c.x, c.y, 29, 0, 2 * M_PI);
    art::fill_metal(cr, c.x - 29, c.y - 29, c.x + 29, c.y + 29, look);

    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, degrees * M_PI / 180);
    cairo_move_to(cr, -30, -8);
    cairo_line_to(cr, 36, -8);
    cairo_line_to(cr, 47, 0);
    cairo_line_to(cr, 36, 8);
    cairo_line_to(cr, -30, 8);
    cairo_close_path(cr);
    art::set_colour(cr, art::mix(look.metal_dark, {0, 0, 0}, 0.3));
    cairo_fill_preserve(cr);
    art::set_colour(cr, look.metal);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    art::set_colour(cr, look.ink);
    art::stroke_line(cr, {8, 0}, {42, 0}, 3);
    cairo_restore(cr);
    out.bitmap(number, knob);
}

void make(art::Output& out) {
    const art::Look day = art::day_look(), night = art::night_look();
    make_face(out, day);
    make_night_face(out, night);
    make_pointer(out, day, DAY_POINTER);
    make_pointer(out, night, NIGHT_POINTER);
    for (size_t k = 0; k < std::size(TANKS); ++k) make_knob(out, day, KNOB + 3 * unsigned(k), TANKS[k].degrees);
    art::sound::write_module_sounds(out, "Korvan-Tessal-Fuel-Quantity-2k-v1s");
}

art::RegisterSet registered("fuel_quantity", make);

}  // namespace
