// Sound device and static sound buffers, with the result codes the gauges' sound player expects.
//
// A device is made per module; each buffer holds one sound's samples (PCM, 8-bit unsigned or
// 16-bit signed, mono or stereo). Playing a buffer plays it once from its current position.
// What is heard depends on the audio backend the host chose:
//   record    (default) nothing is heard; every sound that starts is reported to the observer
//   device    every playing buffer mixed into the machine's audio output; silence without one
//   wav_file  every playing buffer mixed into a WAV file, in the frame time the host advances
// The sound observer is told of every sound that starts, whatever the backend.
#pragma once

#include <cstdint>

extern "C" {

typedef struct platform_sound_device* PLATFORM_SOUND_DEVICE;
typedef struct platform_sound_buffer* PLATFORM_SOUND_BUFFER;
typedef void* PLATFORM_WINDOW;

// Result codes: 0 is success, failures are negative as 32-bit signed numbers.
constexpr int32_t SOUND_OK = 0;
constexpr int32_t SOUND_ERR_BUFFER_LOST = int32_t(0x88780096);  // the buffer's samples were lost
constexpr int32_t SOUND_ERR_NO_DRIVER = int32_t(0x88780078);
constexpr int32_t SOUND_ERR_INVALID_PARAM = int32_t(0x80070057);
constexpr int32_t SOUND_ERR_INVALID_CALL = int32_t(0x88780032);
constexpr int32_t SOUND_ERR_GENERIC = int32_t(0x80004005);

constexpr uint32_t SOUND_COOPERATIVE_NORMAL = 1;

// Buffer description flags: static, frequency, pan and volume controls, exact position reports.
constexpr uint32_t SOUND_BUFFER_STATIC = 0x2;
constexpr uint32_t SOUND_BUFFER_CTRL_FREQUENCY = 0x20;
constexpr uint32_t SOUND_BUFFER_CTRL_PAN = 0x40;
constexpr uint32_t SOUND_BUFFER_CTRL_VOLUME = 0x80;
constexpr uint32_t SOUND_BUFFER_EXACT_POSITION = 0x10000;

struct platform_sound_buffer_desc {
    uint32_t size;          // sizeof(platform_sound_buffer_desc)
    uint32_t flags;
    uint32_t buffer_bytes;  // length of the buffer: the sound's data size
    uint32_t reserved;      // 0
    // The sound's PCM format as stored in a wave file's "fmt " chunk. Only its first 14 bytes are
    // read (tag, channels, rate, bytes per second, block alignment); the sample size follows from
    // block alignment and channels, so a format without its bits field plays as well.
    const void* format;
};

// [SECTION] The calls a module makes

// Makes a device on the default output for the module loaded at `module`.
int32_t platform_sound_create(void* module, PLATFORM_SOUND_DEVICE* device);
// The window that has the focus (set by the host).
PLATFORM_WINDOW platform_foreground_window(void);
int32_t platform_sound_set_cooperative_level(PLATFORM_SOUND_DEVICE device, PLATFORM_WINDOW window, uint32_t level);
int32_t platform_sound_create_buffer(PLATFORM_SOUND_DEVICE device, const platform_sound_buffer_desc* desc,
                                     PLATFORM_SOUND_BUFFER* buffer);
// Hands out the `bytes` bytes from `offset` as up to two parts (the second wraps to the start).
int32_t platform_sound_lock(PLATFORM_SOUND_BUFFER buffer, uint32_t offset, uint32_t bytes, void** part1,
                            uint32_t* part1_bytes, void** part2, uint32_t* part2_bytes, uint32_t flags);
int32_t platform_sound_unlock(PLATFORM_SOUND_BUFFER buffer, void* part1, uint32_t part1_bytes, void* part2,
                              uint32_t part2_bytes);
int32_t platform_sound_set_position(PLATFORM_SOUND_BUFFER buffer, uint32_t offset);
// Plays once from the current position; the last three arguments are 0 (no looping).
int32_t platform_sound_play(PLATFORM_SOUND_BUFFER buffer, uint32_t reserved, uint32_t priority, uint32_t flags);
// Gives a lost buffer its memory back (the samples must be written again).
int32_t platform_sound_restore(PLATFORM_SOUND_BUFFER buffer);
uint32_t platform_sound_release(PLATFORM_SOUND_BUFFER buffer);

// [SECTION] The host's side

enum platform_audio_backend : int32_t {
    PLATFORM_AUDIO_RECORD = 0,
    PLATFORM_AUDIO_DEVICE = 1,
    PLATFORM_AUDIO_WAV_FILE = 2,
};

// Chooses the backend; `wav_path` names the file for PLATFORM_AUDIO_WAV_FILE. Returns 0, or -1
// with platform_audio_error() telling why. Leaving the WAV file backend finishes its file.
int32_t platform_set_audio_backend(int32_t backend, const char* wav_path);
// Why the latest platform_set_audio_backend failed, or what the device backend fell back to.
const char* platform_audio_error(void);
// WAV file backend: mixes the next `seconds` of what plays into the file (one frame's time).
void platform_audio_advance(double seconds);
// Finishes the WAV file (also done at exit) and returns to the record backend.
void platform_audio_close(void);
// The rate, in frames per second, of what the mixing backends write (stereo, 16-bit signed).
constexpr uint32_t PLATFORM_AUDIO_MIX_RATE = 22050;

struct platform_sound_started {
    void* module;          // the module whose device made the buffer
    int32_t has_number;    // whether the sound's resource number is known
    uint32_t number;       // the number of the wave resource the format lies in
    const void* data;      // the buffer's samples
    uint32_t bytes;
    uint32_t rate;
    uint32_t channels;
    uint32_t bits;
};
typedef void (*platform_sound_observer)(void* context, const platform_sound_started* sound);
// Called on the playing thread whenever a buffer starts to play; null removes the observer.
void platform_set_sound_observer(platform_sound_observer observer, void* context);

void platform_set_foreground_window(PLATFORM_WINDOW window);
// Devices and buffers that exist now.
void platform_sound_counts(uint32_t* devices, uint32_t* buffers);
// Releases the devices and buffers of a module that is being unloaded.
void platform_sound_forget_module(void* module);

}  // extern "C"
