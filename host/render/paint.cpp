#include "paint.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "turn.h"

namespace host::render {

namespace {

constexpr double degrees_to_radians = 3.14159265358979323846 / 180.0;

bool lit(const ElementState& s) { return (s.element->image_flags & IMAGE_USE_BRIGHT) != 0; }
Tint tint_of(const ElementState& s, const Lighting& light) { return lit(s) ? Tint{} : light.unlit; }

const Picture* picture(const ElementState& s, size_t i) { return i < s.pictures.size() ? s.pictures[i].get() : nullptr; }

cairo_matrix_t translation(double x, double y) {
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, x, y);
    return m;
}

cairo_matrix_t first_then(const cairo_matrix_t& first, const cairo_matrix_t& then) {
    cairo_matrix_t m;
    cairo_matrix_multiply(&m, &first, &then);
    return m;
}

// Where the element's main picture lies in gauge pixels: picture pixels to gauge pixels.
//
// Sliders and moving images move by whole pixels, so that their pictures stay as sharp as
// drawn. The needle turns clockwise by its angle about the pivot. The sprite's texture is
// centred on the turn point, scaled by 1 / texture scale, turned anticlockwise by `turn`
// degrees and then shifted. Anticlockwise is what makes the sprites read as instruments: a card
// whose turn is its heading brings that heading's figure (the figures running clockwise, as on
// any card) to the top index, and with rotation scale -1 a positive bank (left wing down) turns
// the horizon clockwise, against the bank.
cairo_matrix_t main_picture_place(const ElementState& s, const Look& look, const Picture& p) {
    const ELEMENT_HEADER& e = *s.element;
    switch (e.element_type) {
    case ELEMENT_TYPE_NEEDLE: {
        cairo_matrix_t m = translation(e.position.x, e.position.y);
        cairo_matrix_rotate(&m, look.angle * degrees_to_radians);
        cairo_matrix_translate(&m, -e.ofs.x, -e.ofs.y);
        return m;
    }
    case ELEMENT_TYPE_SLIDER:
    case ELEMENT_TYPE_MOVING_IMAGE: return translation(e.position.x + look.dx, e.position.y + look.dy);
    case ELEMENT_TYPE_SPRITE: {
        auto& sp = reinterpret_cast<const ELEMENT_SPRITE&>(e);
        cairo_matrix_t m = translation(e.ofs.x + look.dx, e.ofs.y + look.dy);
        cairo_matrix_rotate(&m, -look.turn * degrees_to_radians);
        double sx = sp.texture_scale_x > 0 ? sp.texture_scale_x : 1.0, sy = sp.texture_scale_y > 0 ? sp.texture_scale_y : 1.0;
        cairo_matrix_scale(&m, 1.0 / sx, 1.0 / sy);
        cairo_matrix_translate(&m, -p.width / 2.0, -p.height / 2.0);
        return m;
    }
    default: return translation(e.position.x, e.position.y);
    }
}

// A picture at resolution `r` laid where its own-size picture lies through `picture_to_gauge`.
cairo_matrix_t at_resolution(const cairo_matrix_t& picture_to_gauge, Resolution r) {
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, picture_unit(r), picture_unit(r));
    return first_then(m, picture_to_gauge);
}

// The resolution to draw at through the transform `cr` carries.
Resolution resolution_in(cairo_t* cr, const ElementState& s) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    return resolution_for(s, m);
}

// The picture that bounds what the element draws: the window or mask for moving images and
// sprites, the one shown for icons.
size_t bounding_picture(const ElementState& s, const Look& look) {
    switch (s.kind()) {
    case ELEMENT_TYPE_MOVING_IMAGE:
    case ELEMENT_TYPE_SPRITE: return 1;
    case ELEMENT_TYPE_ICON: return size_t(std::max(look.picture, 0));
    default: return 0;
    }
}

Rect canvas_box(const cairo_matrix_t& to_canvas, double width, double height, const Rect& canvas) {
    double xs[4] = {0, width, 0, width}, ys[4] = {0, 0, height, height};
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (int i = 0; i < 4; ++i) {
        cairo_matrix_transform_point(&to_canvas, &xs[i], &ys[i]);
        x0 = std::min(x0, xs[i]), y0 = std::min(y0, ys[i]), x1 = std::max(x1, xs[i]), y1 = std::max(y1, ys[i]);
    }
    // One pixel more on each side: smooth sampling spreads an edge into its neighbour.
    int left = std::max(canvas.x, int(std::floor(x0)) - 1), top = std::max(canvas.y, int(std::floor(y0)) - 1);
    int right = std::min(canvas.x + canvas.width, int(std::ceil(x1)) + 1);
    int bottom = std::min(canvas.y + canvas.height, int(std::ceil(y1)) + 1);
    if (right <= left || bottom <= top) return Rect{};
    return Rect{left, top, right - left, bottom - top};
}

// The farthest a needle's picture reaches from its pivot, in gauge pixels.
double needle_reach(const ELEMENT_HEADER& e, const Picture& p) {
    double reach = 0;
    for (double x : {0.0, double(p.width)})
        for (double y : {0.0, double(p.height)}) reach = std::max(reach, std::hypot(x - e.ofs.x, y - e.ofs.y));
    return reach;
}

// Turns and shifts far below a pixel change nothing the eye can see, yet each would repaint the
// element: a needle in steady flight trembles by a hundredth of a pixel a frame. So readings are
// drawn on a grid whose step moves the element's farthest pixel at most an eighth of a canvas
// pixel (the drawn value is within a sixteenth of a pixel of the true one). `unit` is the largest
// step allowed; the grid divides `whole` evenly, so that quarter turns and whole pixels stay exact.
constexpr double finest_step = 1.0 / 8;  // canvas pixels

double on_grid(double value, double unit, double whole) {
    if (!std::isfinite(value) || !(unit > 0) || !std::isfinite(unit)) return value;
    const double steps = std::max(1.0, std::ceil(whole / unit));  // grid steps a whole
    return std::round(value * steps / whole) * whole / steps;
}

double largest_stretch(const cairo_matrix_t& m) { return std::max(std::hypot(m.xx, m.yx), std::hypot(m.xy, m.yy)); }

// The grid step of a turn (degrees) that moves a point `reach` gauge pixels from the centre by
// the finest step on the canvas.
double turn_unit(double reach, const cairo_matrix_t& gauge_to_canvas) {
    return finest_step / (reach * largest_stretch(gauge_to_canvas)) / degrees_to_radians;
}

void highlight_range(const ELEMENT_STRING& str, uint32_t selection, Look& look) {
    if (!str.highlight_list || selection == 0) return;
    for (const HIGHLIGHT_RANGE* h = str.highlight_list; h->selection != 0; ++h)
        if (h->selection == selection) {
            look.highlight_first = int32_t(h->first_char);
            look.highlight_last = int32_t(h->last_char);
            return;
        }
}

// [SECTION] Strings

void set_colour(cairo_t* cr, uint32_t bbggrr, Tint tint) {
    cairo_set_source_rgb(cr, (bbggrr & 0xFF) / 255.0 * tint.r, (bbggrr >> 8 & 0xFF) / 255.0 * tint.g,
                         (bbggrr >> 16 & 0xFF) / 255.0 * tint.b);
}

// Module texts are single bytes in the default character set; Cairo takes UTF-8 and refuses
// (and stops drawing altogether) on anything else.
std::string utf8_from_latin1(std::string_view text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 0x80) {
            out += char(c);
        } else {
            out += char(0xC0 | c >> 6);
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// The two faces the gauges name, as metric-compatible free faces; anything else gets the sans.
const char* family_of(const ELEMENT_STRING& str) {
    std::string name(str.font_name, strnlen(str.font_name, sizeof str.font_name));
    return name == "Courier New" ? "Liberation Mono" : "Liberation Sans";
}

void select_font(cairo_t* cr, const ELEMENT_STRING& str) {
    cairo_select_font_face(cr, family_of(str), CAIRO_FONT_SLANT_NORMAL,
                           str.font_weight >= 700 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
}

// The box decides the size: the line fills the box's height, unless `char_count` digits would
// overflow its width. Digits, since the displays show numbers; the text itself does not matter,
// so the size stays put while the text changes.
double font_size_for_box(cairo_t* cr, const ELEMENT_STRING& str) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    select_font(cr, str);
    constexpr double probe = 100;
    cairo_set_font_size(cr, probe);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    cairo_text_extents_t digit;
    cairo_text_extents(cr, "0", &digit);
    cairo_restore(cr);
    double by_height = str.box.y * probe / (font.ascent + font.descent);
    double count = std::max<uint32_t>(str.char_count, 1);
    double by_width = digit.x_advance > 0 ? str.box.x * probe / (count * digit.x_advance) : by_height;
    return std::max(1.0, std::min(by_height, by_width));
}

void paint_string(cairo_t* cr, const ElementState& s, const Look& look, Tint tint) {
    auto& str = reinterpret_cast<const ELEMENT_STRING&>(*s.element);
    ElementArt& art = element_art(s);
    if (art.font_size == 0) art.font_size = font_size_for_box(cr, str);

    const PIXPOINT at = str.header.position;
    cairo_save(cr);
    cairo_rectangle(cr, at.x, at.y, str.box.x, str.box.y);
    cairo_clip(cr);  // the text stays in its box, as the platform's text drawing keeps it
    set_colour(cr, str.bg_color, tint);
    cairo_paint(cr);

    select_font(cr, str);
    cairo_set_font_size(cr, art.font_size);
    const std::string& text = look.text;
    cairo_text_extents_t extents;
    cairo_text_extents(cr, utf8_from_latin1(text).c_str(), &extents);
    // A text longer than the box was made for (a display's extended form) is set smaller to fit,
    // rather than losing its last characters; its line stays where the box's size puts it.
    cairo_font_extents_t line;
    cairo_font_extents(cr, &line);
    // Advances are hinted to whole pixels, so a size in proportion may still come out a pixel
    // too wide: measure again at each smaller size.
    double shrink = 1.0, advance = extents.x_advance;
    for (int tries = 0; advance > str.box.x && tries < 4; ++tries) {
        shrink *= str.box.x / advance;
        cairo_set_font_size(cr, art.font_size * shrink);
        cairo_text_extents(cr, utf8_from_latin1(text).c_str(), &extents);
        advance = extents.x_advance;
    }
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    const double line_height = line.ascent + line.descent, height = font.ascent + font.descent;
    double x = at.x, baseline = at.y + font.ascent + (line_height - height) / 2;
    if (str.draw_text_flags & 0x1) {  // centred across and down, one line
        x += (str.box.x - advance) / 2;
        baseline = at.y + font.ascent + (str.box.y - height) / 2;
    }
    cairo_move_to(cr, x, baseline);
    // Up to three runs: before, inside and after the highlighted characters.
    size_t first = text.size(), last = text.size();
    if (look.highlight_first >= 0 && size_t(look.highlight_first) < text.size()) {
        first = size_t(look.highlight_first);
        last = std::min(text.size(), size_t(std::max(look.highlight_last, look.highlight_first)) + 1);
    }
    const std::pair<size_t, size_t> runs[3] = {{0, first}, {first, last}, {last, text.size()}};
    for (int i = 0; i < 3; ++i) {
        if (runs[i].first >= runs[i].second) continue;
        set_colour(cr, i == 1 ? str.hilite_color : str.fg_color, tint);
        cairo_show_text(cr, utf8_from_latin1(std::string_view(text).substr(runs[i].first, runs[i].second - runs[i].first)).c_str());
    }
    cairo_restore(cr);
}

// [SECTION] Pictures

cairo_pattern_t* pattern_at(cairo_surface_t* surface, const cairo_matrix_t& picture_to_gauge, cairo_filter_t filter) {
    cairo_pattern_t* p = cairo_pattern_create_for_surface(surface);
    cairo_matrix_t gauge_to_picture = picture_to_gauge;
    cairo_matrix_invert(&gauge_to_picture);
    cairo_pattern_set_matrix(p, &gauge_to_picture);
    cairo_pattern_set_filter(p, filter);
    return p;
}

void paint_surface(cairo_t* cr, cairo_surface_t* surface, const cairo_matrix_t& where, cairo_filter_t filter) {
    cairo_pattern_t* p = pattern_at(surface, where, filter);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// Moving images and sprites: the moving picture where the window shows it, then the window's
// own colours over it.
void paint_through_window(cairo_t* cr, const ElementState& s, const Look& look, const TintedPictures& pictures, Resolution r) {
    const cairo_matrix_t window_place = at_resolution(translation(s.element->position.x, s.element->position.y), r);
    cairo_pattern_t* moving =
        pattern_at(pictures.pictures[0].get(), at_resolution(main_picture_place(s, look, *picture(s, 0)), r), CAIRO_FILTER_GOOD);
    cairo_pattern_t* window = pattern_at(see_through(s, r), window_place, CAIRO_FILTER_GOOD);
    cairo_set_source(cr, moving);
    cairo_mask(cr, window);
    cairo_pattern_destroy(window);
    cairo_pattern_destroy(moving);
    paint_surface(cr, pictures.pictures[1].get(), window_place, CAIRO_FILTER_GOOD);
}

}  // namespace

Look look_of(const ElementState& s, const cairo_matrix_t& gauge_to_canvas, const Rect& canvas, const Lighting& light) {
    Look look;
    if (!s.shown()) return look;
    const cairo_matrix_t& m = gauge_to_canvas;
    const bool whole_pixel_shift = m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0 && m.x0 == std::floor(m.x0) &&
                                   m.y0 == std::floor(m.y0);
    look.layered = !whole_pixel_shift || s.kind() == ELEMENT_TYPE_NEEDLE || s.kind() == ELEMENT_TYPE_SPRITE;
    const ELEMENT_HEADER& e = *s.element;
    switch (e.element_type) {
    case ELEMENT_TYPE_STRING: {
        auto& str = reinterpret_cast<const ELEMENT_STRING&>(e);
        look.text = s.text.empty() ? std::string() : std::string(s.text.data());
        highlight_range(str, light.selection, look);
        look.box = canvas_box(first_then(translation(e.position.x, e.position.y), gauge_to_canvas), str.box.x, str.box.y, canvas);
        look.visible = look.box.width > 0;
        return look;
    }
    case ELEMENT_TYPE_NEEDLE:
        if (const Picture* p = picture(s, 0)) look.angle = on_grid(s.angle, turn_unit(needle_reach(e, *p), m), 90);
        break;
    case ELEMENT_TYPE_ICON:
        look.picture = s.picture;
        if (s.picture < 0) return look;
        break;
    case ELEMENT_TYPE_SLIDER:
    case ELEMENT_TYPE_MOVING_IMAGE:
        look.dx = std::round(s.dx);
        look.dy = std::round(s.dy);
        break;
    case ELEMENT_TYPE_SPRITE:
        if (const Picture* p = picture(s, 0)) {
            // The texture is centred on the turn point: no pixel of it lies farther than its corners.
            auto& sp = reinterpret_cast<const ELEMENT_SPRITE&>(e);
            const double reach = std::hypot(p->width / (sp.texture_scale_x > 0 ? sp.texture_scale_x : 1.0),
                                            p->height / (sp.texture_scale_y > 0 ? sp.texture_scale_y : 1.0)) / 2;
            const double shift_unit = finest_step / largest_stretch(m);
            look.dx = on_grid(s.dx, shift_unit, 1), look.dy = on_grid(s.dy, shift_unit, 1);
            look.turn = on_grid(s.turn, turn_unit(reach, m), 90);
        }
        break;
    default: break;
    }
    const size_t bound = bounding_picture(s, look);
    const Picture* p = picture(s, bound);
    const bool through_window = s.kind() == ELEMENT_TYPE_MOVING_IMAGE || s.kind() == ELEMENT_TYPE_SPRITE;
    if (!p || (through_window && !picture(s, 0))) return look;  // a picture the module lacks: nothing to draw
    cairo_matrix_t place = through_window ? translation(e.position.x, e.position.y) : main_picture_place(s, look, *p);
    look.box = canvas_box(first_then(place, gauge_to_canvas), p->width, p->height, canvas);
    look.visible = look.box.width > 0;
    const bool plain_picture = e.element_type == ELEMENT_TYPE_STATIC_IMAGE || e.element_type == ELEMENT_TYPE_ICON ||
                               e.element_type == ELEMENT_TYPE_SLIDER;
    if (look.visible && plain_picture && !look.layered && !(e.image_flags & IMAGE_USE_TRANSPARENCY)) {
        // Whole-pixel placement at scale 1: the picture's own rectangle, within the canvas.
        int x = int(place.x0 + m.x0), y = int(place.y0 + m.y0);
        int left = std::max(x, canvas.x), top = std::max(y, canvas.y);
        int right = std::min(x + p->width, canvas.x + canvas.width), bottom = std::min(y + p->height, canvas.y + canvas.height);
        if (right > left && bottom > top) look.opaque = Rect{left, top, right - left, bottom - top};
    }
    return look;
}

void paint_element(cairo_t* cr, const ElementState& s, const Look& look, const Lighting& light) {
    const Tint tint = tint_of(s, light);
    if (s.kind() == ELEMENT_TYPE_STRING) return paint_string(cr, s, look, tint);
    const Resolution r = resolution_in(cr, s);
    const TintedPictures& pictures = pictures_under(s, tint, r);
    switch (s.kind()) {
    case ELEMENT_TYPE_MOVING_IMAGE:
    case ELEMENT_TYPE_SPRITE: return paint_through_window(cr, s, look, pictures, r);
    case ELEMENT_TYPE_ICON: {
        const Picture& p = *picture(s, size_t(look.picture));
        return paint_surface(cr, pictures.pictures[size_t(look.picture)].get(), at_resolution(main_picture_place(s, look, p), r),
                             CAIRO_FILTER_GOOD);
    }
    case ELEMENT_TYPE_NEEDLE:  // turned, so sampled smoothly
        return paint_surface(cr, pictures.pictures[0].get(), at_resolution(main_picture_place(s, look, *picture(s, 0)), r),
                             CAIRO_FILTER_BILINEAR);
    default:
        return paint_surface(cr, pictures.pictures[0].get(), at_resolution(main_picture_place(s, look, *picture(s, 0)), r),
                             CAIRO_FILTER_GOOD);
    }
}

PlainPicture plain_picture(const ElementState& s, const Look& look, const cairo_matrix_t& gauge_to_canvas, const Lighting& light) {
    const uint32_t kind = s.kind();
    if (look.layered || !look.visible ||
        (kind != ELEMENT_TYPE_STATIC_IMAGE && kind != ELEMENT_TYPE_ICON && kind != ELEMENT_TYPE_SLIDER))
        return {};
    const size_t shown = kind == ELEMENT_TYPE_ICON ? size_t(look.picture) : 0;
    const cairo_matrix_t at = first_then(main_picture_place(s, look, *picture(s, shown)), gauge_to_canvas);
    return {pictures_under(s, tint_of(s, light)).pictures[shown].get(), int(std::lround(at.x0)), int(std::lround(at.y0))};
}

bool has_layer_art(const ElementState& s) {
    const uint32_t kind = s.kind();
    return kind == ELEMENT_TYPE_NEEDLE || kind == ELEMENT_TYPE_MOVING_IMAGE || kind == ELEMENT_TYPE_SPRITE;
}

namespace {

// The gauge-to-layer stretch along each of the layer's axes.
void axis_stretch(const cairo_matrix_t& m, double& x, double& y) {
    x = std::hypot(m.xx, m.yx);
    y = std::hypot(m.xy, m.yy);
}

// `picture` resampled smoothly by (kx, ky), each at most 1.
Surface resampled(cairo_surface_t* picture, double kx, double ky) {
    const int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    const int rw = std::max(1, int(std::ceil(w * kx))), rh = std::max(1, int(std::ceil(h * ky)));
    Surface out(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, rw, rh));
    cairo_t* cr = cairo_create(out.get());
    cairo_scale(cr, kx, ky);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(out.get());
    return out;
}

}  // namespace

LayerArt layer_art(const ElementState& s, const Look& look, const cairo_matrix_t& gauge_to_layer, const Lighting& light) {
    LayerArt art;
    const Resolution r = resolution_for(s, gauge_to_layer);
    const TintedPictures& pictures = pictures_under(s, tint_of(s, light), r);
    if (pictures.pictures.empty() || !pictures.pictures[0]) return art;
    // The picture is never shrunk past the layer's smaller stretch, so that the bilinear turn
    // afterwards only ever enlarges it a little, whatever the turn.
    double ax, ay;
    axis_stretch(gauge_to_layer, ax, ay);
    double px = picture_unit(r), py = picture_unit(r);  // gauge pixels a picture pixel takes
    if (s.kind() == ELEMENT_TYPE_SPRITE) {
        auto& sp = reinterpret_cast<const ELEMENT_SPRITE&>(*s.element);
        px /= sp.texture_scale_x > 0 ? sp.texture_scale_x : 1.0;
        py /= sp.texture_scale_y > 0 ? sp.texture_scale_y : 1.0;
    }
    const double least = std::min(ax, ay);
    art.moving_x = std::min(1.0, least * px), art.moving_y = std::min(1.0, least * py);
    art.moving = resampled(pictures.pictures[0].get(), art.moving_x, art.moving_y);
    art.turnable = TurnablePicture(art.moving.get());
    if (s.kind() == ELEMENT_TYPE_NEEDLE) return art;  // turned straight into its layer, whatever the layer's size

    art.scratch.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, look.box.width, look.box.height));

    const cairo_matrix_t window_place = at_resolution(translation(s.element->position.x, s.element->position.y), r);
    art.mask.reset(cairo_image_surface_create(CAIRO_FORMAT_A8, look.box.width, look.box.height));
    art.colours.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, look.box.width, look.box.height));
    cairo_t* mc = cairo_create(art.mask.get());
    cairo_set_matrix(mc, &gauge_to_layer);
    paint_surface(mc, see_through(s, r), window_place, CAIRO_FILTER_GOOD);
    cairo_destroy(mc);
    cairo_t* cc = cairo_create(art.colours.get());
    cairo_set_matrix(cc, &gauge_to_layer);
    paint_surface(cc, pictures.pictures[1].get(), window_place, CAIRO_FILTER_GOOD);
    cairo_destroy(cc);
    cairo_surface_flush(art.mask.get());
    cairo_surface_flush(art.colours.get());
    return art;
}

void paint_layer_art(cairo_surface_t* layer, const ElementState& s, const Look& look, const cairo_matrix_t& gauge_to_layer,
                     LayerArt& art, std::vector<Span>& written) {
    written.assign(size_t(look.box.height), Span{0, look.box.width - 1});
    const Picture* p = picture(s, 0);
    if (!art.made() || !p) return;
    const Resolution r = resolution_for(s, gauge_to_layer);
    cairo_matrix_t unscale;
    cairo_matrix_init_scale(&unscale, 1.0 / art.moving_x, 1.0 / art.moving_y);
    const cairo_matrix_t moving_to_layer =
        first_then(unscale, first_then(at_resolution(main_picture_place(s, look, *p), r), gauge_to_layer));
    if (s.kind() == ELEMENT_TYPE_NEEDLE) return turn_picture(layer, art.turnable, moving_to_layer, &written);

    // The moving picture where the window shows it, then the window's own colours over it.
    cairo_surface_t* scratch = art.scratch.get();
    cairo_surface_flush(scratch);
    std::memset(cairo_image_surface_get_data(scratch), 0, size_t(cairo_image_surface_get_stride(scratch)) * look.box.height);
    cairo_surface_mark_dirty(scratch);
    turn_picture(scratch, art.turnable, moving_to_layer);
    cairo_surface_flush(layer);
    pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8r8g8b8, look.box.width, look.box.height,
                                                      reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(layer)),
                                                      cairo_image_surface_get_stride(layer));
    pixman_image_t* moving = pixman_image_create_bits(PIXMAN_a8r8g8b8, look.box.width, look.box.height,
                                                      reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(scratch)),
                                                      cairo_image_surface_get_stride(scratch));
    pixman_image_t* mask = pixman_image_create_bits(PIXMAN_a8, look.box.width, look.box.height,
                                                    reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(art.mask.get())),
                                                    cairo_image_surface_get_stride(art.mask.get()));
    pixman_image_t* colours = pixman_image_create_bits(PIXMAN_a8r8g8b8, look.box.width, look.box.height,
                                                       reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(art.colours.get())),
                                                       cairo_image_surface_get_stride(art.colours.get()));
    pixman_image_composite32(PIXMAN_OP_SRC, moving, mask, target, 0, 0, 0, 0, 0, 0, look.box.width, look.box.height);
    pixman_image_composite32(PIXMAN_OP_OVER, colours, nullptr, target, 0, 0, 0, 0, 0, 0, look.box.width, look.box.height);
    for (pixman_image_t* image : {target, moving, mask, colours}) pixman_image_unref(image);
    cairo_surface_mark_dirty(layer);
}

void add_footprint(std::vector<cairo_rectangle_int_t>& rects, const ElementState& s, const Look& look,
                   const cairo_matrix_t& gauge_to_canvas) {
    const Rect& box = look.box;
    if (!look.visible) return;
    const Picture* p = picture(s, 0);
    const cairo_matrix_t m = p ? first_then(main_picture_place(s, look, *p), gauge_to_canvas) : cairo_matrix_t{};
    if (s.kind() != ELEMENT_TYPE_NEEDLE || !p || (m.xy == 0 && m.yx == 0)) {
        rects.push_back({box.x, box.y, box.width, box.height});
        return;
    }
    // The picture grown by a picture pixel each way: smooth sampling reaches half a pixel beyond
    // its edge. Corners in order round the outline.
    double xs[4] = {-1.0, p->width + 1.0, p->width + 1.0, -1.0}, ys[4] = {-1.0, -1.0, p->height + 1.0, p->height + 1.0};
    for (int i = 0; i < 4; ++i) cairo_matrix_transform_point(&m, &xs[i], &ys[i]);
    constexpr int band_rows = 32;
    for (int top = box.y; top < box.y + box.height; top += band_rows) {
        const int bottom = std::min(top + band_rows, box.y + box.height);
        // Where the outline crosses the band: its leftmost and rightmost points there.
        double lo = INFINITY, hi = -INFINITY;
        for (int i = 0; i < 4; ++i) {
            const double x0 = xs[i], y0 = ys[i], x1 = xs[(i + 1) % 4], y1 = ys[(i + 1) % 4];
            if (std::max(y0, y1) < top || std::min(y0, y1) > bottom) continue;
            double t0 = 0, t1 = 1;
            if (y0 != y1) {
                const double ta = (top - y0) / (y1 - y0), tb = (bottom - y0) / (y1 - y0);
                t0 = std::max(0.0, std::min(ta, tb)), t1 = std::min(1.0, std::max(ta, tb));
            }
            for (double t : {t0, t1}) lo = std::min(lo, x0 + (x1 - x0) * t), hi = std::max(hi, x0 + (x1 - x0) * t);
        }
        if (!(lo <= hi)) continue;  // the outline misses the band
        // Pixels whose centres lie between, with one more each side, within the box.
        const double box_left = box.x, box_right = box.x + box.width;
        const int left = int(std::clamp(std::floor(lo) - 1, box_left, box_right));
        const int right = int(std::clamp(std::ceil(hi) + 1, box_left, box_right));
        if (right <= left) continue;
        rects.push_back({left, top, right - left, bottom - top});
    }
}

}  // namespace host::render
