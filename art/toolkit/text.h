// Lettering in Debian's free faces (Liberation), placed by the ink box so that a numeral sits
// exactly where a mark wants it.
#pragma once

#include <cairo.h>

#include <string>

namespace art {

// `label`: small lettering that must read at 1:1 (panel legends a few pixels high), in a face
// made for the screen, hinted to whole pixels with whole-pixel advances so spaces survive.
enum class Typeface { sans, sans_bold, narrow, narrow_bold, mono, label, serif_bold, serif_italic };

// Draws `text` with the centre of its ink box at (cx, cy), in the context's current colour.
void text_centred(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                  Typeface face = Typeface::sans_bold);

// Draws `text` with its baseline starting at (x, y).
void text_at(cairo_t* cr, const std::string& text, double x, double y, double size,
             Typeface face = Typeface::sans);

// Width and height of the ink box of `text`.
struct TextSize {
    double width, height;
};
TextSize text_size(cairo_t* cr, const std::string& text, double size, Typeface face = Typeface::sans_bold);

}  // namespace art
