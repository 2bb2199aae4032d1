// Device backend: the mix of every playing buffer goes to the machine's audio output through SDL.
// Lacks: volume, pan and frequency controls (the gauges never change them).
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include "audio_internal.h"

namespace audio {

namespace {

SDL_AudioDeviceID output = 0;
uint32_t output_rate = 0;

void SDLCALL fill_output(void*, Uint8* stream, int length) {
    SDL_memset(stream, 0, size_t(length));
    std::lock_guard<std::mutex> guard(state_lock());
    mix_playing(reinterpret_cast<int16_t*>(stream), uint32_t(length) / 4, output_rate);
}

}  // namespace

// The audio libraries beneath SDL print lines of their own on standard error while they look
// for a device (a machine without one gets a screenful); the note says what matters in one line.
class QuietStandardError {
public:
    QuietStandardError() : saved_(dup(STDERR_FILENO)) {
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_;
};

void device_open(std::string& note) {
    QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        note = std::string("no sound device (") + SDL_GetError() + "); sounds are off";
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 22050;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 512;  // about 23 ms: a click starts with the frame that asked for it
    want.callback = fill_output;
    output = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (output == 0) {
        note = std::string("no sound device (") + SDL_GetError() + "); sounds are off";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    output_rate = uint32_t(have.freq);
    SDL_PauseAudioDevice(output, 0);
}

void device_close() {
    if (output == 0) return;
    SDL_CloseAudioDevice(output);  // waits for the mixing callback to return
    output = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace audio
