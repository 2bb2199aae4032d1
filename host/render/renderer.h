// The renderer: paints the drawing state of placed gauges into one canvas with Cairo.
//
// Use: make a Renderer of the canvas size, place each gauge (position and scale, or width),
// then after every host frame call draw_frame(): it repaints only the rectangles whose pixels
// changed and returns them, so that a front end copies just those to the screen. redraw()
// repaints everything and gives the same pixels. pixels()/stride() expose the canvas
// (premultiplied ARGB32, native endian); write_png() saves it.
//
// Lighting: the cabin light (day, dusk, night) is the daylight falling on the panel. Unlit
// elements (without IMAGE_USE_BRIGHT) and the background take that light; lit elements keep
// their own colours, as instruments under their panel lamps do. Which twin shows (day or lit
// picture) is the gauges' business, through the panel lights token.
//
// Geometry: needle angles turn clockwise on screen for positive values, sprite turns
// anticlockwise. With the sprites' rotation scale of -1, a positive bank (left wing down) turns
// a horizon clockwise, against the bank; a positive pitch (nose up) shifts it down; a card
// turned by its heading shows that heading at the top index. Turns and sub-pixel shifts are drawn
// on a grid whose step moves no pixel of the element by more than an eighth of a canvas pixel, so
// that a reading trembling by less repaints nothing; quarter turns and whole pixels lie on it.
//
// Pictures are painted from their own pixels, which are stored in the form the pixel rules want
// (pure black clear); only a tinted or window picture is converted, once per element (kept on its
// ElementState). Turned and scaled elements are kept as layers and only repainted when they change.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gauge.h"

namespace host::render {

enum class CabinLight { day, dusk, night };
std::optional<CabinLight> parse_cabin_light(const std::string& name);  // "day", "dusk", "night"

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

class Renderer {
public:
    Renderer(int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    // Draws gauge `g` with its top left at canvas (x, y), every gauge pixel `scale` canvas pixels.
    // Gauges are drawn in the order they were first placed; placing a gauge again moves it.
    // Elements outside the root picture (the first officer's copies) land at offset x scale.
    void place(const Gauge& g, double x, double y, double scale) { place(g, x, y, scale, scale); }
    // The same, stretched: `scale_x` canvas pixels a gauge pixel across, `scale_y` down.
    void place(const Gauge& g, double x, double y, double scale_x, double scale_y);
    // The same, with the scale that makes the root picture `width` canvas pixels wide.
    void place_to_width(const Gauge& g, double x, double y, double width);
    // Forget a gauge; call before the host unloads or kills it.
    void remove(const Gauge& g);

    void set_cabin_light(CabinLight light);
    // The panel's flood lamps, on with the panel lights: unlit paint takes their warm glow on top
    // of the cabin light, so that switches and levers read at night. No change by day.
    void set_panel_flood(bool on);
    void set_selection(uint32_t selection);  // highlight lists light up while this matches
    void set_background(uint32_t rgb);       // 0xRRGGBB behind the gauges, lit by the cabin light
    void set_transparent_background();      // nothing behind the gauges (default)
    // A picture stretched over the whole canvas behind the gauges, lit by the cabin light (a
    // panel window's painted background); null goes back to the colour or nothing.
    void set_background_picture(std::shared_ptr<const Picture> picture);

    // Repaints what changed since the last frame; returns the canvas rectangles repainted.
    const std::vector<Rect>& draw_frame();
    // Repaints the whole canvas.
    void redraw();

    const uint8_t* pixels() const;
    int stride() const;
    uint32_t pixel(int x, int y) const;  // 0xAARRGGBB, premultiplied
    // Throws HostError naming the file when it cannot be written.
    void write_png(const std::filesystem::path& file) const;

    struct Impl;

private:
    int width_, height_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace host::render
