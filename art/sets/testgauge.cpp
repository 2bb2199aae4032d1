// Pictures of the test gauge: plain shapes whose pixels the host's tests can reason about.
#include <cmath>

#include "artset.h"
#include "tests/testgauge/testgauge_art.h"

namespace {

using namespace testgauge;

// Owns a surface and its context, filled with one colour on construction. Must not be copied,
// since both copies would release the same handles.
struct Canvas {
    cairo_surface_t* s;
    cairo_t* cr;
    Canvas(int w, int h, double r, double g, double b) {
        s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        cr = cairo_create(s);
        cairo_set_source_rgb(cr, r, g, b);
        cairo_paint(cr);
        // Without antialiasing a shape's edge pixels take its plain colour or keep the old one, so
        // no blended shades turn up in the pictures.
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    }
    ~Canvas() {
        cairo_destroy(cr);
        cairo_surface_destroy(s);
    }
    void rect(double x, double y, double w, double h, double r, double g, double b) {
        cairo_set_source_rgb(cr, r, g, b);
        cairo_rectangle(cr, x, y, w, h);
        cairo_fill(cr);
    }
};

// Pure black stands for transparent in these pictures, so this is the smallest step away from it
// that still counts as painted.
constexpr double near_black = 1.0 / 255.0;  // (1, 1, 1): the window pixel

void make(art::Output& out) {
    {
        Canvas c(200, 150, 0.25, 0.25, 0.28);
        cairo_set_source_rgb(c.cr, 0.9, 0.9, 0.9);
        cairo_arc(c.cr, 100, 75, 45, 0, 2 * M_PI);
        cairo_set_line_width(c.cr, 2);
        cairo_stroke(c.cr);
        out.bitmap(FACE, c.s);
    }
    {
        Canvas c(40, 6, 0, 0, 0);  // black: transparent around the hand
        c.rect(0, 1, 40, 4, 1.0, 1.0, 1.0);
        // Painted over the white hand, so columns 36 to 39 turn red while rows 0 and 5 stay black.
        c.rect(36, 1, 4, 4, 1.0, 0.2, 0.2);  // red tip
        out.bitmap(NEEDLE, c.s, art::BitDepth::palette8);
    }
    {
        Canvas c(20, 10, 0.8, 0.6, 0.1);
        out.bitmap(LEVER, c.s, art::BitDepth::palette8);
    }
    const double lamp_colours[3][3] = {{0.2, 0.2, 0.2}, {0.1, 0.9, 0.1}, {1.0, 0.7, 0.0}};
    // Numbers rise by 3 in the order of the colour table: grey, green, amber. A radius of 9 in a
    // 20 pixel square leaves the corners black.
    for (int k = 0; k < 3; ++k) {
        Canvas c(20, 20, 0, 0, 0);
        cairo_set_source_rgb(c.cr, lamp_colours[k][0], lamp_colours[k][1], lamp_colours[k][2]);
        cairo_arc(c.cr, 10, 10, 9, 0, 2 * M_PI);
        cairo_fill(c.cr);
        out.bitmap(LAMP + 3 * k, c.s, art::BitDepth::palette8);
    }
    {
        Canvas strip(160, 30, 0.1, 0.1, 0.5);
        // Eight lines, from 0 to 140. As 160 is a whole multiple of 20, the spacing holds even
        // where the strip's end meets its start.
        for (int x = 0; x < 160; x += 20) strip.rect(x, 0, 2, 30, 0.9, 0.9, 0.9);
        out.bitmap(STRIP, strip.s, art::BitDepth::palette8);
        Canvas window(60, 30, near_black, near_black, near_black);
        // The black edge comes after this line and cuts off its top two rows.
        window.rect(29, 0, 2, 30, 1.0, 1.0, 1.0);  // lubber line
        window.rect(0, 0, 60, 2, 0, 0, 0);         // transparent top edge
        out.bitmap(STRIP + 3, window.s, art::BitDepth::palette8);
    }
    {
        Canvas tex(256, 256, 0.2, 0.4, 0.9);           // sky
        tex.rect(0, 128, 256, 128, 0.5, 0.3, 0.1);     // ground
        // Covers rows 127 and 128, one each side of the middle, and has to follow the ground,
        // which would hide the lower one.
        tex.rect(0, 127, 256, 2, 1.0, 1.0, 1.0);       // horizon
        out.bitmap(SPRITE_TEXTURE, tex.s);
        Canvas mask(60, 60, 0, 0, 0);
        // Only the disc is near black; the corners outside its radius of 28 keep the pure black of
        // the canvas.
        cairo_set_source_rgb(mask.cr, near_black, near_black, near_black);
        cairo_arc(mask.cr, 30, 30, 28, 0, 2 * M_PI);
        cairo_fill(mask.cr);
        mask.rect(15, 29, 30, 2, 1.0, 0.6, 0.0);  // miniature aircraft
        out.bitmap(SPRITE_TEXTURE + 3, mask.s, art::BitDepth::palette8);
    }
    {
        Canvas c(30, 20, 0.6, 0.1, 0.6);
        out.bitmap(FRAME, c.s, art::BitDepth::palette8);
        Canvas child(10, 10, 0.1, 0.8, 0.8);
        out.bitmap(FRAME_CHILD, child.s, art::BitDepth::palette8);
    }
}

art::RegisterSet registered("testgauge", make);

}  // namespace
