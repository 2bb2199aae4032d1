// Instrument parts beyond the dial: compass strips and cards, digit drums, switches, buttons,
// lamps and placards. Each draws in the given look (day or night) into a context or picture;
// the caller settles the picture and writes it.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "toolkit/dial.h"
#include "toolkit/picture.h"

namespace art {

// Fills the current path with metal lit from the upper left: the look's metal at (x0, y0) shading
// to its dark metal at (x1, y1).
void fill_metal(cairo_t* cr, double x0, double y0, double x1, double y1, const Look& look);

// The outline of a box with corners of radius r, as a path of its own for the caller to fill or
// stroke.
void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);

// A heading card unrolled into a horizontal strip. Label marks (tens of degrees) stand
// `spacing` pixels apart; the mark of label 0 covers columns zero_column .. zero_column +
// mark_width - 1 (and again every 36 labels). `falling`: labels fall from left to right, as a
// card seen from behind does.
struct CompassStripLayout {
    int zero_column;
    double spacing;       // pixels per 10 degrees
    bool falling;
    int mark_width = 2;
    double label_size = 11;
};
// Column of the first pixel of label i's mark (i counts marks from the 0 at zero_column, to the
// right); whole pixels so that marks are crisp and exact.
int compass_mark_column(const CompassStripLayout& layout, int i);
// The label (tens of degrees, 0..35) of mark i.
int compass_mark_label(const CompassStripLayout& layout, int i);
void draw_compass_strip(Picture& picture, const CompassStripLayout& layout, const Look& look);

// A round heading card turned by `heading` degrees (the heading under the top index), with
// marks every 5 degrees, numerals every 30 and letters N E S W.
void draw_compass_card(cairo_t* cr, Point centre, double radius, double heading, const Look& look);

// The marks and figures of a compass rose, without its ground: marks every 5 degrees reaching in
// from `radius`, figures every 30 degrees standing radially (tops towards the rim), bearing
// `heading` at the top, bearings rising clockwise as on every compass card. `north_mark`: a wedge
// in the accent colour outside the N, to find the card's turn by.
struct CompassRose {
    double radius;
    double long_mark, short_mark;  // 10-degree and 5-degree marks
    double figures_at, figure_size;
    bool letters;    // N E S W for 0, 90, 180, 270 (else 0, 9, 18, 27)
    bool north_mark;
};
void draw_compass_rose(cairo_t* cr, Point centre, double heading, const CompassRose& rose, const Look& look);
// Where a rose puts bearing b when turned by `heading`: degrees clockwise from the right.
double compass_rose_direction(double heading, double bearing);

// A vertical digit drum: the digits first, first + 1, ... in cells of `cell_height`, top down
// (add 0 after 9 for a drum that rolls over).
void draw_digit_drum(Picture& picture, double cell_height, const std::vector<int>& digits, const Look& look);
// The same with the digits placed freely: digit k centred at first_centre + k x spacing down the
// drum and across the drum's left `column_width` pixels (the rest left for a scale), `size` high.
struct DrumDigits {
    double spacing;
    double first_centre;
    double column_width;
    double size;
};
void draw_digit_drum(Picture& picture, const DrumDigits& layout, const std::vector<int>& digits, const Look& look);

// A toggle switch seen from the front: a round nut with the bat leaning up, straight out or down.
enum class LeverPosition { up, centre, down };
void draw_lever_switch(Picture& picture, LeverPosition position, const Look& look);
// Where draw_lever_switch puts the round end of the bat in a w x h picture, and its radius, for
// marks drawn over the bat (a stripe, a coloured tip).
struct LeverBatEnd {
    Point centre;
    double radius;
};
LeverBatEnd lever_bat_end(double w, double h, LeverPosition position);

// A square push-button with a legend, raised or pressed.
void draw_push_button(Picture& picture, const std::string& legend, bool pressed, const Look& look);

// A round lamp filling the picture: coloured lens in a bezel, glowing when lit.
void draw_lamp(Picture& picture, Rgb colour, bool lit, const Look& look);

// A placard: lines of lettering centred on a plate that fills the picture.
void draw_placard(Picture& picture, const std::vector<std::string>& lines, const Look& look);

}  // namespace art
