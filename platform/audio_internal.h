// Inside the platform layer: the mixer that the device and WAV file backends share.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

namespace audio {

// Guards every device and buffer; the device backend's thread mixes under it too.
std::mutex& state_lock();

// Adds every playing buffer into `frames` stereo frames at `rate` and moves each on; a buffer
// that reaches its end stops. `out` must hold zeros or what is already there. Call under state_lock().
void mix_playing(int16_t* out, uint32_t frames, uint32_t rate);

// Backend for the machine's audio output. open() never fails: without a device it stays silent
// and says so in `note`.
void device_open(std::string& note);
void device_close();

// Backend writing a WAV file.
bool wav_open(const char* path, std::string& error);
void wav_advance(double seconds);
void wav_close();

}  // namespace audio
