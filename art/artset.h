// The art generator's sets: one per module, each drawing that module's pictures and sounds.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace art {

enum class BitDepth { palette8, rgb24 };

class Picture;

// Where a set puts what it makes.
class Output {
public:
    explicit Output(std::filesystem::path dir) : dir_(std::move(dir)) {}
    // Writes the surface as resource bitmap `number` (bitmap_N.bmp), or at picture scale 2 as its
    // larger copy (bitmap_N@2x.bmp; a surface drawn at its own size is blown up pixel by pixel).
    // An 8-bit picture of more than 256 colours is quantised first (see quantise.h).
    void bitmap(uint32_t number, cairo_surface_t* surface, BitDepth depth = BitDepth::rgb24);
    // Settles the picture (toolkit/picture.h) unless that was done, then writes it.
    void bitmap(uint32_t number, Picture& picture, BitDepth depth = BitDepth::rgb24);
    // Writes the settled picture as a 24-bit BMP file of that name (a panel folder's pictures),
    // its larger copy with "@2x" before the extension.
    void picture_file(const std::string& file_name, Picture& picture);
    // Writes a complete RIFF WAVE file as resource `number` (at picture scale 1 only).
    void wave(uint32_t number, const std::vector<uint8_t>& riff);
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

struct ArtSet {
    const char* name;
    void (*make)(Output&);
};

// Registers a set at start-up; each sets/*.cpp file registers its own.
struct RegisterSet {
    RegisterSet(const char* name, void (*make)(Output&));
};
const std::vector<ArtSet>& all_sets();

}  // namespace art
