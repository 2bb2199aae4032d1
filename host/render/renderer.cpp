#include "renderer.h"

#include <cairo.h>

#include <algorithm>

#include "host.h"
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

struct PlacedGauge {
    const Gauge* gauge;
    cairo_matrix_t to_canvas;
    std::vector<const ElementState*> states;  // as last painted: a reinstall repaints everything
    std::vector<Look> looks;
};

}  // namespace

std::optional<CabinLight> parse_cabin_light(const std::string& name) {
    if (name == "day") return CabinLight::day;
    if (name == "dusk") return CabinLight::dusk;
    if (name == "night") return CabinLight::night;
    return std::nullopt;
}

struct Renderer::Impl {
    Surface canvas;
    cairo_t* cr = nullptr;
    Rect whole;
    std::vector<PlacedGauge> gauges;
    Lighting lighting{Tint{}, 0};
    std::optional<uint32_t> background;  // 0xRRGGBB
    bool all_stale = true;
    std::vector<Rect> repainted;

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
        p.states.clear();
        p.looks.clear();
        for (const auto& s : p.gauge->elements) {
            p.states.push_back(s.get());
            p.looks.push_back(look_of(*s, p.to_canvas, whole, lighting));
        }
    }

    // The canvas is painted in tiles of a fixed grid, each on its own with the tile as clip:
    // the full and the incremental redraw then make the very same calls for a tile, and get the
    // same pixels. (Pixman steps through a turned or scaled picture from the first pixel of the
    // area it composites, so painting a region of another shape could differ in the last bit.)
    static constexpr int tile_size = 64;
    int tiles_across = 0, tiles_down = 0;
    std::vector<uint8_t> tile_dirty;

    void mark(const Rect& r) {
        if (r.width <= 0 || r.height <= 0) return;
        for (int ty = r.y / tile_size; ty <= (r.y + r.height - 1) / tile_size; ++ty)
            for (int tx = r.x / tile_size; tx <= (r.x + r.width - 1) / tile_size; ++tx)
                tile_dirty[size_t(ty * tiles_across + tx)] = 1;
    }

    void set_background_source() {
        if (background) {
            const uint32_t rgb = *background;
            const Tint& t = lighting.unlit;
            cairo_set_source_rgb(cr, (rgb >> 16 & 0xFF) / 255.0 * t.r, (rgb >> 8 & 0xFF) / 255.0 * t.g, (rgb & 0xFF) / 255.0 * t.b);
        } else {
            cairo_set_source_rgba(cr, 0, 0, 0, 0);
        }
    }

    void paint_tile(const Rect& tile) {
        cairo_save(cr);
        cairo_rectangle(cr, tile.x, tile.y, tile.width, tile.height);
        cairo_clip(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        set_background_source();
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        for (const PlacedGauge& p : gauges) {
            cairo_set_matrix(cr, &p.to_canvas);
            for (size_t i = 0; i < p.looks.size(); ++i) {
                const Look& look = p.looks[i];
                const Rect& b = look.box;
                if (!look.visible || b.x >= tile.x + tile.width || tile.x >= b.x + b.width || b.y >= tile.y + tile.height ||
                    tile.y >= b.y + b.height)
                    continue;
                paint_element(cr, *p.states[i], look, lighting);
            }
        }
        cairo_restore(cr);
    }

    // Paints the marked tiles, clears the marks and reports the painted area, one rectangle
    // for each run of neighbouring tiles in a row.
    void paint_marked() {
        repainted.clear();
        for (int ty = 0; ty < tiles_down; ++ty)
            for (int tx = 0; tx < tiles_across; ++tx) {
                uint8_t& dirty = tile_dirty[size_t(ty * tiles_across + tx)];
                if (!dirty) continue;
                dirty = 0;
                Rect tile{tx * tile_size, ty * tile_size, std::min(tile_size, whole.width - tx * tile_size),
                          std::min(tile_size, whole.height - ty * tile_size)};
                paint_tile(tile);
                Rect* run = repainted.empty() ? nullptr : &repainted.back();
                if (run && run->y == tile.y && run->x + run->width == tile.x)
                    run->width += tile.width;
                else
                    repainted.push_back(tile);
            }
        cairo_surface_flush(canvas.get());
    }
};

Renderer::Renderer(int width, int height) : width_(width), height_(height), impl_(std::make_unique<Impl>()) {
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767)
        throw HostError("canvas size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range");
    impl_->canvas.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    impl_->cr = cairo_create(impl_->canvas.get());
    impl_->whole = Rect{0, 0, width, height};
    impl_->tiles_across = (width + Impl::tile_size - 1) / Impl::tile_size;
    impl_->tiles_down = (height + Impl::tile_size - 1) / Impl::tile_size;
    impl_->tile_dirty.assign(size_t(impl_->tiles_across * impl_->tiles_down), 0);
}

Renderer::~Renderer() { cairo_destroy(impl_->cr); }

void Renderer::place(const Gauge& g, double x, double y, double scale) {
    if (!(scale > 0)) throw HostError("gauge " + g.name + ": scale " + std::to_string(scale) + " is not positive");
    PlacedGauge* p = impl_->find(g);
    if (!p) p = &impl_->gauges.emplace_back(PlacedGauge{&g, {}, {}, {}});
    cairo_matrix_init_translate(&p->to_canvas, x, y);
    cairo_matrix_scale(&p->to_canvas, scale, scale);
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
    Tint t = cabin_tint(light);
    if (t == impl_->lighting.unlit) return;
    impl_->lighting.unlit = t;
    impl_->all_stale = true;
}

void Renderer::set_selection(uint32_t selection) { impl_->lighting.selection = selection; }

void Renderer::set_background(uint32_t rgb) {
    impl_->background = rgb & 0xFFFFFF;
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
    for (PlacedGauge& p : m.gauges)
        for (size_t i = 0; i < p.looks.size(); ++i) {
            Look now = look_of(*p.states[i], p.to_canvas, m.whole, m.lighting);
            if (now == p.looks[i]) continue;
            // The old place shows what lies beneath, the new one the element.
            m.mark(p.looks[i].box);
            m.mark(now.box);
            p.looks[i] = std::move(now);
        }
    m.paint_marked();
    return m.repainted;
}

void Renderer::redraw() {
    Impl& m = *impl_;
    for (PlacedGauge& p : m.gauges) m.refresh_looks(p);
    m.mark(m.whole);
    m.paint_marked();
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
