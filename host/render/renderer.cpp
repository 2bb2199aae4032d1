#include "renderer.h"

#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <cstring>

#include "host.h"
#include "over.h"
#include "paint.h"

namespace host::render {

namespace {

// Daylight on unlit paint: full by day, a dim violet dusk, a dark blue-grey night in which
// only the lit elements read well.
Tint cabin_tint(CabinLight light) {
    switch (light) {
    case CabinLight::dusk: return Tint{0.50f, 0.46f, 0.55f};
    case CabinLight::night: return Tint{0.11f, 0.12f, 0.17f};
    default: return Tint{};
    }
}

// The flood lamps' glow on unlit paint, added to the cabin light: enough to show a switch's
// position at a glance, well below what the lit pictures give.
constexpr Tint flood_glow{0.34f, 0.30f, 0.24f};

Tint unlit_tint(CabinLight light, bool flood) {
    Tint t = cabin_tint(light);
    if (flood) {
        t.r = std::min(1.0f, t.r + flood_glow.r);
        t.g = std::min(1.0f, t.g + flood_glow.g);
        t.b = std::min(1.0f, t.b + flood_glow.b);
    }
    return t;
}

struct PixmanImageDeleter {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using PixmanImage = std::unique_ptr<pixman_image_t, PixmanImageDeleter>;

// The pixels of an image surface (ARGB32 or RGB24) seen by Pixman, shared, not copied.
PixmanImage pixman_view(cairo_surface_t* surface) {
    const bool opaque = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
    return PixmanImage(pixman_image_create_bits(opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, cairo_image_surface_get_width(surface),
                                                cairo_image_surface_get_height(surface),
                                                reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface)),
                                                cairo_image_surface_get_stride(surface)));
}

// Clips Pixman's painting into `image` to `region`.
void set_clip(pixman_image_t* image, const cairo_region_t* region) {
    std::vector<pixman_box32_t> boxes;
    for (int i = 0, n = cairo_region_num_rectangles(region); i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(region, i, &r);
        boxes.push_back({r.x, r.y, r.x + r.width, r.y + r.height});
    }
    pixman_region32_t clip;
    pixman_region32_init_rects(&clip, boxes.data(), int(boxes.size()));
    pixman_image_set_clip_region32(image, &clip);
    pixman_region32_fini(&clip);
}

// Copies the pixels of `region`, within width x height, from one image to another of that size
// (4 bytes a pixel), row by row: a repaint's region is a few dozen small rectangles, where a
// Pixman composite would first intersect them with its own clip.
void copy_region(const cairo_region_t* region, int width, int height, const uint8_t* from, int from_stride, uint8_t* to,
                 int to_stride) {
    for (int i = 0, n = cairo_region_num_rectangles(region); i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(region, i, &r);
        const int left = std::max(r.x, 0), right = std::min(r.x + r.width, width);
        if (left >= right) continue;
        for (int y = std::max(r.y, 0), bottom = std::min(r.y + r.height, height); y < bottom; ++y)
            std::memcpy(to + size_t(y) * to_stride + 4 * size_t(left), from + size_t(y) * from_stride + 4 * size_t(left),
                        4 * size_t(right - left));
    }
}

// Clips `cr` to the rectangles of `region`.
void clip_to(cairo_t* cr, const cairo_region_t* region) {
    for (int i = 0, n = cairo_region_num_rectangles(region); i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(region, i, &r);
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    }
    cairo_clip(cr);
}

struct PlacedGauge {
    const Gauge* gauge;
    cairo_matrix_t to_canvas;
    std::vector<const ElementState*> states;  // as last painted: a reinstall repaints everything
    std::vector<Look> looks;
    // The pixels of each layer, kept when its box changes size (a needle's does as it turns):
    // clear but where the layer's spans were painted. Before `layers`, which point into them.
    std::vector<std::vector<uint32_t>> layer_pixels;
    std::vector<Surface> layers;              // layered elements as painted at their look
    std::vector<std::vector<Span>> written;   // the pixels of each row of each layer painted, to clear it by
    std::vector<LayerArt> art;                // layered needles, moving images and sprites: their art at the layer's size
    std::vector<uint8_t> layer_stale;         // the look changed since: repaint (in place when the size holds)
    std::vector<uint8_t> in_base;             // a still picture composed into the renderer's base
    std::vector<uint8_t> restyled;            // scratch: a still picture whose look changed this frame
};

// Clears what was painted into a layer: the given span of each row, or all of it when the
// spans are not the layer's.
void clear(cairo_surface_t* layer, const std::vector<Span>& written) {
    cairo_surface_flush(layer);
    uint8_t* data = cairo_image_surface_get_data(layer);
    const int width = cairo_image_surface_get_width(layer), height = cairo_image_surface_get_height(layer);
    const int stride = cairo_image_surface_get_stride(layer);
    if (written.size() != size_t(height)) {
        std::memset(data, 0, size_t(stride) * height);
    } else {
        for (int y = 0; y < height; ++y) {
            const int first = std::max(0, written[size_t(y)].first), last = std::min(width - 1, written[size_t(y)].last);
            if (first <= last) std::memset(data + size_t(y) * stride + 4 * first, 0, 4 * size_t(last - first + 1));
        }
    }
    cairo_surface_mark_dirty(layer);
}

bool overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

std::optional<CabinLight> parse_cabin_light(const std::string& name) {
    if (name == "day") return CabinLight::day;
    if (name == "dusk") return CabinLight::dusk;
    if (name == "night") return CabinLight::night;
    return std::nullopt;
}

struct Renderer::Impl {
    Surface canvas;
    PixmanImage canvas_pixels;  // the same pixels, for whole-pixel copies and blends
    cairo_t* cr = nullptr;
    Rect whole;
    std::vector<PlacedGauge> gauges;
    Lighting lighting{Tint{}, 0};
    CabinLight cabin = CabinLight::day;
    bool flood = false;
    std::optional<uint32_t> background;  // 0xRRGGBB
    std::shared_ptr<const Picture> background_picture;
    Surface background_surface;          // the picture under the current tint, made on first use

    bool all_stale = true;
    // The background with every still picture beneath all else composed over it: a repaint
    // starts from a copy of it instead of blending each of those pictures again.
    PixmanImage base;
    bool base_fresh = false;
    std::vector<cairo_rectangle_int_t> base_changed;  // where the base is to be made again: still pictures' footprints, old and new
    std::vector<Rect> unsettled;  // scratch: boxes of the elements not in the base so far
    std::vector<cairo_rectangle_int_t> changed;  // this frame's footprints, old and new
    std::vector<Rect> repainted;
    std::vector<cairo_rectangle_int_t> clip_rects;  // scratch: the rectangles of the region being painted
    // The region being painted, to clip Pixman's painting into the canvas to before it next
    // paints there: most frames blend no picture through Pixman, and the clip costs a region.
    const cairo_region_t* clip_due = nullptr;

    PlacedGauge* find(const Gauge& g) {
        for (auto& p : gauges)
            if (p.gauge == &g) return &p;
        return nullptr;
    }

    bool reinstalled(const PlacedGauge& p) const {
        if (p.states.size() != p.gauge->elements.size()) return true;
        for (size_t i = 0; i < p.states.size(); ++i)
            if (p.states[i] != p.gauge->elements[i].get()) return true;
        return false;
    }

    void refresh_looks(PlacedGauge& p) {
        const bool same_elements = !reinstalled(p);
        p.states.resize(p.gauge->elements.size());
        p.looks.resize(p.gauge->elements.size());
        p.layers.resize(p.gauge->elements.size());
        p.layer_pixels.resize(p.gauge->elements.size());
        p.written.resize(p.gauge->elements.size());
        p.layer_stale.resize(p.gauge->elements.size());
        p.art.resize(p.gauge->elements.size());
        for (size_t i = 0; i < p.gauge->elements.size(); ++i) {
            Look now = look_of(*p.gauge->elements[i], p.to_canvas, whole, lighting);
            if (!same_elements) p.layers[i].reset(), p.art[i] = {};
            if (!(now == p.looks[i])) {
                p.layer_stale[i] = 1;
                if (i < p.in_base.size() && p.in_base[i]) base_fresh = false;
            }
            p.states[i] = p.gauge->elements[i].get();
            p.looks[i] = std::move(now);
        }
    }

    // Which elements go into the base: static images that no element before them in the drawing
    // order reaches over, other than such images. Each pixel then sees every base picture before
    // any other element, as in the drawing order, so a copy of the base and the other elements
    // over it give the same pixels as all of them in order.
    // A picture restyled this frame that joins or leaves the base is made again within its own
    // footprints (base_changed); any other change of the set makes the whole base again.
    void sort_base() {
        unsettled.clear();
        for (PlacedGauge& p : gauges) {
            p.in_base.resize(p.looks.size());
            p.restyled.resize(p.looks.size());
            for (size_t i = 0; i < p.looks.size(); ++i) {
                const Look& look = p.looks[i];
                bool still = look.visible && p.states[i]->kind() == ELEMENT_TYPE_STATIC_IMAGE;
                for (size_t k = 0; still && k < unsettled.size(); ++k) still = !overlap(unsettled[k], look.box);
                if (still != bool(p.in_base[i])) {
                    p.in_base[i] = still;
                    if (!p.restyled[i]) base_fresh = false;
                }
                p.restyled[i] = 0;
                if (!still && look.visible) unsettled.push_back(look.box);
            }
        }
    }

    void update_unlit_tint();  // after the cabin light or the flood changed
    void drop_layers() {
        for (PlacedGauge& p : gauges) {
            for (Surface& layer : p.layers) layer.reset();
            for (LayerArt& art : p.art) art = {};
        }
    }

    // A layered element is painted once into a surface of its box, unclipped, and that surface
    // is copied into the canvas at whole pixels. Every painting into the canvas is then a plain
    // copy or blend at whole-pixel offsets, whose pixels do not depend on the area repainted;
    // so a full redraw and an incremental one give the same pixels. (Pixman steps through a
    // turned or scaled picture from the first pixel of the area it composites: painted directly,
    // a needle would come out a shade different in a clipped repaint.)
    cairo_surface_t* layer(PlacedGauge& p, size_t i) {
        Surface& layer = p.layers[i];
        const Look& look = p.looks[i];
        if (layer && !p.layer_stale[i]) return layer.get();
        p.layer_stale[i] = 0;
        std::vector<Span>& written = p.written[i];
        const bool same_size = layer && cairo_image_surface_get_width(layer.get()) == look.box.width &&
                               cairo_image_surface_get_height(layer.get()) == look.box.height;
        if (layer) clear(layer.get(), written);
        if (!same_size) {
            // The same pixels at the new size, all clear now: only grown, or made anew and
            // cleared whole when the layer was dropped with what it had painted.
            std::vector<uint32_t>& pixels = p.layer_pixels[i];
            const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, look.box.width);
            const size_t size = std::max<size_t>(1, size_t(stride / 4) * size_t(look.box.height));
            if (layer) {
                layer.reset();
                if (pixels.size() < size) pixels.resize(size);
            } else {
                pixels.assign(size, 0);
            }
            layer.reset(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32,
                                                            look.box.width, look.box.height, stride));
        }
        const ElementState& s = *p.states[i];
        if (has_layer_art(s)) {
            cairo_matrix_t gauge_to_layer = p.to_canvas;
            gauge_to_layer.x0 -= look.box.x, gauge_to_layer.y0 -= look.box.y;
            LayerArt& art = p.art[i];
            if (!art.made() || (art.scratch && (cairo_image_surface_get_width(art.scratch.get()) != look.box.width ||
                                                cairo_image_surface_get_height(art.scratch.get()) != look.box.height)))
                art = layer_art(s, look, gauge_to_layer, lighting);
            paint_layer_art(layer.get(), s, look, gauge_to_layer, art, written);
        } else {
            written.assign(size_t(look.box.height), Span{0, look.box.width - 1});
            cairo_t* lc = cairo_create(layer.get());
            cairo_translate(lc, -look.box.x, -look.box.y);
            cairo_transform(lc, &p.to_canvas);
            paint_element(lc, s, look, lighting);
            cairo_destroy(lc);
        }
        cairo_surface_flush(layer.get());
        return layer.get();
    }

    // The background picture at the canvas's size under the current tint, made on first use:
    // painted whole once, so that a repaint copies its pixels whatever the area repainted. A
    // picture of another size is stretched to the canvas's once, and only the stretched one kept.
    cairo_surface_t* background_canvas() {
        if (background_surface) return background_surface.get();
        const int w = cairo_image_surface_get_width(canvas.get()), h = cairo_image_surface_get_height(canvas.get());
        if (background_picture->width != w || background_picture->height != h)
            background_picture = stretched(background_picture, w, h);
        background_surface = convert_picture(background_picture, PixelRule::opaque, lighting.unlit);
        return background_surface.get();
    }

    static std::shared_ptr<const Picture> stretched(const std::shared_ptr<const Picture>& picture, int w, int h) {
        auto out = std::make_shared<Picture>(w, h);
        uint32_t* pixels = out->own_pixels();
        Surface target(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels), CAIRO_FORMAT_RGB24, w, h, w * 4));
        Surface source = convert_picture(picture, PixelRule::opaque, Tint{});
        cairo_t* sc = cairo_create(target.get());
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(source.get());
        cairo_matrix_t m;
        cairo_matrix_init_scale(&m, double(picture->width) / w, double(picture->height) / h);
        cairo_pattern_set_matrix(pattern, &m);
        cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);  // edges as bright as the middle
        cairo_set_source(sc, pattern);
        cairo_set_operator(sc, CAIRO_OPERATOR_SOURCE);
        cairo_paint(sc);
        cairo_pattern_destroy(pattern);
        cairo_destroy(sc);
        cairo_surface_flush(target.get());
        for (size_t i = 0; i < size_t(w) * size_t(h); ++i) pixels[i] = Picture::stored(pixels[i]);  // a picture's own form
        return out;
    }

    void paint_background(const cairo_region_t* region) {
        if (background_picture) return blend(background_canvas(), 0, 0, PIXMAN_OP_SRC);
        if (background) {
            const uint32_t rgb = *background;
            const Tint& t = lighting.unlit;
            cairo_set_source_rgb(cr, (rgb >> 16 & 0xFF) / 255.0 * t.r, (rgb >> 8 & 0xFF) / 255.0 * t.g, (rgb & 0xFF) / 255.0 * t.b);
        } else {
            cairo_set_source_rgba(cr, 0, 0, 0, 0);
        }
        cairo_save(cr);
        clip_to(cr, region);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_restore(cr);
    }

    // Copies or blends a picture into the canvas at whole pixels, within the region being
    // repainted. Pixman goes through the region's rectangles in one call, where a Cairo paint
    // would set up each rectangle anew: with a needle's footprint in bands, that set-up cost
    // more than the pixels.
    void blend(cairo_surface_t* picture, int x, int y, pixman_op_t op = PIXMAN_OP_OVER) {
        if (clip_due) set_clip(canvas_pixels.get(), clip_due), clip_due = nullptr;
        PixmanImage source = pixman_view(picture);
        pixman_image_composite32(op, source.get(), nullptr, canvas_pixels.get(), 0, 0, 0, 0, x, y,
                                 cairo_image_surface_get_width(picture), cairo_image_surface_get_height(picture));
    }

    // Blends a layer over the canvas at (x, y) within the region being painted (clip_rects), only
    // along the part of each of its rows that was painted: the pixels of Pixman's OVER of the
    // whole layer, without going through the clear rest of a turned needle's box.
    void blend_layer(cairo_surface_t* layer, const std::vector<Span>& written, int x, int y) {
        const int w = cairo_image_surface_get_width(layer), h = cairo_image_surface_get_height(layer);
        if (written.size() != size_t(h)) return blend(layer, x, y);
        const int left = std::max(x, whole.x), top = std::max(y, whole.y);
        const int right = std::min(x + w, whole.x + whole.width), bottom = std::min(y + h, whole.y + whole.height);
        const uint8_t* source = cairo_image_surface_get_data(layer);
        const int source_stride = cairo_image_surface_get_stride(layer);
        uint8_t* target = cairo_image_surface_get_data(canvas.get());
        const int target_stride = cairo_image_surface_get_stride(canvas.get());
        for (const cairo_rectangle_int_t& r : clip_rects) {  // in bands from the top
            if (r.y >= bottom) break;
            const int r_left = std::max(r.x, left), r_right = std::min(r.x + r.width, right);
            if (r_left >= r_right) continue;
            for (int row = std::max(r.y, top), end = std::min(r.y + r.height, bottom); row < end; ++row) {
                const Span& span = written[size_t(row - y)];
                const int from = std::max(r_left, x + span.first), to = std::min(r_right, x + span.last + 1);
                if (from >= to) continue;
                over_row(reinterpret_cast<uint32_t*>(target + size_t(row) * target_stride) + from,
                         reinterpret_cast<const uint32_t*>(source + size_t(row - y) * source_stride) + (from - x), to - from);
            }
        }
    }

    bool first_element_covers(const cairo_region_t* region) const {
        for (const PlacedGauge& p : gauges)
            for (const Look& look : p.looks) {
                if (!look.visible) continue;
                cairo_rectangle_int_t extents, opaque{look.opaque.x, look.opaque.y, look.opaque.width, look.opaque.height};
                cairo_region_get_extents(region, &extents);
                return look.opaque.width > 0 && extents.x >= opaque.x && extents.y >= opaque.y &&
                       extents.x + extents.width <= opaque.x + opaque.width &&
                       extents.y + extents.height <= opaque.y + opaque.height;
            }
        return false;
    }

    // The one painting path of full and incremental redraws: the background, then every
    // element that reaches into `region`, in drawing order, clipped to it.
    void paint(const cairo_region_t* region) {
        repainted.clear();
        cairo_surface_flush(canvas.get());
        for (int i = 0, n = cairo_region_num_rectangles(region); i < n; ++i) {
            cairo_rectangle_int_t r;
            cairo_region_get_rectangle(region, i, &r);
            repainted.push_back(Rect{r.x, r.y, r.width, r.height});
        }
        const int w = cairo_image_surface_get_width(canvas.get()), h = cairo_image_surface_get_height(canvas.get());
        if (!base) base.reset(pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, nullptr, 0)), base_fresh = false;
        uint8_t* canvas_data = cairo_image_surface_get_data(canvas.get());
        const int canvas_stride = cairo_image_surface_get_stride(canvas.get());
        auto* base_data = reinterpret_cast<uint8_t*>(pixman_image_get_data(base.get()));
        const int base_stride = pixman_image_get_stride(base.get());
        // The caller repaints everything when the base is not fresh, and at least base_changed
        // otherwise: the base is made there in the canvas, kept, and copied everywhere else.
        if (!base_fresh) base_changed.assign(1, cairo_rectangle_int_t{0, 0, w, h});
        cairo_region_t* rest = cairo_region_copy(region);
        if (!base_changed.empty()) {
            cairo_region_t* stale = cairo_region_create_rectangles(base_changed.data(), int(base_changed.size()));
            clip_due = stale;
            if (!first_element_covers(stale)) paint_background(stale);  // a panel's own background picture usually covers
            paint_elements(stale, true);
            copy_region(stale, w, h, canvas_data, canvas_stride, base_data, base_stride);
            cairo_region_subtract(rest, stale);
            cairo_region_destroy(stale);
            base_changed.clear();
            base_fresh = true;
        }
        copy_region(rest, w, h, base_data, base_stride, canvas_data, canvas_stride);
        cairo_region_destroy(rest);
        clip_due = region;
        paint_elements(region, false);
        pixman_image_set_clip_region32(canvas_pixels.get(), nullptr), clip_due = nullptr;
        cairo_surface_mark_dirty(canvas.get());
    }

    // The elements in or out of the base that reach into `region`, in drawing order, clipped to it.
    void paint_elements(const cairo_region_t* region, bool in_base) {
        clip_rects.resize(size_t(cairo_region_num_rectangles(region)));
        for (size_t k = 0; k < clip_rects.size(); ++k) cairo_region_get_rectangle(region, int(k), &clip_rects[k]);
        for (PlacedGauge& p : gauges) {
            for (size_t i = 0; i < p.looks.size(); ++i) {
                const Look& look = p.looks[i];
                if (!look.visible || bool(p.in_base[i]) != in_base) continue;
                cairo_rectangle_int_t box{look.box.x, look.box.y, look.box.width, look.box.height};
                if (cairo_region_contains_rectangle(region, &box) == CAIRO_REGION_OVERLAP_OUT) continue;
                if (look.layered) {
                    cairo_surface_t* painted = layer(p, i);
                    blend_layer(painted, p.written[i], look.box.x, look.box.y);
                } else if (PlainPicture plain = plain_picture(*p.states[i], look, p.to_canvas, lighting); plain.surface) {
                    blend(plain.surface, plain.x, plain.y);
                } else {
                    // Texts and windows through Cairo, clipped to what is repainted of their box.
                    cairo_region_t* part = cairo_region_create_rectangle(&box);
                    cairo_region_intersect(part, region);
                    cairo_save(cr);
                    clip_to(cr, part);
                    cairo_set_matrix(cr, &p.to_canvas);
                    paint_element(cr, *p.states[i], look, lighting);
                    cairo_restore(cr);
                    cairo_region_destroy(part);
                }
            }
        }
    }
};

Renderer::Renderer(int width, int height) : width_(width), height_(height), impl_(std::make_unique<Impl>()) {
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767)
        throw HostError("canvas size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range");
    impl_->canvas.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    impl_->cr = cairo_create(impl_->canvas.get());
    impl_->canvas_pixels = pixman_view(impl_->canvas.get());
    impl_->whole = Rect{0, 0, width, height};
}

Renderer::~Renderer() { cairo_destroy(impl_->cr); }

void Renderer::place(const Gauge& g, double x, double y, double scale_x, double scale_y) {
    if (!(scale_x > 0) || !(scale_y > 0))
        throw HostError("gauge " + g.name + ": scale " + std::to_string(scale_x) + " x " + std::to_string(scale_y) + " is not positive");
    PlacedGauge* p = impl_->find(g);
    if (!p) p = &impl_->gauges.emplace_back(PlacedGauge{&g, {}, {}, {}});
    cairo_matrix_init_translate(&p->to_canvas, x, y);
    cairo_matrix_scale(&p->to_canvas, scale_x, scale_y);
    p->layers.clear();
    p->written.clear();
    p->art.clear();
    impl_->all_stale = true;
}

void Renderer::place_to_width(const Gauge& g, double x, double y, double width) {
    if (g.root_size.x <= 0) throw HostError("gauge " + g.name + " has no root picture to scale to a width");
    place(g, x, y, width / g.root_size.x);
}

void Renderer::remove(const Gauge& g) {
    std::erase_if(impl_->gauges, [&](const PlacedGauge& p) { return p.gauge == &g; });
    impl_->all_stale = true;
}

void Renderer::set_cabin_light(CabinLight light) {
    impl_->cabin = light;
    impl_->update_unlit_tint();
}

void Renderer::set_panel_flood(bool on) {
    impl_->flood = on;
    impl_->update_unlit_tint();
}

void Renderer::Impl::update_unlit_tint() {
    Tint t = unlit_tint(cabin, flood);
    if (t == lighting.unlit) return;
    lighting.unlit = t;
    drop_layers();
    background_surface.reset();
    all_stale = true;
}

void Renderer::set_selection(uint32_t selection) { impl_->lighting.selection = selection; }

void Renderer::set_background(uint32_t rgb) {
    impl_->background = rgb & 0xFFFFFF;
    impl_->all_stale = true;
}

void Renderer::set_background_picture(std::shared_ptr<const Picture> picture) {
    impl_->background_picture = std::move(picture);
    impl_->background_surface.reset();
    impl_->all_stale = true;
}

void Renderer::set_transparent_background() {
    impl_->background.reset();
    impl_->all_stale = true;
}

const std::vector<Rect>& Renderer::draw_frame() {
    Impl& m = *impl_;
    for (const PlacedGauge& p : m.gauges) m.all_stale = m.all_stale || m.reinstalled(p);
    if (m.all_stale) {
        redraw();
        return m.repainted;
    }
    std::vector<cairo_rectangle_int_t>& changed = m.changed;
    changed.clear();
    bool restyled = false;
    for (PlacedGauge& p : m.gauges)
        for (size_t i = 0; i < p.looks.size(); ++i) {
            Look now = look_of(*p.states[i], p.to_canvas, m.whole, m.lighting);
            if (now == p.looks[i]) continue;
            // The old place shows what lies beneath, the new one the element.
            add_footprint(changed, *p.states[i], p.looks[i], p.to_canvas);
            add_footprint(changed, *p.states[i], now, p.to_canvas);
            if (p.states[i]->kind() == ELEMENT_TYPE_STATIC_IMAGE) {
                // In the base before or after, maybe: the base is made again where it was and is.
                add_footprint(m.base_changed, *p.states[i], p.looks[i], p.to_canvas);
                add_footprint(m.base_changed, *p.states[i], now, p.to_canvas);
                p.restyled.resize(p.looks.size());
                p.restyled[i] = 1;
            }
            p.looks[i] = std::move(now);
            p.layer_stale[i] = 1;
            restyled = true;
        }
    if (restyled) m.sort_base();  // which elements are in the base depends on their looks alone
    if (!m.base_fresh) changed.assign(1, cairo_rectangle_int_t{0, 0, width_, height_});
    cairo_region_t* damage = cairo_region_create_rectangles(changed.data(), int(changed.size()));
    if (cairo_region_is_empty(damage))
        m.repainted.clear(), m.base_changed.clear();  // footprints of no area
    else
        m.paint(damage);
    cairo_region_destroy(damage);
    return m.repainted;
}

void Renderer::redraw() {
    Impl& m = *impl_;
    for (const PlacedGauge& p : m.gauges)
        if (m.all_stale || m.reinstalled(p)) m.base_fresh = false;
    for (PlacedGauge& p : m.gauges) m.refresh_looks(p);
    m.sort_base();
    cairo_rectangle_int_t all{0, 0, width_, height_};
    cairo_region_t* region = cairo_region_create_rectangle(&all);
    m.paint(region);
    cairo_region_destroy(region);
    m.all_stale = false;
}

const uint8_t* Renderer::pixels() const { return cairo_image_surface_get_data(impl_->canvas.get()); }
int Renderer::stride() const { return cairo_image_surface_get_stride(impl_->canvas.get()); }

uint32_t Renderer::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return reinterpret_cast<const uint32_t*>(pixels() + size_t(y) * stride())[x];
}

void Renderer::write_png(const std::filesystem::path& file) const {
    cairo_status_t status = cairo_surface_write_to_png(impl_->canvas.get(), file.c_str());
    if (status != CAIRO_STATUS_SUCCESS)
        throw HostError("cannot write PNG " + file.string() + ": " + cairo_status_to_string(status));
}

}  // namespace host::render
