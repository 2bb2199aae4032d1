// WAV file backend: the mix of every playing buffer, written in the frame time the host advances,
// as 16-bit signed stereo at PLATFORM_AUDIO_MIX_RATE. The header is brought up to date after every
// advance, so the file is complete even when the host is stopped without finishing it.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "audio_internal.h"
#include "platform.h"

namespace audio {

namespace {

FILE* file = nullptr;
std::string file_path;
uint64_t frames_written = 0;
double frames_owed = 0;  // the part of a frame that earlier advances did not reach

void put32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }
void put16(uint8_t* p, uint16_t v) { std::memcpy(p, &v, 2); }

bool write_header() {
    uint8_t h[44];
    uint32_t data_bytes = uint32_t(frames_written * 4);
    std::memcpy(h, "RIFF", 4);
    put32(h + 4, 36 + data_bytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put32(h + 16, 16);
    put16(h + 20, 1);  // PCM
    put16(h + 22, 2);
    put32(h + 24, PLATFORM_AUDIO_MIX_RATE);
    put32(h + 28, PLATFORM_AUDIO_MIX_RATE * 4);
    put16(h + 32, 4);
    put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    put32(h + 40, data_bytes);
    return std::fseek(file, 0, SEEK_SET) == 0 && std::fwrite(h, sizeof h, 1, file) == 1 &&
           std::fseek(file, 0, SEEK_END) == 0 && std::fflush(file) == 0;
}

void finish_at_exit() { wav_close(); }

}  // namespace

bool wav_open(const char* path, std::string& error) {
    file = std::fopen(path, "wb");
    if (!file) {
        error = std::string("cannot write the WAV file ") + path + ": " + std::strerror(errno);
        return false;
    }
    file_path = path;
    frames_written = 0;
    frames_owed = 0;
    static bool registered = (std::atexit(finish_at_exit), true);
    (void)registered;
    if (!write_header()) {
        error = "cannot write the WAV file " + file_path + ": " + std::strerror(errno);
        wav_close();
        return false;
    }
    return true;
}

void wav_advance(double seconds) {
    if (!file || !(seconds > 0)) return;
    frames_owed += seconds * PLATFORM_AUDIO_MIX_RATE;
    double whole = std::floor(frames_owed + 1e-6);  // 100 frames asked as seconds stay 100 frames
    frames_owed = std::max(0.0, frames_owed - whole);
    std::vector<int16_t> mix(size_t(whole) * 2, 0);
    {
        std::lock_guard<std::mutex> guard(state_lock());
        mix_playing(mix.data(), uint32_t(whole), PLATFORM_AUDIO_MIX_RATE);
    }
    std::fwrite(mix.data(), sizeof(int16_t), mix.size(), file);
    frames_written += uint64_t(whole);
    write_header();
}

void wav_close() {
    if (!file) return;
    write_header();
    std::fclose(file);
    file = nullptr;
}

}  // namespace audio
