/*
 * Reads pictures back for the tests and gives them a folder and a shell to work with. A file
 * passes through read_bytes into decode_bmp, which leaves one packed 0xRRGGBB value per pixel
 * whatever the file's depth. Failures to open, decode or start a command are thrown as
 * runtime_error, so a test stops there instead of comparing empty data.
 */
#include "decoded.h"

#include <stb/stb_image.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace arttest {

Decoded decode_bmp(const std::vector<uint8_t>& bytes) {
    int w, h, n;
    // Asking for 3 channels makes stb expand palette files too, so both depths arrive as R, G, B
    // bytes. The deleter frees them even if a later push_back throws.
    std::unique_ptr<stbi_uc, void (*)(void*)> px(
        stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n, 3), stbi_image_free);
    if (!px) throw std::runtime_error(std::string("BMP not decoded: ") + stbi_failure_reason());
    Decoded d{w, h, {}};
    for (int i = 0; i < w * h; ++i)
        d.rgb.push_back(uint32_t(px.get()[3 * i]) << 16 | uint32_t(px.get()[3 * i + 1]) << 8 | px.get()[3 * i + 2]);
    return d;
}

std::vector<uint8_t> read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), {}};
}

Decoded decode_bmp_file(const std::filesystem::path& path) { return decode_bmp(read_bytes(path)); }

// The process id keeps test programs running side by side apart. Two objects of the same name in
// one process would share a folder, and the second would empty it.
ScratchDir::ScratchDir(const std::string& name)
    : path_(std::filesystem::temp_directory_path() / ("art-test-" + name + "-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}
ScratchDir::~ScratchDir() { std::filesystem::remove_all(path_); }

std::string run(const std::string& command, int& status) {
    FILE* p = popen(command.c_str(), "r");
    if (!p) throw std::runtime_error("cannot run " + command);
    std::string out;
    char buf[256];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    // This is the wait status from pclose, not the bare exit code, so compare it with 0 only.
    status = pclose(p);
    return out;
}

}  // namespace arttest
