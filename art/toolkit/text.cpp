/*
 * Sets and measures lettering through Cairo's simple text calls. The public functions go through
 * select(), which checks that the family is installed and then sets face, size and font options on
 * the context, where they remain afterwards. The drawing functions also clear the current path, so
 * a shape under construction has to be filled or stroked before text is drawn.
 */
#include "toolkit/text.h"

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <set>
#include <stdexcept>
#include <string>

namespace art {
namespace {

// Cairo falls back to any face when the one asked for is missing, which would change every
// picture quietly; refuse instead.
void require_installed(const char* family) {
    // Remembers families that passed, so fontconfig is searched once for each; a missing one is
    // looked up and refused again on the next call.
    static std::set<std::string> found;
    if (found.count(family)) return;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    // Fontconfig needs both substitutions before matching. The match is the nearest face it has,
    // not necessarily the one asked for, hence the comparison of names below.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    // A face may go by several names (a condensed face is also its family's), any of which counts.
    FcChar8* got = nullptr;
    // Copied into a string because the names belong to the match, which is destroyed before the
    // message is built.
    std::string matched = "nothing";
    bool same = false;
    for (int i = 0; match && FcPatternGetString(match, FC_FAMILY, i, &got) == FcResultMatch; ++i) {
        if (i == 0) matched = reinterpret_cast<const char*>(got);
        same = same || family == std::string(reinterpret_cast<const char*>(got));
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    if (!same)
        throw std::runtime_error(std::string("font '") + family + "' is not installed (Debian packages " +
                                 "fonts-liberation, fonts-dejavu-extra); fontconfig offers '" + matched + "'");
    found.insert(family);
}

void select(cairo_t* cr, Typeface face, double size) {
    const char* family = "Liberation Sans";
    bool bold = false, italic = false;
    switch (face) {
    case Typeface::sans: break;
    case Typeface::sans_bold: bold = true; break;
    case Typeface::narrow: family = "Liberation Sans Narrow"; break;
    case Typeface::narrow_bold: family = "Liberation Sans Narrow"; bold = true; break;
    case Typeface::mono: family = "Liberation Mono"; break;
    case Typeface::label: family = "DejaVu Sans Condensed"; bold = true; break;
    case Typeface::serif_bold: family = "Liberation Serif"; bold = true; break;
    case Typeface::serif_italic: family = "Liberation Serif"; italic = true; break;
    }
    require_installed(family);
    cairo_select_font_face(cr, family, italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    if (face == Typeface::label) {
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    }
    // Set for all typefaces, not just label, so that the full hinting of a label does not carry
    // over to the next text.
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

}  // namespace

// Centres the inked box, not the advance width or the baseline. With cy = 30, a y_bearing of -10
// and a height of 10, the baseline goes to 35 and the ink spans 25 to 35.
void text_centred(cairo_t* cr, const std::string& text, double cx, double cy, double size, Typeface face) {
    select(cr, face, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    double x = cx - e.x_bearing - e.width / 2, y = cy - e.y_bearing - e.height / 2;
    if (face == Typeface::label) {  // the hinted outlines sit on whole pixels only from a whole-pixel origin
        x = std::round(x);
        y = std::round(y);
    }
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
    // Showing text leaves a current point behind it, from which a following cairo_arc would draw a
    // joining line.
    cairo_new_path(cr);
}

// Here (x, y) is the start of the baseline, with no correction for the ink's bearings.
void text_at(cairo_t* cr, const std::string& text, double x, double y, double size, Typeface face) {
    select(cr, face, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
    cairo_new_path(cr);
}

// Gives the extent of the ink, so surrounding spaces do not count and an empty string measures
// zero.
TextSize text_size(cairo_t* cr, const std::string& text, double size, Typeface face) {
    select(cr, face, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return {e.width, e.height};
}

}  // namespace art
