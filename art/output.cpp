// Where sets put their pictures and sounds, and the register of sets.
#include <fstream>
#include <stdexcept>
#include <string>

#include "artset.h"
#include "bmp.h"
#include "quantise.h"
#include "toolkit/picture.h"

namespace art {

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
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void Output::bitmap(uint32_t number, cairo_surface_t* surface, BitDepth depth) {
    std::vector<uint8_t> bytes;
    if (depth == BitDepth::palette8) {
        auto b = bmp_palette8(surface);
        if (!b) {
            quantise(surface);
            b = bmp_palette8(surface);
        }
        if (!b) throw std::runtime_error("bitmap " + std::to_string(number) + " has more than 256 colours");
        bytes = std::move(*b);
    } else {
        bytes = bmp_rgb24(surface);
    }
    write_file(dir_ / ("bitmap_" + std::to_string(number) + ".bmp"), bytes);
}

void Output::bitmap(uint32_t number, Picture& picture, BitDepth depth) {
    if (!picture.settled()) picture.settle();
    bitmap(number, picture.surface(), depth);
}

void Output::picture_file(const std::string& file_name, Picture& picture) {
    if (!picture.settled()) picture.settle();
    write_file(dir_ / file_name, bmp_rgb24(picture.surface()));
}

void Output::wave(uint32_t number, const std::vector<uint8_t>& riff) {
    write_file(dir_ / ("wave_" + std::to_string(number) + ".wav"), riff);
}

}  // namespace art
