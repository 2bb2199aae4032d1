// Device backend: the mix of every playing buffer goes to the machine's audio output through SDL.
// Lacks: volume, pan and frequency controls (the gauges never change them).
#include <SDL.h>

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

void device_open(std::string& note) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        note = std::string("no audio output, sounds stay silent: ") + SDL_GetError();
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
        note = std::string("no audio output, sounds stay silent: ") + SDL_GetError();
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
