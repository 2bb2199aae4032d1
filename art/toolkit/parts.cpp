/*
 * Paints instrument parts with Cairo, taking their proportions from the picture's size, a given
 * radius or a layout struct. Shapes go down from back to front: ground or metal first, then marks,
 * lens or cap, with lettering last. Small geometry functions fix where things go and the drawing
 * functions call them, so marks and labels on the strip share one column rule, and code that draws
 * over the lever's bat can ask lever_bat_end for the same place. The round card paints its disc
 * and leaves the rest to draw_compass_rose, which turns bearings into screen angles. Nothing here
 * settles a picture, so coverage at the edges is still open when these functions return.
 */
#include "toolkit/parts.h"

#include <cmath>

#include "toolkit/text.h"

namespace art {

// The new sub-path drops the current point, so no line is drawn from earlier work to the first
// corner. The arcs run clockwise from the top right, and Cairo joins the end of one to the start
// of the next with the straight sides.
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

namespace {

// A lever switch's nut, centred in its picture.
double lever_nut_radius(double w, double h) { return std::min(w, h) * 0.3; }

// Division rounding towards minus infinity, for b above zero; plain int division rounds towards
// zero. With b = 36, a = -1 gives -((1 + 35) / 36) = -1, and a = -36 also gives -1.
int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

// Uses up the current path, since cairo_fill clears it. Beyond the two end points the gradient
// holds its end colours, which draw_push_button relies on for its pressed rim. The context keeps
// its own reference to the pattern, so it can be released here.
void fill_metal(cairo_t* cr, double x0, double y0, double x1, double y1, const Look& look) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, look.metal.r, look.metal.g, look.metal.b);
    cairo_pattern_add_color_stop_rgb(p, 1, look.metal_dark.r, look.metal_dark.g, look.metal_dark.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Rounds down on both sides of zero, so fractional spacing never piles up an error: with spacing
// 10.5, marks -1, 0, 1, 2 stand at -11, 0, 10, 21 from zero_column. The 1e-9 keeps a product that
// should be whole from dropping a column when it comes out a hair low.
int compass_mark_column(const CompassStripLayout& layout, int i) {
    return layout.zero_column + int(std::lround(std::floor(i * layout.spacing + 1e-9)));
}

// Wraps into 0..35 for negative marks too: on a falling card mark 1 is -1 - 36 * -1 = 35, and on a
// rising one mark 37 is 1.
int compass_mark_label(const CompassStripLayout& layout, int i) {
    int label = layout.falling ? -i : i;
    return label - 36 * floor_div(label, 36);
}

void draw_compass_strip(Picture& picture, const CompassStripLayout& layout, const Look& look) {
    cairo_t* cr = picture.cr();
    picture.fill(look.face);
    const int h = picture.height();
    const double label_y = h * 0.30;
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);  // marks on whole pixels, as the card's layout says
    set_colour(cr, look.ink);
    // The range goes one mark past either edge, so marks, half marks and numerals that are only
    // partly inside still show. With width 200, zero_column 100 and spacing 20 it runs from -6 to
    // 6; Cairo clips the surplus.
    int first = int(std::floor(-layout.zero_column / layout.spacing)) - 1;
    int last = int(std::ceil((picture.width() - layout.zero_column) / layout.spacing)) + 1;
    for (int i = first; i <= last; ++i) {
        int x = compass_mark_column(layout, i);
        cairo_rectangle(cr, x, h * 0.58, layout.mark_width, h - h * 0.58);
        // The 5-degree mark halfway to the next label, shorter and thinner.
        int half = compass_mark_column(layout, i) + int(std::lround(layout.spacing / 2));
        cairo_rectangle(cr, half, h * 0.75, 1, h - h * 0.75);
    }
    // The rectangles were gathered into one path and are filled together. The restore that follows
    // brings back antialiasing for the numerals and also undoes the ink colour, which is why it is
    // set again.
    cairo_fill(cr);
    cairo_restore(cr);
    set_colour(cr, look.ink);
    for (int i = first; i <= last; ++i) {
        double centre = compass_mark_column(layout, i) + layout.mark_width / 2.0;
        text_centred(cr, std::to_string(compass_mark_label(layout, i)), centre, label_y, layout.label_size,
                     Typeface::narrow_bold);
    }
}

// The rose's measures are fractions of the radius, so a card keeps its proportions at any size.
void draw_compass_card(cairo_t* cr, Point centre, double radius, double heading, const Look& look) {
    set_colour(cr, look.face);
    cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    draw_compass_rose(cr, centre, heading,
                      {.radius = radius,
                       .long_mark = radius * 0.16,
                       .short_mark = radius * 0.09,
                       .figures_at = radius * 0.68,
                       .figure_size = radius * 0.2,
                       .letters = true,
                       .north_mark = false},
                      look);
}

// 270 is straight up, so the bearing equal to the heading lands at the top. The result is not
// wrapped: heading 350 with bearing 0 gives -80, the same direction as 280, ten degrees right of
// the top.
double compass_rose_direction(double heading, double bearing) {
    return 270.0 + bearing - heading;
}

void draw_compass_rose(cairo_t* cr, Point centre, double heading, const CompassRose& rose, const Look& look) {
    set_colour(cr, look.ink);
    for (int b = 0; b < 360; b += 5) {
        double d = compass_rose_direction(heading, b);
        double len = b % 10 == 0 ? rose.long_mark : rose.short_mark;
        Point a = polar(centre, rose.radius - len, d), z = polar(centre, rose.radius, d);
        cairo_set_line_width(cr, b % 10 == 0 ? rose.radius * 0.025 : rose.radius * 0.015);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, z.x, z.y);
        cairo_stroke(cr);
    }
    static const char* cardinal[] = {"N", "E", "S", "W"};
    for (int b = 0; b < 360; b += 30) {
        double d = compass_rose_direction(heading, b);
        // b / 90 indexes the cardinals only at multiples of 90, so it stays within 0..3; other
        // figures are tens of degrees, such as 3 for 30.
        std::string label = rose.letters && b % 90 == 0 ? cardinal[b / 90] : std::to_string(b / 10);
        Point p = polar(centre, rose.figures_at, d);
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        // Adding 90 turns the figure's top outwards: at the top of the rose d is 270, the rotation
        // is a full turn and the figure stands upright.
        cairo_rotate(cr, (d + 90) * M_PI / 180.0);
        text_centred(cr, label, 0, 0, rose.figure_size, Typeface::sans_bold);
        cairo_restore(cr);
    }
    if (rose.north_mark) {
        // A wedge between the N's long mark and its neighbours, its point inwards.
        double d = compass_rose_direction(heading, 0);
        // The tip lies at the inner end of the long mark and the base on the rim, 3.5 degrees to
        // either side, which stays short of the neighbouring marks at 5 degrees.
        Point tip = polar(centre, rose.radius - rose.long_mark, d);
        Point left = polar(centre, rose.radius, d - 3.5), right = polar(centre, rose.radius, d + 3.5);
        set_colour(cr, look.accent);
        cairo_move_to(cr, tip.x, tip.y);
        cairo_line_to(cr, left.x, left.y);
        cairo_line_to(cr, right.x, right.y);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

// Even cells are a case of the free layout: a cell height of 20 puts the centres at 10, 30, 50 and
// so on, with digits 12.4 high across the full width.
void draw_digit_drum(Picture& picture, double cell_height, const std::vector<int>& digits, const Look& look) {
    draw_digit_drum(picture, {cell_height, cell_height / 2, double(picture.width()), cell_height * 0.62}, digits, look);
}

void draw_digit_drum(Picture& picture, const DrumDigits& layout, const std::vector<int>& digits, const Look& look) {
    cairo_t* cr = picture.cr();
    picture.fill(look.face);
    set_colour(cr, look.ink);
    for (size_t k = 0; k < digits.size(); ++k)
        text_centred(cr, std::to_string(digits[k]), layout.column_width / 2, layout.first_centre + k * layout.spacing,
                     layout.size, Typeface::sans_bold);
}

// The bat's end is centred 0.4 of the nut radius short of the top or bottom edge. In a 100 x 100
// picture the nut is 30, the reach 50 - 12 = 38, and the up position lies at y = 12. In the centre
// position the reach is 0 and the end sits on the nut.
LeverBatEnd lever_bat_end(double w, double h, LeverPosition position) {
    double nut = lever_nut_radius(w, h);
    double reach = position == LeverPosition::centre ? 0 : (h / 2 - nut * 0.4) * (position == LeverPosition::up ? -1 : 1);
    return {{w / 2, h / 2 + reach}, nut * 0.55};
}

void draw_lever_switch(Picture& picture, LeverPosition position, const Look& look) {
    cairo_t* cr = picture.cr();
    double w = picture.width(), h = picture.height();
    Point c = {w / 2, h / 2};
    double nut = lever_nut_radius(w, h);
    cairo_arc(cr, c.x, c.y, nut, 0, 2 * M_PI);
    fill_metal(cr, c.x - nut, c.y - nut, c.x + nut, c.y + nut, look);
    // The bat: a tapering body from the nut to its rounded end, foreshortened when it points at us.
    const LeverBatEnd bat = lever_bat_end(w, h, position);
    Point end = bat.centre;
    double end_r = bat.radius;
    cairo_move_to(cr, c.x - nut * 0.35, c.y);
    cairo_line_to(cr, end.x - end_r, end.y);
    cairo_line_to(cr, end.x + end_r, end.y);
    cairo_line_to(cr, c.x + nut * 0.35, c.y);
    cairo_close_path(cr);
    cairo_arc(cr, end.x, end.y, end_r, 0, 2 * M_PI);
    set_colour(cr, mix(look.metal, look.ink, 0.35));
    cairo_fill(cr);
    set_colour(cr, mix(look.metal, look.ink, 0.7));
    // The highlight is shifted up and left to agree with the light on the metal. Its far edge is
    // about 0.77 of end_r from the centre, so it stays within the bat's end.
    cairo_arc(cr, end.x - end_r * 0.3, end.y - end_r * 0.3, end_r * 0.35, 0, 2 * M_PI);
    cairo_fill(cr);
}

void draw_push_button(Picture& picture, const std::string& legend, bool pressed, const Look& look) {
    cairo_t* cr = picture.cr();
    double w = picture.width(), h = picture.height(), r = std::min(w, h) * 0.15;
    rounded_rect(cr, 0.5, 0.5, w - 1, h - 1, r);
    // Pressed, the gradient ends at 0.3 of the size and the rest of the rim holds the dark metal,
    // so the button looks sunk. The deeper inset below shrinks the cap as well.
    fill_metal(cr, 0, 0, pressed ? w * 0.3 : w, pressed ? h * 0.3 : h, look);
    double inset = pressed ? std::min(w, h) * 0.16 : std::min(w, h) * 0.1;
    rounded_rect(cr, inset, inset, w - 2 * inset, h - 2 * inset, r * 0.7);
    set_colour(cr, pressed ? mix(look.metal_dark, look.face, 0.5) : look.metal_dark);
    cairo_fill(cr);
    set_colour(cr, look.ink);
    double size = h * 0.32;
    double room = (w - 2 * inset) * 0.85;
    // Measured in the face and size used for drawing, since the ratio only holds for those. With
    // 57.8 of room, a legend 72 wide at size 19.2 is drawn at about 15.4.
    TextSize ts = text_size(cr, legend, size, Typeface::narrow_bold);
    if (ts.width > room) size *= room / ts.width;  // a long legend shrinks to fit the cap
    text_centred(cr, legend, w / 2, h / 2, size, Typeface::narrow_bold);
}

void draw_lamp(Picture& picture, Rgb colour, bool lit, const Look& look) {
    cairo_t* cr = picture.cr();
    double w = picture.width(), h = picture.height();
    Point c = {w / 2, h / 2};
    double r = std::min(w, h) / 2 - 0.5;
    cairo_arc(cr, c.x, c.y, r, 0, 2 * M_PI);
    fill_metal(cr, c.x - r, c.y - r, c.x + r, c.y + r, look);
    double lens = r * 0.78;
    // The gradient starts from a point up and left of the middle and ends on the lens edge, giving
    // an off-centre glow. An unlit lens keeps a quarter of its colour there and a tenth at the
    // rim, so its hue can still be told.
    cairo_pattern_t* p = cairo_pattern_create_radial(c.x - lens * 0.3, c.y - lens * 0.3, 0, c.x, c.y, lens);
    Rgb centre = lit ? mix(colour, {1, 1, 1}, 0.55) : mix(colour, look.lamp_off, 0.75);
    Rgb rim = lit ? colour : mix(colour, look.lamp_off, 0.9);
    cairo_pattern_add_color_stop_rgb(p, 0, centre.r, centre.g, centre.b);
    cairo_pattern_add_color_stop_rgb(p, 1, rim.r, rim.g, rim.b);
    cairo_set_source(cr, p);
    cairo_arc(cr, c.x, c.y, lens, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void draw_placard(Picture& picture, const std::vector<std::string>& lines, const Look& look) {
    cairo_t* cr = picture.cr();
    double w = picture.width(), h = picture.height();
    rounded_rect(cr, 0.5, 0.5, w - 1, h - 1, std::min(w, h) * 0.12);
    set_colour(cr, look.metal_dark);
    cairo_fill(cr);
    set_colour(cr, look.ink);
    // The extra 0.6 of a line leaves equal margins: for two lines in a height of 52, line_h is 20
    // and the centres are at 16 and 36, both 16 from the nearest edge. It also keeps the divisor
    // above zero when there are no lines.
    double line_h = h / (lines.size() + 0.6);
    for (size_t k = 0; k < lines.size(); ++k) {
        double size = line_h * 0.7;
        TextSize ts = text_size(cr, lines[k], size, Typeface::sans_bold);
        if (ts.width > w * 0.9) size *= w * 0.9 / ts.width;  // shrink a long line to fit the plate
        text_centred(cr, lines[k], w / 2, line_h * (k + 0.8), size, Typeface::sans_bold);
    }
}

}  // namespace art
