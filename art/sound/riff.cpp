/*
 * Builds a complete RIFF WAVE file in memory from samples and a format. riff_wave checks the
 * format against the samples before it writes anything, then appends chunks in the order the
 * layout asks for and puts the RIFF header in front last, when the body's size is known. The
 * helpers append to or return byte vectors and keep no state.
 */
#include "sound/riff.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "little_endian.h"

namespace art::sound {
namespace {

void put_id(std::vector<uint8_t>& b, const char* id) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(id[i]));
}

// An odd body gets a pad byte so that the next chunk starts at an even offset. The 9 bytes of the
// ISFT text are recorded as 9 but take up 10.
void chunk(std::vector<uint8_t>& b, const char* id, const std::vector<uint8_t>& body) {
    put_id(b, id);
    put32(b, uint32_t(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2) b.push_back(0);  // pad byte, not counted in the size
}

// Gives 16 bytes, or 18 when the extra-size field is written; that field is 0 because nothing
// follows it.
std::vector<uint8_t> fmt_body(const WaveFormat& f, bool with_extra_size) {
    std::vector<uint8_t> b;
    put16(b, 1);  // PCM
    put16(b, f.channels);
    put32(b, f.rate);
    put32(b, f.rate * f.block_align());
    put16(b, uint16_t(f.block_align()));
    put16(b, f.bits);
    if (with_extra_size) put16(b, 0);
    return b;
}

std::vector<uint8_t> pcm(const WaveFormat& f, const std::vector<double>& samples) {
    std::vector<uint8_t> b;
    b.reserve(f.data_bytes);
    for (double s : samples) {
        // Without the clamp, louder samples would wrap round in the narrowing casts below. At 8
        // bits silence is 128 and the range is 1 to 255; at 16 bits it is -32767 to 32767.
        s = std::clamp(s, -1.0, 1.0);
        if (f.bits == 8)
            b.push_back(uint8_t(128 + std::lround(s * 127)));
        else
            put16(b, uint16_t(int16_t(std::lround(s * 32767))));
    }
    return b;
}

std::vector<uint8_t> info_list() {
    std::vector<uint8_t> b;
    put_id(b, "INFO");
    const std::string software = "gaugeart";
    std::vector<uint8_t> text(software.begin(), software.end());
    text.push_back(0);
    chunk(b, "ISFT", text);
    return b;
}

}  // namespace

std::vector<uint8_t> riff_wave(const WaveFormat& f, const std::vector<double>& samples) {
    if (f.bits != 8 && f.bits != 16) throw std::invalid_argument("wave bits " + std::to_string(f.bits) + " not 8 or 16");
    // The order matters: valid bits and a nonzero channel count guarantee that block_align() is
    // not 0 before it divides here and in frames().
    if (f.channels == 0 || f.data_bytes % f.block_align() != 0)
        throw std::invalid_argument("wave data of " + std::to_string(f.data_bytes) + " bytes is not whole frames of " +
                                    std::to_string(f.block_align()) + " bytes");
    if (samples.size() != size_t(f.frames()) * f.channels)
        throw std::invalid_argument("wave needs " + std::to_string(size_t(f.frames()) * f.channels) +
                                    " samples, got " + std::to_string(samples.size()));
    bool odd_layout = f.layout == WaveLayout::odd_data_trailing;
    if (odd_layout && f.data_bytes % 2 == 0)
        throw std::invalid_argument("wave data of " + std::to_string(f.data_bytes) +
                                    " bytes is even; the trailing-bytes layout wants an odd size");

    std::vector<uint8_t> body;
    put_id(body, "WAVE");
    chunk(body, "fmt ", fmt_body(f, f.layout == WaveLayout::fmt18_fact));
    if (f.layout == WaveLayout::fact_before_data || f.layout == WaveLayout::fmt18_fact) {
        std::vector<uint8_t> fact;
        put32(fact, f.frames());
        chunk(body, "fact", fact);
    }
    chunk(body, "data", pcm(f, samples));
    if (f.layout == WaveLayout::list_after_data) chunk(body, "LIST", info_list());
    // These bytes count towards the RIFF size but belong to no chunk. With 121885 data bytes the
    // body is 4 + 24 + 8 + 121885 + 1 + 5 = 121927.
    if (odd_layout) body.insert(body.end(), {0, 0, 0, 0, 0});  // shorter than a chunk header

    std::vector<uint8_t> file;
    put_id(file, "RIFF");
    // The size excludes the 8 bytes of "RIFF" and the size field itself.
    put32(file, uint32_t(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

}  // namespace art::sound
