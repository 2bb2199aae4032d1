/*
 * Converts an element's pictures to Cairo surfaces and caches them on the element, separately for
 * each resolution. pictures_under and see_through both go through art_at, which on first use makes
 * the untinted surfaces and any window mask. One further tint is cached beside them and replaced
 * when another is asked for. Callers choose the resolution first, with resolution_for, and pass
 * the same one to both so that pictures and mask match in size.
 */
#include "element_art.h"

#include <algorithm>
#include <cmath>

namespace host::render {

namespace {

// Matched exactly: 0x010101 looks black but opens the window, while 0x010102 is painted as a
// colour.
constexpr uint32_t pure_black = 0x000000, window_pixel = 0x010101;

// Expects c * f to stay within 255, as the cast keeps only the low byte: 200 at 0.5 gives 100.
uint8_t tinted(uint8_t c, float f) { return uint8_t(std::lround(c * f)); }

bool is_window_or_mask(const ElementState& s, size_t picture) {
    uint32_t kind = s.kind();
    return (kind == ELEMENT_TYPE_MOVING_IMAGE || kind == ELEMENT_TYPE_SPRITE) && picture == 1;
}

PixelRule rule_for(const ElementState& s, size_t picture) {
    // Tested first, so a window or mask picture follows this rule whatever its image_flags say.
    if (is_window_or_mask(s, picture)) return PixelRule::drawn_over_window;
    return (s.element->image_flags & IMAGE_USE_TRANSPARENCY) ? PixelRule::transparent_black : PixelRule::opaque;
}

const std::vector<std::shared_ptr<const Picture>>& source(const ElementState& s, Resolution r) {
    return r == Resolution::large ? large_pictures_of(s) : s.pictures;
}

TintedPictures convert_all(const ElementState& s, Tint tint, Resolution r) {
    const auto& pictures = source(s, r);
    TintedPictures out{tint, {}};
    // A missing picture leaves a null surface in its place, so that index i means the same picture
    // in both lists.
    for (size_t i = 0; i < pictures.size(); ++i)
        out.pictures.push_back(pictures[i] ? convert_picture(pictures[i], rule_for(s, i), tint) : nullptr);
    return out;
}

ElementArt::AtResolution& art_at(const ElementState& s, Resolution r) {
    ElementArt& art = element_art(s);
    // Indexed by the enum's value, so the order of Resolution must match that of `at`.
    ElementArt::AtResolution& at = art.at[int(r)];
    if (!at.made) {
        at.made = true;
        const auto& pictures = source(s, r);
        at.as_stored = convert_all(s, Tint{}, r);
        if (pictures.size() > 1 && pictures[1] && is_window_or_mask(s, 1)) at.see_through = see_through_mask(*pictures[1]);
    }
    return at;
}

}  // namespace

Surface convert_picture(const std::shared_ptr<const Picture>& picture, PixelRule rule, Tint tint) {
    const Picture& p = *picture;
    // RGB24 ignores the top byte, so pure black stored as 0 still paints black; ARGB32 takes the
    // same word as clear.
    cairo_format_t format = rule == PixelRule::opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;
    if (tint == Tint{} && rule != PixelRule::drawn_over_window) {
        // The picture's own pixels are already in this form (see Picture::pixels): painted from
        // where they lie, the surface holding the picture for as long as it lives.
        static cairo_user_data_key_t holds_picture;
        // The cast is only to suit Cairo's signature. Other pictures may share these pixels, so
        // the surface is for painting from, never for drawing on.
        auto* data = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(p.pixels()));
        Surface surface(cairo_image_surface_create_for_data(data, format, p.width, p.height, p.width * 4));
        // Cairo runs the deleter when the last reference to the surface goes, which may be a
        // pattern's and later than the Surface's own.
        cairo_surface_set_user_data(surface.get(), &holds_picture, new std::shared_ptr<const Picture>(picture),
                                    [](void* held) { delete static_cast<std::shared_ptr<const Picture>*>(held); });
        return surface;
    }
    // The window rule needs its own copy even untinted: (1, 1, 1) is stored as 0xFF010101, which
    // would paint as opaque.
    Surface surface(cairo_image_surface_create(format, p.width, p.height));
    cairo_surface_flush(surface.get());
    uint8_t* data = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < p.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < p.width; ++x) {
            uint32_t rgb = p.pixel(x, y);
            // Judged on the stored colour, before the tint. A channel of 3 at 0.1 rounds to 0, yet
            // that pixel stays opaque black and does not become a hole.
            bool clear = (rule != PixelRule::opaque && rgb == pure_black) ||
                         (rule == PixelRule::drawn_over_window && rgb == window_pixel);
            if (clear) {
                row[x] = 0;
                continue;
            }
            // Fully opaque, so premultiplying changes nothing.
            row[x] = 0xFF000000u | uint32_t(tinted(uint8_t(rgb >> 16), tint.r)) << 16 |
                     uint32_t(tinted(uint8_t(rgb >> 8), tint.g)) << 8 | tinted(uint8_t(rgb), tint.b);
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

Surface see_through_mask(const Picture& p) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_A8, p.width, p.height));
    cairo_surface_flush(surface.get());
    uint8_t* data = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    // Cairo pads A8 rows to 4 bytes, so a row of 5 pixels takes 8 and must be stepped by the
    // stride.
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) data[size_t(y) * stride + x] = p.pixel(x, y) == window_pixel ? 0xFF : 0;
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

ElementArt& element_art(const ElementState& s) {
    // Whatever render_cache holds is cast to ElementArt unchecked, so nothing else may be kept
    // there.
    if (!s.render_cache) s.render_cache = std::make_shared<ElementArt>();
    return *static_cast<ElementArt*>(s.render_cache.get());
}

bool has_large_pictures(const ElementState& s) {
    const auto& large = large_pictures_of(s);
    // All or none: one scale serves the whole element, so a single picture without its larger copy
    // rules them out. A picture the element itself lacks does not count.
    if (large.size() != s.pictures.size() || s.pictures.empty()) return false;
    for (size_t i = 0; i < s.pictures.size(); ++i)
        if (s.pictures[i] && !large[i]) return false;
    return true;
}

Resolution resolution_for(const ElementState& s, const cairo_matrix_t& m) {
    // The larger of the two directions' stretch: a picture pixel then covers more than a target pixel.
    const double stretch = std::max(std::hypot(m.xx, m.yx), std::hypot(m.xy, m.yy));
    // The margin absorbs rounding in a turned matrix, whose stretch of 1 may come out a hair above
    // it.
    return stretch > 1.0 + 1e-9 && has_large_pictures(s) ? Resolution::large : Resolution::own;
}

const TintedPictures& pictures_under(const ElementState& s, Tint tint, Resolution r) {
    ElementArt::AtResolution& at = art_at(s, r);
    if (tint == at.as_stored.tint) return at.as_stored;
    // Remaking destroys the previous tint's surfaces, so a reference returned earlier must not be
    // used for them after a call with another tint.
    if (!(at.tinted.tint == tint) || at.tinted.pictures.size() != source(s, r).size()) at.tinted = convert_all(s, tint, r);
    return at.tinted;
}

// The cache keeps ownership; null when the element has no window or mask picture.
cairo_surface_t* see_through(const ElementState& s, Resolution r) { return art_at(s, r).see_through.get(); }

}  // namespace host::render
