/*
 * Draws the pictures of the overhead panel's switches, buttons, levers, lamps, compass and lit
 * lettering, and writes them out as numbered bitmaps. Each make function starts from fresh Picture
 * objects, draws into them through cairo and the art toolkit, and hands them to put(); nothing is
 * kept between calls. Where a control has several pictures, the first takes the control's own
 * number and each further one adds 3, so the drawing order of the states decides which bitmap
 * stands for which state. The magneto position names are only computed and returned, as lettering
 * that make_lit_labels() can draw. That last function also reads panel.cfg, and throws if no
 * window there shows the gauge.
 */
#include "overhead_pictures.h"

#include <cmath>
#include <stdexcept>

#include "gauges/overhead/common/overhead_art.h"
#include "panel_config.h"
#include "toolkit/toolkit.h"

#ifndef PANEL_CFG
#error "PANEL_CFG names the aircraft's panel.cfg (art/CMakeLists.txt)"
#endif

namespace overhead_pictures {

using namespace overhead;
using art::LeverPosition;
using art::Picture;
using art::Rgb;

namespace {

constexpr Rgb LAMP_WHITE = {1.0, 0.98, 0.92};
constexpr Rgb LAMP_AMBER = {1.0, 0.66, 0.12};
constexpr Rgb LAMP_GREEN = {0.25, 1.0, 0.35};
constexpr Rgb SIGNAL_RED = {0.82, 0.08, 0.06};
constexpr Rgb LABEL_INK = {0.97, 0.93, 0.74};  // the lit lettering's warm white

// Every bitmap of the overhead leaves through here, so the colour depth is chosen in this one
// place.
void put(art::Output& out, unsigned number, Picture& picture) { out.bitmap(number, picture, art::BitDepth::palette8); }

// A picture left empty: pure black throughout, drawn as nothing.
void blank(art::Output& out, unsigned number, Size size) {
    Picture p(size.w, size.h);
    put(out, number, p);
}

// The picture takes the control's size, so one drawing routine serves switches of different sizes;
// the caller chooses which number means which position.
void lever(art::Output& out, unsigned number, Size size, LeverPosition position) {
    Picture p(size.w, size.h);
    art::draw_lever_switch(p, position, art::day_look());
    put(out, number, p);
}

}  // namespace

// [SECTION] Blank pictures and switches

void make_blank_pictures(art::Output& out) {
    blank(out, ROOT, ROOT_SIZE);
    blank(out, COMPASS_HOLDER, COMPASS_HOLDER_SIZE);
}

// Down is the first picture and up the second, so a caller's number must have number + 3 free for
// the same switch.
void make_toggle(art::Output& out, unsigned number) {
    lever(out, number, TOGGLE_SIZE, LeverPosition::down);
    lever(out, number + 3, TOGGLE_SIZE, LeverPosition::up);
}

// The landing-light switches carry a white stripe on the bat, to be found by feel and by eye.
void make_landing_toggle(art::Output& out) {
    for (int on = 0; on < 2; ++on) {
        Picture p(LANDING_TOGGLE_SIZE.w, LANDING_TOGGLE_SIZE.h);
        LeverPosition position = on ? LeverPosition::up : LeverPosition::down;
        art::draw_lever_switch(p, position, art::day_look());
        art::Point end = art::lever_bat_end(LANDING_TOGGLE_SIZE.w, LANDING_TOGGLE_SIZE.h, position).centre;
        art::set_colour(p.cr(), {0.95, 0.95, 0.95});
        // The stripe is 2 pixels wide and runs between the picture's middle and the bat's end. The
        // min and fabs keep its height positive whichever way the bat points: with the middle at
        // 20, an end at 8 gives top 8 and height 12, an end at 32 gives top 20 and height 12.
        cairo_rectangle(p.cr(), end.x - 1, std::min(end.y, LANDING_TOGGLE_SIZE.h / 2.0), 2, std::fabs(end.y - LANDING_TOGGLE_SIZE.h / 2.0));
        cairo_fill(p.cr());
        put(out, LANDING_TOGGLE + 3 * on, p);
    }
}

void make_three_way(art::Output& out) {
    // This order fixes the numbering: centre at THREE_WAY, up at + 3, down at + 6. Reordering the
    // array would swap the pictures of the positions.
    const LeverPosition positions[3] = {LeverPosition::centre, LeverPosition::up, LeverPosition::down};
    for (int k = 0; k < 3; ++k) lever(out, THREE_WAY + 3 * k, THREE_WAY_SIZE, positions[k]);
}

// Fuel pump switches have a red tip.
void make_fuel_pump(art::Output& out) {
    for (int on = 0; on < 2; ++on) {
        Picture p(FUEL_PUMP_SIZE.w, FUEL_PUMP_SIZE.h);
        LeverPosition position = on ? LeverPosition::up : LeverPosition::down;
        art::draw_lever_switch(p, position, art::day_look());
        const art::LeverBatEnd bat = art::lever_bat_end(FUEL_PUMP_SIZE.w, FUEL_PUMP_SIZE.h, position);
        art::set_colour(p.cr(), SIGNAL_RED);
        // The red disc is a tenth larger than the bat's end and is painted after the lever, so it
        // covers the metal end completely.
        cairo_arc(p.cr(), bat.centre.x, bat.centre.y, bat.radius * 1.1, 0, 2 * M_PI);
        cairo_fill(p.cr());
        put(out, FUEL_PUMP + 3 * on, p);
    }
}

void make_blower(art::Output& out) {
    lever(out, BLOWER, BLOWER_SIZE, LeverPosition::down);
    lever(out, BLOWER + 3, BLOWER_SIZE, LeverPosition::up);
}

// The first picture shows the lever at centre, not down as for the plain toggles.
void make_battery(art::Output& out) {
    lever(out, BATTERY, BATTERY_SIZE, LeverPosition::centre);
    lever(out, BATTERY + 3, BATTERY_SIZE, LeverPosition::up);
}

// Here the order is reversed: the first picture is up and the second down. make_toggle() would
// therefore show this switch the wrong way round.
void make_radio_master(art::Output& out) {
    lever(out, RADIO_MASTER, TOGGLE_SIZE, LeverPosition::up);
    lever(out, RADIO_MASTER + 3, TOGGLE_SIZE, LeverPosition::down);
}

// [SECTION] Red push-buttons

void make_push_button(art::Output& out) {
    for (int pressed = 0; pressed < 2; ++pressed) {
        Picture p(PUSH_BUTTON_SIZE.w, PUSH_BUTTON_SIZE.h);
        cairo_t* cr = p.cr();
        art::Point c = {PUSH_BUTTON_SIZE.w / 2.0, PUSH_BUTTON_SIZE.h / 2.0};
        double bezel = 22;
        art::Look look = art::day_look();
        cairo_arc(cr, c.x, c.y, bezel, 0, 2 * M_PI);
        // The gradient runs from the upper left to the lower right of the bezel, metal to dark
        // metal, so the ring looks lit from the upper left. The dome below puts its highlight on
        // the same side.
        cairo_pattern_t* ring = cairo_pattern_create_linear(c.x - bezel, c.y - bezel, c.x + bezel, c.y + bezel);
        cairo_pattern_add_color_stop_rgb(ring, 0, look.metal.r, look.metal.g, look.metal.b);
        cairo_pattern_add_color_stop_rgb(ring, 1, look.metal_dark.r, look.metal_dark.g, look.metal_dark.b);
        cairo_set_source(cr, ring);
        cairo_fill(cr);
        // cairo_set_source() holds its own reference to the pattern, so ours has to be dropped
        // here or the pattern would leak.
        cairo_pattern_destroy(ring);
        // Pressed, the cap sinks into its bezel: smaller, darker, lit from further away.
        double cap = pressed ? 15 : 18;
        Rgb face = pressed ? art::mix(SIGNAL_RED, {0.1, 0.0, 0.0}, 0.45) : SIGNAL_RED;
        // The highlight is a circle of radius 1, set up and to the left by 0.35 of the cap's
        // radius: 6.3 pixels for the raised cap of 18, 5.25 for the pressed one of 15.
        cairo_pattern_t* dome = cairo_pattern_create_radial(c.x - cap * 0.35, c.y - cap * 0.35, 1, c.x, c.y, cap);
        Rgb shine = art::mix(face, {1, 1, 1}, pressed ? 0.2 : 0.5);
        cairo_pattern_add_color_stop_rgb(dome, 0, shine.r, shine.g, shine.b);
        cairo_pattern_add_color_stop_rgb(dome, 1, face.r, face.g, face.b);
        cairo_set_source(cr, dome);
        // A pressed cap sits one pixel lower than its gradient. The sliver at the bottom that lies
        // outside the gradient's outer circle still gets the face colour, because cairo gradients
        // extend their last stop by default.
        cairo_arc(cr, c.x, c.y + (pressed ? 1 : 0), cap, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(dome);
        put(out, PUSH_BUTTON + 3 * pressed, p);
    }
}

// [SECTION] Magneto group

namespace {

// For the right-hand lever the pivot is measured from the picture's right edge, which makes it the
// mirror image of the left one; the height is the same.
art::Point lever_pivot(bool mirrored, Size size) {
    return {mirrored ? size.w - MAGNETO_PIVOT_X : MAGNETO_PIVOT_X, MAGNETO_PIVOT_Y};
}
// Taking the angle from 180 degrees flips the lever left to right: the cosine changes sign and the
// sine stays, so 30 becomes 150. The position indexes MAGNETO_ANGLES, and the callers pass 0 to 3.
double lever_angle(bool mirrored, int position) {
    return mirrored ? 180.0 - MAGNETO_ANGLES[position] : MAGNETO_ANGLES[position];
}

// The angle is in degrees. As y grows downwards in the picture, larger angles turn clockwise on
// screen. The parts are painted from back to front: hub, shadow, shaft, knob, pivot cap, and
// changing that order would bury one part under another.
void draw_magneto_lever(Picture& p, art::Point pivot, double angle) {
    cairo_t* cr = p.cr();
    art::Look look = art::day_look();
    double a = angle * M_PI / 180.0;
    art::Point tip = {pivot.x + MAGNETO_REACH * std::cos(a), pivot.y + MAGNETO_REACH * std::sin(a)};
    art::set_colour(cr, art::mix(look.metal_dark, look.face, 0.4));
    cairo_arc(cr, pivot.x, pivot.y, 11, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 7);
    art::set_colour(cr, look.metal_dark);
    // The shadow is the shaft's own line moved one pixel right and down and drawn one pixel wider,
    // so a dark edge stays visible once the shaft is painted over it.
    cairo_move_to(cr, pivot.x + 1, pivot.y + 1);
    cairo_line_to(cr, tip.x + 1, tip.y + 1);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 6);
    art::set_colour(cr, art::mix(look.metal, look.ink, 0.3));
    cairo_move_to(cr, pivot.x, pivot.y);
    cairo_line_to(cr, tip.x, tip.y);
    cairo_stroke(cr);
    // A black knob at the end, a bright pivot cap.
    art::set_colour(cr, {0.12, 0.12, 0.13});
    cairo_arc(cr, tip.x, tip.y, 6, 0, 2 * M_PI);
    cairo_fill(cr);
    art::set_colour(cr, {0.45, 0.45, 0.47});
    cairo_arc(cr, tip.x - 1.5, tip.y - 1.5, 2, 0, 2 * M_PI);
    cairo_fill(cr);
    art::set_colour(cr, look.metal);
    // Radius 5 hides the rounded start of the shaft, which reaches only 3 pixels around the pivot,
    // and leaves a ring of the hub of radius 11 showing.
    cairo_arc(cr, pivot.x, pivot.y, 5, 0, 2 * M_PI);
    cairo_fill(cr);
}

}  // namespace

// The four positions of each lever take offsets 0, 3, 6 and 9 from its number, in the order of
// MAGNETO_ANGLES.
void make_magneto_group(art::Output& out) {
    for (int k = 0; k < 4; ++k) {
        Picture left(LEFT_MAGNETO_SIZE.w, LEFT_MAGNETO_SIZE.h);
        draw_magneto_lever(left, lever_pivot(false, LEFT_MAGNETO_SIZE), lever_angle(false, k));
        put(out, LEFT_MAGNETO + 3 * k, left);
        Picture right(RIGHT_MAGNETO_SIZE.w, RIGHT_MAGNETO_SIZE.h);
        draw_magneto_lever(right, lever_pivot(true, RIGHT_MAGNETO_SIZE), lever_angle(true, k));
        put(out, RIGHT_MAGNETO + 3 * k, right);
    }
    // The master bar: a red guard bar, raised or pulled down over the levers.
    for (int down = 0; down < 2; ++down) {
        Picture bar(MASTER_BAR_SIZE.w, MASTER_BAR_SIZE.h);
        cairo_t* cr = bar.cr();
        // The raised bar covers rows 3 to 29 and the lowered one rows 20 to 46, so the picture
        // must be at least 46 pixels high to hold both whole.
        double top = down ? 20 : 3, length = 26;
        Rgb red = down ? art::mix(SIGNAL_RED, {0, 0, 0}, 0.25) : SIGNAL_RED;
        art::rounded_rect(cr, 2, top, MASTER_BAR_SIZE.w - 4, length, 3);
        art::set_colour(cr, red);
        cairo_fill(cr);
        art::set_colour(cr, art::mix(red, {1, 1, 1}, 0.45));
        cairo_rectangle(cr, 4, top + 2, 2, length - 4);
        cairo_fill(cr);
        put(out, MASTER_BAR + 3 * down, bar);
    }
}

// The arguments are the top left corners of the two lever pictures, and the lettering comes back
// in the same coordinates. It uses the same pivots and angles as the drawn levers, so names and
// levers move together when those constants change. The result holds seven entries: positions 1 to
// 3 of the left lever, the same of the right, then the shared first position.
std::vector<Lettering> magneto_position_lettering(int left_x, int left_y, int right_x, int right_y) {
    std::vector<Lettering> names;
    art::Point off[2];
    for (bool mirrored : {false, true}) {
        Size size = mirrored ? RIGHT_MAGNETO_SIZE : LEFT_MAGNETO_SIZE;
        art::Point pivot = lever_pivot(mirrored, size);
        int x0 = mirrored ? right_x : left_x, y0 = mirrored ? right_y : left_y;
        for (int k = 0; k < 4; ++k) {
            double a = lever_angle(mirrored, k) * M_PI / 180.0;
            art::Point at = {x0 + pivot.x + MAGNETO_LABEL_REACH * std::cos(a), y0 + pivot.y + MAGNETO_LABEL_REACH * std::sin(a)};
            // Position 0 is held back, indexed 0 for left and 1 for right, until both are known.
            // Spots at x 100 and 110 then give one word at x 105.
            if (k == 0) off[mirrored] = at;
            else names.push_back({int(std::lround(at.x)), int(std::lround(at.y)), LABEL_SIZE, MAGNETO_POSITION_NAMES[k]});
        }
    }
    // Both levers' OFF positions point at each other, too close for two words: one OFF serves both.
    names.push_back({int(std::lround((off[0].x + off[1].x) / 2)), int(std::lround((off[0].y + off[1].y) / 2)),
                     LABEL_SIZE, MAGNETO_POSITION_NAMES[0]});
    return names;
}

// [SECTION] Annunciator

namespace {

// The x offset matters only in the test picture, where the lamps stand side by side; a lamp's own
// pictures are drawn from their own corner.
struct AnnunciatorLamp {
    unsigned number;
    const char* legend;
    int x;       // on the annunciator, from its left edge
    Size lit;    // size of the lit picture
    Size dark;   // size of the dark picture
    Size third;  // size of the third picture
    bool amber;  // third picture: amber letters (armed) or nothing
};
constexpr AnnunciatorLamp annunciator_lamps[] = {
    {AUTO_LAMP, "AUTO", 0, AUTO_LAMP_WIDE_SIZE, LAMP_SIZE, AUTO_LAMP_WIDE_SIZE, false},
    {ALT_LAMP, "ALT", 31, ALT_LAMP_LIT_SIZE, LAMP_SIZE, LAMP_SIZE, false},
    {NAV_LAMP, "NAV", 53, LAMP_SIZE, LAMP_SIZE, LAMP_SIZE, false},
    {APP_LAMP, "APP", 75, LAMP_SIZE, LAMP_SIZE, LAMP_SIZE, true},
    {LOC_LAMP, "LOC", 97, LAMP_SIZE, LAMP_SIZE, LAMP_SIZE, true},
    {HDG_LAMP, "HDG", 119, LAMP_SIZE, LAMP_SIZE, LAMP_SIZE, false},
};

// A square lens with its legend glowing in the given colour.
void draw_lit_lamp(cairo_t* cr, double x, double y, Size size, const char* legend, Rgb glow) {
    art::set_colour(cr, {0.14, 0.14, 0.15});
    cairo_rectangle(cr, x, y, size.w, size.h);
    cairo_fill(cr);
    art::set_colour(cr, art::mix(glow, {0, 0, 0}, 0.82));
    cairo_rectangle(cr, x + 1.5, y + 1.5, size.w - 3, size.h - 3);
    cairo_fill(cr);
    art::set_colour(cr, glow);
    double text = 9;
    art::TextSize ts = art::text_size(cr, legend, text, art::Typeface::narrow_bold);
    // The legend must leave 2 pixels free on each side. Text that is too wide is shrunk in
    // proportion: in a lamp 20 wide, a legend measuring 20 at size 9 has 16 to fit in and is drawn
    // at 7.2.
    if (ts.width > size.w - 4) text *= (size.w - 4) / ts.width;
    art::text_centred(cr, legend, x + size.w / 2.0, y + size.h / 2.0, text, art::Typeface::narrow_bold);
}

}  // namespace

// Each lamp gets its lit picture at its number, the dark one at + 3 and the third at + 6. The
// third is written even when it stays empty, so that every lamp has the same three numbers, each
// with its own size from the table.
void make_annunciator(art::Output& out) {
    for (const AnnunciatorLamp& lamp : annunciator_lamps) {
        Picture lit(lamp.lit.w, lamp.lit.h);
        draw_lit_lamp(lit.cr(), 0, 0, lamp.lit, lamp.legend, LAMP_WHITE);
        put(out, lamp.number, lit);
        blank(out, lamp.number + 3, lamp.dark);
        Picture third(lamp.third.w, lamp.third.h);
        if (lamp.amber) draw_lit_lamp(third.cr(), 0, 0, lamp.third, lamp.legend, LAMP_AMBER);
        put(out, lamp.number + 6, third);
    }
    blank(out, ANNUNCIATOR_TEST, ANNUNCIATOR_TEST_SIZE);
    Picture test(ANNUNCIATOR_TEST_SIZE.w, ANNUNCIATOR_TEST_SIZE.h);
    // The lamp test shows all legends lit in one picture. A lamp whose lit picture is taller than
    // the test picture is drawn at LAMP_SIZE instead of its own lit size.
    for (const AnnunciatorLamp& lamp : annunciator_lamps)
        draw_lit_lamp(test.cr(), lamp.x, 0, lamp.lit.h > ANNUNCIATOR_TEST_SIZE.h ? LAMP_SIZE : lamp.lit, lamp.legend, LAMP_WHITE);
    put(out, ANNUNCIATOR_TEST + 3, test);
}

// The lit picture comes first here and the dark one second; the reply lamp below has them the
// other way round.
void make_ident_lamp(art::Output& out) {
    Picture lit(DOT_LAMP_SIZE.w, DOT_LAMP_SIZE.h);
    // settle() comes before the first put_pixel(), as it does wherever single pixels are set in
    // these pictures.
    lit.settle();
    for (int y = 0; y < DOT_LAMP_SIZE.h; ++y)
        for (int x = 0; x < DOT_LAMP_SIZE.w; ++x) lit.put_pixel(x, y, x == 1 && y == 1 ? 0xA0FFB0 : 0x30E040);
    put(out, IDENT_LAMP, lit);
    blank(out, IDENT_LAMP + 3, DOT_LAMP_SIZE);
}

void make_reply_lamp(art::Output& out) {
    blank(out, REPLY_LAMP, DOT_LAMP_SIZE);
    Picture lit(DOT_LAMP_SIZE.w, DOT_LAMP_SIZE.h);
    lit.settle();
    for (int y = 0; y < DOT_LAMP_SIZE.h; ++y)
        for (int x = 0; x < DOT_LAMP_SIZE.w; ++x) lit.put_pixel(x, y, x == 1 && y == 1 ? 0xFFE0A0 : 0xFFA020);
    put(out, REPLY_LAMP + 3, lit);
}

// [SECTION] Magnetic compass

namespace {

// Strip column under the lubber line for a compass heading: the reading 360 - heading spans the
// strip's travel from the left edge.
double compass_column(double heading) {
    // The window can slide only until its right edge meets the strip's end, hence the strip's
    // width less the window's. Higher headings stand further left: with a travel of 720 columns
    // for a range of 360, heading 360 stands at the lubber column and heading 90 stands 540
    // columns to its right.
    double travel = COMPASS_STRIP_SIZE.w - COMPASS_WINDOW_SIZE.w;
    return COMPASS_LUBBER_COLUMN + (360.0 - heading) * travel / (COMPASS_MAX - COMPASS_MIN);
}

std::string compass_label(int heading) {
    // The scale passes headings below 0 and above 360, and in C++ the remainder of a negative
    // number is negative, so 360 is added before the second remainder: -30 becomes 330 and reads
    // 33, 420 becomes 60 and reads 6, and 360 becomes 0 and reads N.
    heading = (heading % 360 + 360) % 360;
    switch (heading) {
    case 0: return "N";
    case 90: return "E";
    case 180: return "S";
    case 270: return "W";
    default: return std::to_string(heading / 10);
    }
}

// The scale runs on past 0 and 360 as far as the strip reaches, as a card's does: near north the
// window, centred on the lubber line, shows the headings on both sides of it.
constexpr int COMPASS_SCALE_OVERRUN = 60;

void draw_compass_strip(Picture& p, const art::Look& look) {
    cairo_t* cr = p.cr();
    p.fill(look.face);
    const int h = COMPASS_STRIP_SIZE.h;
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);  // marks on whole pixels, where the readings fall
    art::set_colour(cr, look.ink);
    for (int heading = -COMPASS_SCALE_OVERRUN; heading <= 360 + COMPASS_SCALE_OVERRUN; heading += 5) {
        int x = int(std::lround(compass_column(heading)));
        // Multiples of 30 get the longest mark, other tens a shorter one and the fives between
        // them the shortest: 60 gives 5 pixels, 70 gives 4, 75 gives 2. The test also holds for
        // negative headings, since an exact multiple leaves 0 whatever its sign.
        int length = heading % 30 == 0 ? 5 : heading % 10 == 0 ? 4 : 2;
        cairo_rectangle(cr, x, h - length, 1, length);
    }
    // The loop only gathers rectangles into one path; this single fill paints all the marks, and
    // it must come before the restore to keep their hard edges.
    cairo_fill(cr);
    cairo_restore(cr);
    for (int heading = -COMPASS_SCALE_OVERRUN; heading <= 360 + COMPASS_SCALE_OVERRUN; heading += 30) {
        art::set_colour(cr, heading % 90 == 0 ? look.accent : look.ink);  // cardinal letters stand out
        // A mark fills the one pixel to the right of its column, so the half pixel puts the label
        // over the middle of the mark.
        art::text_centred(cr, compass_label(heading), compass_column(heading) + 0.5, 6.5, 9, art::Typeface::narrow_bold);
    }
}

// The whole picture is made see-through first and the lubber line set afterwards; the other way
// round the line would be wiped out.
void draw_compass_window(Picture& p, uint32_t lubber) {
    p.see_through_rect(0, 0, COMPASS_WINDOW_SIZE.w, COMPASS_WINDOW_SIZE.h);
    p.settle();
    for (int y = 0; y < COMPASS_WINDOW_SIZE.h; ++y) p.put_pixel(COMPASS_LUBBER_COLUMN, y, lubber);
}

}  // namespace

// Day and night differ only in look and lubber colour. Both use the same columns, so changing
// between them does not shift the scale.
void make_compass(art::Output& out) {
    for (int lit = 0; lit < 2; ++lit) {
        art::Look look = lit ? art::night_look() : art::day_look();
        unsigned number = lit ? NIGHT_COMPASS : DAY_COMPASS;
        Picture strip(COMPASS_STRIP_SIZE.w, COMPASS_STRIP_SIZE.h);
        draw_compass_strip(strip, look);
        put(out, number, strip);
        Picture window(COMPASS_WINDOW_SIZE.w, COMPASS_WINDOW_SIZE.h);
        draw_compass_window(window, lit ? 0x909090 : 0xFFFFFF);  // white by day, grey under the lights
        put(out, number + 3, window);
    }
}

// [SECTION] Lit labels

void make_lit_labels(art::Output& out, const std::vector<Lettering>& strip, const std::string& gauge) {
    Picture p(LIT_LABELS_SIZE.w, LIT_LABELS_SIZE.h);
    cairo_t* cr = p.cr();
    art::set_colour(cr, LABEL_INK);
    for (const Lettering& l : strip) {
        // Each label is drawn around its own centre as origin, so rotation turns it in place. The
        // save and restore keep one label's shift and turn from adding to the next, and since the
        // ink was set before them it stays in force for the panel labels too.
        cairo_save(cr);
        cairo_translate(cr, l.x, l.y);
        cairo_rotate(cr, l.degrees * M_PI / 180.0);
        art::text_centred(cr, l.text, 0, 0, l.size, art::Typeface::label);
        cairo_restore(cr);
    }
    // The labels of the window that shows this panel, moved into the gauge's own pixels.
    cockpit::PanelConfig panel = cockpit::read_panel_config(PANEL_CFG, false);
    const cockpit::GaugePlacement* at = nullptr;
    const cockpit::PanelWindow* window = panel.window_placing(gauge, &at);
    if (!window) throw std::runtime_error(std::string(PANEL_CFG) + ": no window shows " + gauge);
    // This is window pixels per gauge pixel, taken from the widths and used for both directions
    // and the text size. A gauge 400 wide shown 800 wide at x 100 gives 2, so a label at x 300 in
    // the window lands at x 100 in the picture. Labels beyond the gauge fall outside the picture
    // and are clipped.
    const double scale = at->width / ROOT_SIZE.w;
    for (const cockpit::PanelLabel& l : window->labels)
        art::text_centred(cr, l.text, (l.x - at->x) / scale, (l.y - at->y) / scale, PANEL_LABEL_SIZE / scale,
                          art::Typeface::sans_bold);
    put(out, LIT_LABELS, p);
}

}  // namespace overhead_pictures
