// gaugeart SET DIR: draws the pictures and sounds of one module into DIR.
// gaugeart --list: names the sets.
#include <fstream>
#include <iostream>
#include <string>

#include "artset.h"
#include "bmp.h"

namespace art {

static std::vector<ArtSet>& registry() {
    static std::vector<ArtSet> sets;
    return sets;
}
RegisterSet::RegisterSet(const char* name, void (*make)(Output&)) { registry().push_back({name, make}); }
const std::vector<ArtSet>& all_sets() { return registry(); }

static void write_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void Output::bitmap(uint32_t number, cairo_surface_t* surface, BitDepth depth) {
    std::vector<uint8_t> bytes;
    if (depth == BitDepth::palette8) {
        auto b = bmp_palette8(surface);
        if (!b) throw std::runtime_error("bitmap " + std::to_string(number) + " has more than 256 colours");
        bytes = std::move(*b);
    } else {
        bytes = bmp_rgb24(surface);
    }
    write_file(dir_ / ("bitmap_" + std::to_string(number) + ".bmp"), bytes);
}

void Output::wave(uint32_t number, const std::vector<uint8_t>& riff) {
    write_file(dir_ / ("wave_" + std::to_string(number) + ".wav"), riff);
}

}  // namespace art

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const auto& s : art::all_sets()) std::cout << s.name << "\n";
        return 0;
    }
    if (argc != 3) {
        std::cerr << "usage: gaugeart SET DIR | gaugeart --list\n";
        return 2;
    }
    for (const auto& s : art::all_sets())
        if (s.name == std::string(argv[1])) {
            try {
                art::Output out(argv[2]);
                s.make(out);
                return 0;
            } catch (const std::exception& e) {
                std::cerr << "gaugeart " << argv[1] << ": " << e.what() << "\n";
                return 1;
            }
        }
    std::cerr << "gaugeart: unknown set '" << argv[1] << "'\n";
    return 2;
}
