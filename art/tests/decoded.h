// Test helpers: BMP files read back with an independent decoder, and scratch folders.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace arttest {

struct Decoded {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;  // 0xRRGGBB, rows top down
    uint32_t at(int x, int y) const { return rgb[size_t(y) * width + x]; }
};
Decoded decode_bmp(const std::vector<uint8_t>& bytes);
Decoded decode_bmp_file(const std::filesystem::path& path);
std::vector<uint8_t> read_bytes(const std::filesystem::path& path);

// A fresh folder under the system's temporary directory, removed with the object.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& name);
    ~ScratchDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Runs a command through the shell; returns its standard output and sets `status`.
std::string run(const std::string& command, int& status);

}  // namespace arttest
