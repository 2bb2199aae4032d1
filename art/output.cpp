// Where sets put their pictures and sounds, and the register of sets.
#include <fstream>
#include <stdexcept>
#include <string>

#include "artset.h"
#include "bmp.h"
#include "quantise.h"
#include "toolkit/picture.h"

namespace art {

// The list is a local static so that it exists as soon as the first set registers, whichever
// source file's start-up code runs first. For the same reason the order of the sets is not one to
// rely on.
static std::vector<ArtSet>& registry() {
    static std::vector<ArtSet> sets;
    return sets;
}
RegisterSet::RegisterSet(const char* name, void (*make)(Output&)) { registry().push_back({name, make}); }
const std::vector<ArtSet>& all_sets() { return registry(); }

static void write_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this one test covers both opening
    // and writing.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// A file's name at the current picture scale: the larger copies carry "@2x" before the extension.
static std::string scaled_name(const std::string& stem, const std::string& extension) {
    const int scale = picture_scale();
    return scale == 1 ? stem + extension : stem + "@" + std::to_string(scale) + "x" + extension;
}

// A surface drawn at its own size (not through a Picture) blown up to the picture scale, pixel by
// pixel: test pictures whose exact pixels matter.
static cairo_surface_t* at_picture_scale(cairo_surface_t* surface, cairo_surface_t*& made) {
    double sx = 1, sy = 1;
    cairo_surface_get_device_scale(surface, &sx, &sy);
    const int scale = picture_scale();
    // A surface whose device scale already matches is handed back as it is, and `made` stays
    // untouched. Otherwise `made` receives a new surface that the caller must destroy.
    if (int(sx) == scale) return surface;
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    made = cairo_image_surface_create(cairo_image_surface_get_format(surface), w * scale, h * scale);
    cairo_t* cr = cairo_create(made);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, surface, 0, 0);
    // Nearest keeps every enlarged pixel one flat colour, where the default filter could blend
    // neighbours. It belongs to the source pattern, so it has to be set after the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    // Copies alpha along with colour instead of blending onto the blank surface.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(made);
    return made;
}

void Output::bitmap(uint32_t number, cairo_surface_t* drawn, BitDepth depth) {
    cairo_surface_t* made = nullptr;
    cairo_surface_t* surface = at_picture_scale(drawn, made);
    std::vector<uint8_t> bytes;
    if (depth == BitDepth::palette8) {
        auto b = bmp_palette8(surface);
        if (!b) {
            // This works in place: when no enlarged copy was made, the caller's own surface loses
            // colours too.
            quantise(surface);
            b = bmp_palette8(surface);
        }
        if (!b) throw std::runtime_error("bitmap " + std::to_string(number) + " has more than 256 colours");
        bytes = std::move(*b);
    } else {
        bytes = bmp_rgb24(surface);
    }
    // The bytes are complete by now, so the enlarged copy can go before the file is written.
    if (made) cairo_surface_destroy(made);
    write_file(dir_ / scaled_name("bitmap_" + std::to_string(number), ".bmp"), bytes);
}

void Output::bitmap(uint32_t number, Picture& picture, BitDepth depth) {
    if (!picture.settled()) picture.settle();
    bitmap(number, picture.surface(), depth);
}

void Output::picture_file(const std::string& file_name, Picture& picture) {
    if (!picture.settled()) picture.settle();
    const std::filesystem::path name(file_name);
    write_file(dir_ / scaled_name(name.stem().string(), name.extension().string()), bmp_rgb24(picture.surface()));
}

void Output::wave(uint32_t number, const std::vector<uint8_t>& riff) {
    if (picture_scale() != 1) return;  // sounds have no larger copy
    write_file(dir_ / ("wave_" + std::to_string(number) + ".wav"), riff);
}

}  // namespace art
