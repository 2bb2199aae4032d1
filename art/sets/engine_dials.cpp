// Pictures of the engine dials. Every mark is placed through the pointer's own calibration rows,
// read by the value each row prints (gauges/engine/dials/engine_dials_art.h): between rows the
// printed value and the pointer's angle both run linearly with the reading, so a pointer at a
// row's reading, and at every reading between, points at its value on the face. Marks beyond the
// rows' ends, where the pointer never goes, go on at the rate of the nearest two rows.
#include "engine_dials.h"

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "gauges/engine/dials/engine_dials_art.h"
#include "toolkit/toolkit.h"

namespace engine_art {
namespace {

using namespace engine_dials;

constexpr art::Point FACE_CENTRE{DIAL_SIZE / 2.0, DIAL_SIZE / 2.0};
// Small enough that the two rows of the engine set, 9 pixels over each other, keep apart.
constexpr double FACE_RADIUS = 146, BEZEL = 9;

art::Look look_of(bool night) { return night ? art::night_look() : art::day_look(); }

// The angle law of a pointer, by printed value.
art::AngleLaw printed_law(std::span<const DialRow> rows, PIXPOINT pivot) {
    std::vector<NONLINEARITY> table;
    for (const DialRow& r : rows) table.push_back({r.point, r.printed, 0});
    return art::AngleLaw::from_table(table, pivot);
}

// The law between two printed values of `law`, carried on straight past them.
art::AngleLaw carried_on(const art::AngleLaw& law, double a, double b) {
    double from = law.degrees(a);
    return art::AngleLaw::linear(a, from, b, from + std::remainder(law.degrees(b) - from, 360.0));
}

// A face: the round dial, then its marks in the look's ink.
template <class Marks>
void make_face(art::Output& out, unsigned number, bool night, Marks marks) {
    const art::Look look = look_of(night);
    art::Picture face(DIAL_SIZE, DIAL_SIZE);
    cairo_t* cr = face.cr();
    art::draw_dial_face(cr, FACE_CENTRE, FACE_RADIUS, BEZEL, look);
    art::set_colour(cr, look.ink);
    marks(cr, look);
    out.bitmap(number, face);
}

// The shaft boss a pointer turns on.
void draw_boss(cairo_t* cr, art::Point at, double radius, const art::Look& look) {
    art::set_colour(cr, look.metal_dark);
    cairo_arc(cr, at.x, at.y, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    art::set_colour(cr, look.ink);
}

// [SECTION] Pointers

// A large dial's pointer, with its engine's figure on a disc along the blade.
void make_large_pointer(art::Output& out, unsigned number, const char* figure, bool night) {
    const art::Look look = look_of(night);
    const PointerPicture& p = LARGE_POINTER;
    art::Picture pointer(p.width, p.height);
    cairo_t* cr = pointer.cr();
    const art::Point pivot = p.pivot;
    art::draw_needle(cr, art::needle_across(p.width, pivot, 8, 7), look);
    const art::Point disc{pivot.x + 62.0, pivot.y};
    art::set_colour(cr, look.ink);
    cairo_arc(cr, disc.x, disc.y, 8.5, 0, 2 * M_PI);
    cairo_fill(cr);
    art::set_colour(cr, look.face);
    // Upright when the pointer points straight up, as a pilot reads it at the top of the dial.
    cairo_save(cr);
    cairo_translate(cr, disc.x, disc.y);
    cairo_rotate(cr, M_PI / 2);
    art::text_centred(cr, figure, 0, 0, 12);
    cairo_restore(cr);
    out.bitmap(number, pointer, art::BitDepth::palette8);
}

void make_air_pointer(art::Output& out, unsigned number, bool night) {
    const PointerPicture& p = AIR_POINTER;
    art::Picture pointer(p.width, p.height);
    art::draw_needle(pointer.cr(), art::needle_across(p.width, p.pivot, 8, 5), look_of(night));
    out.bitmap(number, pointer, art::BitDepth::palette8);
}

// A dual dial's pointer: a blade with its straight edge on the line from pivot to tip, on the side
// `side` (-1 above, +1 below).
void make_dual_pointer(art::Output& out, unsigned number, const PointerPicture& p, double side, bool night) {
    const art::Look look = look_of(night);
    art::Picture pointer(p.width, p.height);
    cairo_t* cr = pointer.cr();
    const double x0 = p.pivot.x, y0 = p.pivot.y, tip = p.width - 0.5;
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, tip, y0);
    cairo_line_to(cr, tip - 16, y0 + side * 4);
    cairo_line_to(cr, x0, y0 + side * 5);
    cairo_close_path(cr);
    art::set_colour(cr, look.ink);
    cairo_fill(cr);
    out.bitmap(number, pointer, art::BitDepth::palette8);
}

void make_large_pointers(art::Output& out, const DialPictures& pictures) {
    for (bool night : {false, true}) {
        make_large_pointer(out, night ? pictures.night_pointer_1 : pictures.pointer_1, "1", night);
        make_large_pointer(out, night ? pictures.night_pointer_2 : pictures.pointer_2, "2", night);
    }
}

void make_dual_pointers(art::Output& out, const DialPictures& pictures) {
    for (bool night : {false, true}) {
        make_dual_pointer(out, night ? pictures.night_pointer_1 : pictures.pointer_1, LEFT_POINTER, -1, night);
        make_dual_pointer(out, night ? pictures.night_pointer_2 : pictures.pointer_2, RIGHT_POINTER, +1, night);
    }
}

// [SECTION] Large round dials

constexpr art::Point LARGE{double(LARGE_PIVOT.x), double(LARGE_PIVOT.y)};
constexpr double LARGE_RIM = FACE_RADIUS - BEZEL - 4;  // outer end of the marks
constexpr double LARGE_NUMERALS = LARGE_RIM - 36;

// Marks every `minor`, longer and bolder every `major`, figures every `figure`.
void draw_round_scale(cairo_t* cr, const art::AngleLaw& law, double from, double to, double minor, double major,
                      double figure, double figure_from) {
    art::draw_ticks(cr, law, LARGE, from, to, minor, LARGE_RIM - 10, LARGE_RIM, 1.6);
    art::draw_ticks(cr, law, LARGE, from, to, major, LARGE_RIM - 20, LARGE_RIM, 3.5);
    art::draw_numerals(cr, law, LARGE, figure_from, to, figure, LARGE_NUMERALS, 22);
}

void title(cairo_t* cr, const char* text, double y, double size) {
    art::text_centred(cr, text, FACE_CENTRE.x, y, size, art::Typeface::sans);
}

// Sub-labels (units, scales) in the screen face, large enough to read with the dial drawn at a
// third of its size on the panel.
void sub_label(cairo_t* cr, const char* text, double y) { art::text_centred(cr, text, FACE_CENTRE.x, y, 17, art::Typeface::label); }

}  // namespace

void make_tachometer(art::Output& out, const DialPictures& pictures) {
    const art::AngleLaw law = printed_law(RPM_ROWS, LARGE_PIVOT);
    for (bool night : {false, true})
        make_face(out, night ? pictures.night_face : pictures.face, night, [&](cairo_t* cr, const art::Look& look) {
            draw_round_scale(cr, law, 0, 45, 1, 5, 5, 0);
            title(cr, "R.P.M.", 196, 15);
            sub_label(cr, "HUNDREDS", 218);
            draw_boss(cr, LARGE, 11, look);
        });
    make_large_pointers(out, pictures);
}

void make_manifold(art::Output& out, const DialPictures& pictures) {
    const DialRow& first = MANIFOLD_ROWS[0];
    const DialRow& last = MANIFOLD_ROWS[std::size(MANIFOLD_ROWS) - 1];
    const art::AngleLaw law = printed_law(MANIFOLD_ROWS, LARGE_PIVOT);
    const art::AngleLaw beyond = carried_on(law, MANIFOLD_ROWS[std::size(MANIFOLD_ROWS) - 2].printed, last.printed);
    for (bool night : {false, true})
        make_face(out, night ? pictures.night_face : pictures.face, night, [&](cairo_t* cr, const art::Look& look) {
            draw_round_scale(cr, law, first.printed, last.printed, 1, 5, 10, first.printed);
            art::draw_ticks(cr, beyond, LARGE, last.printed + 1, MANIFOLD_FACE_TOP, 1, LARGE_RIM - 10, LARGE_RIM, 1.6);
            art::draw_ticks(cr, beyond, LARGE, last.printed + 5, MANIFOLD_FACE_TOP, 5, LARGE_RIM - 20, LARGE_RIM, 3.5);
            art::draw_numerals(cr, beyond, LARGE, last.printed + 10, MANIFOLD_FACE_TOP, 10, LARGE_NUMERALS, 22);
            art::draw_numerals(cr, beyond, LARGE, MANIFOLD_FACE_TOP, MANIFOLD_FACE_TOP, 1, LARGE_NUMERALS, 16);
            title(cr, "MANIFOLD", 190, 13);
            title(cr, "PRESSURE", 206, 13);
            sub_label(cr, "IN. HG", 228);
            draw_boss(cr, LARGE, 11, look);
        });
    make_large_pointers(out, pictures);
}

void make_fuel_pressure(art::Output& out, const DialPictures& pictures) {
    const art::AngleLaw law = printed_law(FUEL_PRESSURE_1_ROWS, LARGE_PIVOT);
    for (bool night : {false, true})
        make_face(out, night ? pictures.night_face : pictures.face, night, [&](cairo_t* cr, const art::Look& look) {
            draw_round_scale(cr, law, 0, 25, 1, 5, 5, 0);
            title(cr, "FUEL PRESS.", 214, 14);
            sub_label(cr, "LBS. PER SQ. IN.", 238);
            draw_boss(cr, LARGE, 11, look);
        });
    make_large_pointers(out, pictures);
}

void make_outside_air(art::Output& out, const DialPictures& pictures) {
    const art::Point pivot = AIR_PIVOT;
    const art::AngleLaw law = printed_law(OUTSIDE_AIR_ROWS, AIR_PIVOT);
    const double rim = 132, figures = 102;
    for (bool night : {false, true})
        make_face(out, night ? pictures.night_face : pictures.face, night, [&](cairo_t* cr, const art::Look& look) {
            art::draw_ticks(cr, law, pivot, -OUTSIDE_AIR_LIMIT, OUTSIDE_AIR_LIMIT, 5, rim - 10, rim, 1.6);
            art::draw_ticks(cr, law, pivot, -OUTSIDE_AIR_LIMIT, OUTSIDE_AIR_LIMIT, 25, rim - 20, rim, 3.5);
            art::draw_numerals(cr, law, pivot, -OUTSIDE_AIR_LIMIT, OUTSIDE_AIR_LIMIT, 25, figures, 20,
                               [](double v) {
                                   // Colder and warmer air than the scale holds stops at its ends.
                                   return v >= OUTSIDE_AIR_LIMIT ? "50+" : art::whole_number(v);
                               });
            title(cr, "OUTSIDE AIR", 238, 14);
            title(cr, "\u00b0C", 258, 14);
            draw_boss(cr, pivot, 9, look);
        });
    for (bool night : {false, true})
        make_air_pointer(out, night ? pictures.night_pointer_1 : pictures.pointer_1, night);
}

// [SECTION] Dual dials

namespace {

constexpr art::Point LEFT{double(LEFT_PIVOT.x), double(LEFT_PIVOT.y)};
constexpr art::Point RIGHT{double(RIGHT_PIVOT.x), double(RIGHT_PIVOT.y)};
// The marks end a little short of the pointers' tips, which reach over them.
constexpr double DUAL_RIM = 70;

// Marks on both arcs, one about each pivot, with the figures between the two arcs.
struct DualMarks {
    art::AngleLaw left, right;  // engine 1's and engine 2's laws by printed value
    double from, to, minor, major;
    std::vector<double> figures;
};

struct DualLabels {
    const char* left_engine;
    const char* right_engine;
    const char* name;
    const char* unit;
};

void draw_dual_marks(cairo_t* cr, const DualMarks& m) {
    for (const auto& [law, pivot] : {std::pair{&m.left, LEFT}, std::pair{&m.right, RIGHT}}) {
        art::draw_ticks(cr, *law, pivot, m.from, m.to, m.minor, DUAL_RIM - 7, DUAL_RIM, 2);
        art::draw_ticks(cr, *law, pivot, m.from, m.to, m.major, DUAL_RIM - 15, DUAL_RIM, 3);
    }
    for (double v : m.figures) {
        art::Point a = art::polar(LEFT, DUAL_RIM, m.left.degrees(v)), b = art::polar(RIGHT, DUAL_RIM, m.right.degrees(v));
        art::text_centred(cr, art::whole_number(v), (a.x + b.x) / 2, (a.y + b.y) / 2, 15);
    }
}

void make_dual_dial(art::Output& out, const DialPictures& pictures, const std::vector<DualMarks>& marks,
                    const DualLabels& labels) {
    for (bool night : {false, true})
        make_face(out, night ? pictures.night_face : pictures.face, night, [&](cairo_t* cr, const art::Look& look) {
            for (const DualMarks& m : marks) draw_dual_marks(cr, m);
            art::text_centred(cr, labels.left_engine, LEFT.x - 26, LEFT.y, 16);
            art::text_centred(cr, labels.right_engine, RIGHT.x + 26, RIGHT.y, 16);
            title(cr, labels.name, 44, 13);
            sub_label(cr, labels.unit, 262);
            draw_boss(cr, LEFT, 7, look);
            draw_boss(cr, RIGHT, 7, look);
        });
    make_dual_pointers(out, pictures);
}

// The law of a scale's lowest two rows, carried on below the lowest.
art::AngleLaw carried_down(std::span<const DialRow> rows, PIXPOINT pivot) {
    bool rising = rows.front().printed < rows.back().printed;
    const DialRow& lowest = rising ? rows[0] : rows[rows.size() - 1];
    const DialRow& next = rising ? rows[1] : rows[rows.size() - 2];
    return carried_on(printed_law(rows, pivot), lowest.printed, next.printed);
}

}  // namespace

void make_oil_pressure(art::Output& out, const DialPictures& pictures) {
    make_dual_dial(out, pictures,
                   {{printed_law(OIL_PRESSURE_1_ROWS, LEFT_PIVOT), printed_law(OIL_PRESSURE_2_ROWS, RIGHT_PIVOT), 0, 200,
                     10, 50, {50, 100, 150}}},
                   {"1", "2", "OIL PRESS.", "LBS. PER SQ. IN."});
}

void make_cylinder_head(art::Output& out, const DialPictures& pictures) {
    make_dual_dial(out, pictures,
                   {{printed_law(CYLINDER_HEAD_1_ROWS, LEFT_PIVOT), printed_law(CYLINDER_HEAD_2_ROWS, RIGHT_PIVOT), 0,
                     300, 25, 100, {0, 100, 200, 300}}},
                   {"1", "2", "CYL. HEAD", "TEMP. \u00b0C"});
}

void make_oil_temp(art::Output& out, const DialPictures& pictures) {
    make_dual_dial(out, pictures,
                   {{printed_law(OIL_TEMP_1_ROWS, LEFT_PIVOT), printed_law(OIL_TEMP_2_ROWS, RIGHT_PIVOT), 0, 150, 25, 50,
                     {0, 50, 100, 150}},
                    {carried_down(OIL_TEMP_1_ROWS, LEFT_PIVOT), carried_down(OIL_TEMP_2_ROWS, RIGHT_PIVOT),
                     OIL_TEMP_FACE_BOTTOM, -25, 25, 50, {OIL_TEMP_FACE_BOTTOM}}},
                   {"1", "2", "OIL TEMP.", "\u00b0C"});
}

void make_carb_air(art::Output& out, const DialPictures& pictures) {
    make_dual_dial(out, pictures,
                   {{printed_law(CARB_AIR_1_ROWS, LEFT_PIVOT), printed_law(CARB_AIR_2_ROWS, RIGHT_PIVOT), -50, 150, 10,
                     50, {-50, 0, 50, 100, 150}}},
                   {"L", "R", "CARB. AIR", "TEMP. \u00b0C"});
}

}  // namespace engine_art
