// The sound player compiled into every module that plays sounds: plays the module's own wave
// resources, each from a buffer made at its first request and kept for as long as the module is
// loaded. Failures are silent; the outcome of the latest request stays in sound_status.
//
// A module that plays sounds states, once in its own source, how many distinct sounds it plays:
//     SOUND_CACHE_CAPACITY(6);
#pragma once

#include <cstdint>

#include "platform/sound_device.h"

// Plays sound `number` from its start; 0 when it started, otherwise a failure code.
int32_t play_sound(int32_t number);

// [SECTION] Inside the player

// Finds resource `number` of type wave in the module loaded at `module` and parses it. Each place
// may be null.
bool find_wave_resource(void* module, int32_t number, const void** format, const uint8_t** data,
                        uint32_t* data_size);
// Finds the "fmt " body and the "data" body in the `available` bytes of a RIFF WAVE file. True when
// every place asked for was filled. No read ever goes past `available`, whatever lengths the file
// claims, and a chunk that claims more bytes than its file holds is not taken.
bool parse_wave(const void* bytes, uint32_t available, const void** format, const uint8_t** data,
                uint32_t* data_size);
PLATFORM_SOUND_BUFFER create_sound_buffer(PLATFORM_SOUND_DEVICE device, int32_t number);
bool fill_sound_buffer(PLATFORM_SOUND_BUFFER buffer, const uint8_t* data, uint32_t size);
bool refill_sound_buffer(PLATFORM_SOUND_BUFFER buffer, int32_t number);

// Outcomes besides the device's own codes.
constexpr int32_t SOUND_STATUS_COOPERATIVE_LEVEL_FAILED = -1;
constexpr int32_t SOUND_STATUS_PLAY_FAILED = -3;
constexpr int32_t SOUND_STATUS_NO_DEVICE = -4;
constexpr int32_t SOUND_STATUS_NO_BUFFER = -5;
// A lost buffer was restored but could not be filled again; the next request for it tries again.
constexpr int32_t SOUND_STATUS_NOT_REFILLED = -6;

// Player state, one set per module.
extern bool sound_device_pending;
extern PLATFORM_SOUND_DEVICE sound_device;
extern int32_t sound_cache_count;
extern int32_t sound_status;
extern const int32_t sound_cache_capacity;
extern int32_t sound_cache_numbers[];
extern PLATFORM_SOUND_BUFFER sound_cache_buffers[];

#define SOUND_CACHE_CAPACITY(N)                  \
    extern const int32_t sound_cache_capacity = (N); \
    int32_t sound_cache_numbers[N];              \
    PLATFORM_SOUND_BUFFER sound_cache_buffers[N]
