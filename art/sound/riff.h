// RIFF WAVE files, PCM, in the chunk layouts the panel's modules carry.
#pragma once

#include <cstdint>
#include <vector>

namespace art::sound {

enum class WaveLayout {
    plain,             // "fmt " (16 bytes), "data"
    fact_before_data,  // "fmt " (16), "fact", "data"
    list_after_data,   // "fmt " (16), "data", "LIST" (INFO)
    fmt18_fact,        // "fmt " (18: WAVEFORMATEX with its size field), "fact", "data"
    odd_data_trailing, // "fmt " (16), "data" of odd size, its pad byte, then a few bytes too short
                       // to be a chunk, inside the RIFF length
};

struct WaveFormat {
    uint16_t channels;
    uint32_t rate;       // frames per second
    uint16_t bits;       // 8 (unsigned) or 16 (signed)
    uint32_t data_bytes; // exact size of the "data" body
    WaveLayout layout;

    uint32_t block_align() const { return uint32_t(channels) * bits / 8; }
    uint32_t frames() const { return data_bytes / block_align(); }
};

// `samples` are interleaved, one per channel per frame, in -1 .. 1 (clipped beyond), exactly
// format.frames() * channels of them; data_bytes must be whole frames.
std::vector<uint8_t> riff_wave(const WaveFormat& format, const std::vector<double>& samples);

}  // namespace art::sound
