/*
 * Renders an art set to a scratch folder, reads the files back and paints them on a single PNG.
 * Pictures and sounds are recognised by file name, keyed by number, and the folder is deleted once
 * the pictures are in memory. Layout and painting are separate passes, because the sheet's height
 * must be known before its surface can be created. The two passes share an index: places[i]
 * belongs to pictures[i].
 */
#include "sheet.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include <stb/stb_image.h>

#include "toolkit/text.h"

namespace art {
namespace {

constexpr int SHEET_WIDTH = 1400, MARGIN = 16, LABEL_HEIGHT = 18, LARGEST_TILE = 400;

// Holds a plain cairo pointer with no destructor; the paint loop in write_contact_sheet releases
// each surface after drawing it.
struct Loaded {
    uint32_t number;
    cairo_surface_t* surface;  // with the pixel rules shown as patterns
};

// Returns a new surface that the caller must destroy. Throws with stb's reason when the file can't
// be decoded.
cairo_surface_t* load_for_review(const std::filesystem::path& bmp) {
    int w, h, n;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(bmp.c_str(), &w, &h, &n, 3), stbi_image_free);
    if (!pixels) throw std::runtime_error(bmp.string() + ": " + stbi_failure_reason());
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    uint8_t* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // stb was asked for 3 channels, so rows are packed with no padding, whatever the
            // file's own depth.
            const stbi_uc* p = pixels.get() + 3 * (y * w + x);
            uint32_t rgb = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
            // The match is exact, so a near-black such as 0x020202 is left alone. Black turns into
            // squares of 4 pixels, 0x010101 into diagonal stripes 3 pixels wide.
            if (rgb == 0x000000) rgb = ((x / 4 + y / 4) % 2) ? 0x505050 : 0x383838;
            else if (rgb == 0x010101) rgb = ((x + y) / 3 % 2) ? 0xC000C0 : 0x600060;
            // Stride counts bytes, so the row offset is added before the cast to 32-bit pixels.
            reinterpret_cast<uint32_t*>(data + y * stride)[x] = rgb;
        }
    // Cairo must be told that the pixels were written behind its back.
    cairo_surface_mark_dirty(s);
    return s;
}

}  // namespace

void write_contact_sheet(const ArtSet& set, const std::filesystem::path& png) {
    // The process id keeps simultaneous runs from sharing a folder.
    auto scratch = std::filesystem::temp_directory_path() /
                   ("gaugeart-sheet-" + std::string(set.name) + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(scratch);
    Output out(scratch);
    set.make(out);

    // Directory order is unspecified; the numeric key sorts the pictures, and puts 9 before 10
    // where names would not.
    std::map<uint32_t, std::filesystem::path> bitmaps;
    std::map<uint32_t, uintmax_t> waves;  // number -> file size
    for (const auto& entry : std::filesystem::directory_iterator(scratch)) {
        std::string name = entry.path().filename().string();
        // stoul stops at the first character that is not a digit, so a file extension after the
        // number does no harm.
        if (name.rfind("bitmap_", 0) == 0) bitmaps[uint32_t(std::stoul(name.substr(7)))] = entry.path();
        if (name.rfind("wave_", 0) == 0) waves[uint32_t(std::stoul(name.substr(5)))] = entry.file_size();
    }
    std::vector<Loaded> pictures;
    for (const auto& [number, path] : bitmaps) pictures.push_back({number, load_for_review(path)});
    // From here on the paths in bitmaps are dead; the surfaces and the wave sizes are all that is
    // still needed.
    std::filesystem::remove_all(scratch);

    // Flow layout: tiles left to right, large pictures scaled down, small ones up.
    struct Place {
        double x, y, scale;
    };
    std::vector<Place> places;
    double x = MARGIN, y = MARGIN + 30, row_height = 0;
    for (const auto& p : pictures) {
        int w = cairo_image_surface_get_width(p.surface), h = cairo_image_surface_get_height(p.surface);
        // Whole zoom steps keep pixels sharp; only pictures wider than the sheet shrink.
        int zoom = std::min({3, (SHEET_WIDTH - 2 * MARGIN) / w, LARGEST_TILE / h});
        // Integer division makes zoom 0 when a picture is wider than 1368 or taller than 400. The
        // fallback then fits it within 1368 by 684: 1000x800 gives 1368 / 1600 = 0.855, so 855 by
        // 684.
        double scale = zoom >= 1 ? zoom : double(SHEET_WIDTH - 2 * MARGIN) / std::max(w, h * 2);
        // The minimum width leaves room for the label above a tiny picture.
        double tw = std::max(w * scale, 170.0), th = h * scale + LABEL_HEIGHT;
        // The second condition keeps a row's first tile from wrapping, which would leave an empty
        // row.
        if (x + tw > SHEET_WIDTH - MARGIN && x > MARGIN) {
            x = MARGIN;
            y += row_height + MARGIN;
            row_height = 0;
        }
        places.push_back({x, y, scale});
        x += tw + MARGIN;
        row_height = std::max(row_height, th);
    }
    // Baseline of the first wave line, below the last row of tiles.
    double waves_y = y + row_height + MARGIN + 14;
    int height = int(waves_y + (waves.empty() ? 0 : 16 * waves.size() + MARGIN));

    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, SHEET_WIDTH, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.19);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    text_at(cr, std::string("set ") + set.name + "   (checkerboard: transparent, magenta: see-through)", MARGIN, 28,
            16, Typeface::sans_bold);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Place& at = places[i];
        cairo_surface_t* s = pictures[i].surface;
        cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
        int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        char label[80];
        snprintf(label, sizeof label, "%u (0x%X)  %dx%d", pictures[i].number, pictures[i].number, w, h);
        text_at(cr, label, at.x, at.y + 13, 12, Typeface::sans);
        cairo_save(cr);
        cairo_translate(cr, at.x, at.y + LABEL_HEIGHT);
        // Scaling after the translation keeps the tile's position in sheet pixels.
        cairo_scale(cr, at.scale, at.scale);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), at.scale >= 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(s);
    }
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
    for (const auto& [number, bytes] : waves) {
        text_at(cr, "wave " + std::to_string(number) + ": " + std::to_string(bytes) + " bytes", MARGIN, waves_y, 12,
                Typeface::sans);
        waves_y += 16;
    }
    cairo_destroy(cr);
    // The status is kept so that the sheet is released before a failure throws.
    cairo_status_t status = cairo_surface_write_to_png(sheet, png.c_str());
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot write " + png.string() + ": " + cairo_status_to_string(status));
}

}  // namespace art
