// Sound devices and buffers, the sound observer, and the mixer behind the audio backends.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "audio_internal.h"
#include "failure.h"
#include "platform.h"

// Keeps the modules' sound devices and buffers in one process-wide State, guarded by
// audio::state_lock(). A module makes a device, makes buffers on it, fills them through lock, and
// plays them. Playing marks the buffer and tells the observer; the samples are read later, when
// mix_playing adds the marked buffers into a block of output. Handles are looked up in the State's
// sets before they are used, and unloading a module frees what it still owns there.
struct platform_sound_device {
    void* module;
};

// Owns its samples but not its device, which must outlive it. The sample vector keeps its size
// after creation, so pointers given out by lock hold until release. While lost is set, lock and
// play refuse the buffer. The number means something only when has_number is true.
struct platform_sound_buffer {
    platform_sound_device* device;
    std::vector<uint8_t> samples;
    uint32_t rate, channels, bits, block_align;
    bool has_number;
    uint32_t number;
    bool lost = false;
    bool playing = false;
    uint64_t position = 0;  // in frames, 32.32 fixed point, so that any rate steps evenly
};

namespace {

// The sets are the record of which handles exist. A null foreground means the host has named no
// window, and default_window's address is given instead.
struct State {
    std::set<platform_sound_device*> devices;
    std::set<platform_sound_buffer*> buffers;
    int32_t backend = PLATFORM_AUDIO_RECORD;
    std::string error;
    platform_sound_observer observer = nullptr;
    void* observer_context = nullptr;
    PLATFORM_WINDOW foreground = nullptr;
};

State& state() {
    static State s;
    return s;
}

// Stands in for the focus window until the host names its own.
char default_window;

struct PcmFormat {
    uint16_t tag, channels;
    uint32_t rate, bytes_per_second;
    uint16_t block_align;
};

// Copies field by field because the format may lie at any address, aligned or not. The channel
// count is checked before it is used as a divisor.
bool read_format(const void* format, PcmFormat& f) {
    if (!format) return false;
    auto p = static_cast<const uint8_t*>(format);
    std::memcpy(&f.tag, p, 2);
    std::memcpy(&f.channels, p + 2, 2);
    std::memcpy(&f.rate, p + 4, 4);
    std::memcpy(&f.bytes_per_second, p + 8, 4);
    std::memcpy(&f.block_align, p + 12, 2);
    constexpr uint16_t pcm = 1;
    if (f.tag != pcm || f.channels < 1 || f.channels > 2) return false;
    if (f.rate < 1000 || f.rate > 96000) return false;
    uint32_t bytes_per_sample = f.block_align / f.channels;
    // The remainder test is needed because the division rounds down: 2 channels with a block of 3
    // would otherwise pass as 1 byte per sample. A block of 4 gives 2 bytes, so 16 bits.
    return f.block_align % f.channels == 0 && (bytes_per_sample == 1 || bytes_per_sample == 2);
}

// Looks the pointer up without dereferencing it. The caller must hold state_lock, and keep it for
// as long as it uses the buffer.
bool valid(platform_sound_buffer* b) { return b && state().buffers.count(b); }

// One sample of one channel as 16-bit signed.
int32_t sample_at(const platform_sound_buffer& b, uint64_t frame, uint32_t channel) {
    // There is no range check here; the caller keeps the frame below the buffer's length in whole
    // frames.
    const uint8_t* p = b.samples.data() + frame * b.block_align + channel * (b.bits / 8);
    // Unsigned 8-bit samples have their middle at 128: 128 becomes 0, 0 becomes -32768 and 255
    // becomes 32512.
    if (b.bits == 8) return (int32_t(p[0]) - 128) * 256;
    int16_t s;
    std::memcpy(&s, p, 2);
    return s;
}

// The caller holds state_lock and has checked the handle. Erasing it from the set keeps the mixer
// from meeting it again.
void release_locked(platform_sound_buffer* b) {
    state().buffers.erase(b);
    delete b;
}

// Call it with state_lock free. The backend is set back to record first, so a second close finds
// nothing to do.
void close_backend() {
    int32_t backend = state().backend;
    state().backend = PLATFORM_AUDIO_RECORD;
    if (backend == PLATFORM_AUDIO_DEVICE) audio::device_close();
    if (backend == PLATFORM_AUDIO_WAV_FILE) audio::wav_close();
}

}  // namespace

namespace audio {

// The mutex is not recursive: code that holds it must not call the exported functions that take
// it.
std::mutex& state_lock() {
    static std::mutex lock;
    return lock;
}

// Adds to what out already holds, as interleaved left and right samples. It takes no lock itself,
// so the caller must hold state_lock while the buffers are walked. Sums are 32 bits wide and
// clamped once at the end: 20000 + 20000 - 10000 gives 30000, though the sum passes 32767 on the
// way.
void mix_playing(int16_t* out, uint32_t frames, uint32_t rate) {
    std::vector<int32_t> sum(out, out + size_t(frames) * 2);
    for (platform_sound_buffer* b : state().buffers) {
        if (!b->playing) continue;
        // Counts whole frames; leftover bytes at the end are not played.
        uint64_t length = b->samples.size() / b->block_align;
        // Source frames per output frame, in 32.32 fixed point. A buffer at 11025 mixed at 22050
        // steps by 0x80000000, half a frame, so each source frame is used twice, with no
        // interpolation.
        uint64_t step = (uint64_t(b->rate) << 32) / rate;
        for (uint32_t i = 0; i < frames; ++i) {
            uint64_t frame = b->position >> 32;
            // Also catches a buffer that was started with its position already at the end.
            if (frame >= length) {
                b->playing = false;
                break;
            }
            int32_t left = sample_at(*b, frame, 0);
            int32_t right = b->channels == 2 ? sample_at(*b, frame, 1) : left;
            sum[2 * i] += left;
            sum[2 * i + 1] += right;
            b->position += step;
        }
        // When the last frame falls exactly at the end of this block, the loop ends before its own
        // check; without this the buffer would stay marked as playing until the next mix.
        if ((b->position >> 32) >= length) b->playing = false;
    }
    for (size_t i = 0; i < sum.size(); ++i) out[i] = int16_t(std::clamp(sum[i], -32768, 32767));
}

}  // namespace audio

extern "C" {

// The output is cleared before anything can fail, so a failed call leaves null there. The device
// lives until platform_sound_forget_module frees it for its module.
int32_t platform_sound_create(void* module, PLATFORM_SOUND_DEVICE* device) {
    if (!device) return SOUND_ERR_INVALID_PARAM;
    *device = nullptr;
    int32_t code;
    if (platform_injected_failure(PLATFORM_CALL_SOUND_CREATE, &code)) return code;
    std::lock_guard<std::mutex> guard(audio::state_lock());
    *device = new platform_sound_device{module};
    state().devices.insert(*device);
    return SOUND_OK;
}

// Never null, so a module can pass the result on to platform_sound_set_cooperative_level before
// the host has named a window.
PLATFORM_WINDOW platform_foreground_window(void) {
    std::lock_guard<std::mutex> guard(audio::state_lock());
    return state().foreground ? state().foreground : &default_window;
}

// Only checks its arguments; the window and the level are not stored.
int32_t platform_sound_set_cooperative_level(PLATFORM_SOUND_DEVICE device, PLATFORM_WINDOW window, uint32_t level) {
    int32_t code;
    if (platform_injected_failure(PLATFORM_CALL_SOUND_COOPERATIVE_LEVEL, &code)) return code;
    std::lock_guard<std::mutex> guard(audio::state_lock());
    if (!device || !state().devices.count(device) || !window || level < 1 || level > 3)
        return SOUND_ERR_INVALID_PARAM;
    return SOUND_OK;
}

int32_t platform_sound_create_buffer(PLATFORM_SOUND_DEVICE device, const platform_sound_buffer_desc* desc,
                                     PLATFORM_SOUND_BUFFER* buffer) {
    if (!buffer) return SOUND_ERR_INVALID_PARAM;
    *buffer = nullptr;
    int32_t code;
    if (platform_injected_failure(PLATFORM_CALL_SOUND_CREATE_BUFFER, &code)) return code;
    PcmFormat f;
    if (!desc || desc->size != sizeof *desc || desc->buffer_bytes == 0 || desc->buffer_bytes > 0x0FFFFFFF ||
        !read_format(desc->format, f))
        return SOUND_ERR_INVALID_PARAM;
    std::lock_guard<std::mutex> guard(audio::state_lock());
    if (!device || !state().devices.count(device)) return SOUND_ERR_INVALID_PARAM;
    auto b = std::make_unique<platform_sound_buffer>();
    b->device = device;
    b->samples.assign(desc->buffer_bytes, 0);
    b->rate = f.rate;
    b->channels = f.channels;
    b->block_align = f.block_align;
    b->bits = 8 * (f.block_align / f.channels);
    // The lookup takes the format's address within the module, so it must get the caller's
    // pointer, not the parsed copy.
    b->has_number = platform_resource_number_at(device->module, desc->format, PLATFORM_RT_WAVE, &b->number);
    *buffer = b.release();
    state().buffers.insert(*buffer);
    return SOUND_OK;
}

int32_t platform_sound_lock(PLATFORM_SOUND_BUFFER buffer, uint32_t offset, uint32_t bytes, void** part1,
                            uint32_t* part1_bytes, void** part2, uint32_t* part2_bytes, uint32_t) {
    if (!part1 || !part1_bytes) return SOUND_ERR_INVALID_PARAM;
    *part1 = nullptr;
    *part1_bytes = 0;
    if (part2) *part2 = nullptr;
    if (part2_bytes) *part2_bytes = 0;
    int32_t code;
    if (platform_injected_failure(PLATFORM_CALL_SOUND_LOCK, &code)) return code;
    std::lock_guard<std::mutex> guard(audio::state_lock());
    if (!valid(buffer)) return SOUND_ERR_INVALID_PARAM;
    if (buffer->lost) return SOUND_ERR_BUFFER_LOST;
    uint32_t size = uint32_t(buffer->samples.size());
    if (offset >= size || bytes == 0 || bytes > size) return SOUND_ERR_INVALID_PARAM;
    // In a buffer of 1000 bytes, 300 bytes from offset 900 become 100 at the end and 200 at the
    // start.
    uint32_t first = std::min(bytes, size - offset);
    // A range that wraps is refused, not shortened, when the caller gives no place for the second
    // part.
    if (first < bytes && (!part2 || !part2_bytes)) return SOUND_ERR_INVALID_PARAM;
    *part1 = buffer->samples.data() + offset;
    *part1_bytes = first;
    if (first < bytes) {
        *part2 = buffer->samples.data();
        *part2_bytes = bytes - first;
    }
    return SOUND_OK;
}

// Writes went straight into the samples, so there is nothing to copy back.
int32_t platform_sound_unlock(PLATFORM_SOUND_BUFFER buffer, void*, uint32_t, void*, uint32_t) {
    std::lock_guard<std::mutex> guard(audio::state_lock());
    return valid(buffer) ? SOUND_OK : SOUND_ERR_INVALID_PARAM;
}

int32_t platform_sound_set_position(PLATFORM_SOUND_BUFFER buffer, uint32_t offset) {
    std::lock_guard<std::mutex> guard(audio::state_lock());
    if (!valid(buffer) || offset > buffer->samples.size()) return SOUND_ERR_INVALID_PARAM;
    // The byte offset is rounded down to a whole frame: 1003 with 4-byte frames gives frame 250.
    // An offset equal to the size is allowed and leaves nothing to play.
    buffer->position = uint64_t(offset / buffer->block_align) << 32;
    return SOUND_OK;
}

int32_t platform_sound_play(PLATFORM_SOUND_BUFFER buffer, uint32_t, uint32_t, uint32_t flags) {
    platform_sound_started started{};
    platform_sound_observer observer;
    void* context;
    {
        int32_t code;
        // The injected result is held back until the handle is checked, as losing the samples
        // needs a real buffer.
        bool injected = platform_injected_failure(PLATFORM_CALL_SOUND_PLAY, &code);
        std::lock_guard<std::mutex> guard(audio::state_lock());
        if (!valid(buffer)) return SOUND_ERR_INVALID_PARAM;
        if (injected) {
            if (code == SOUND_ERR_BUFFER_LOST) {
                // Lost memory takes the samples with it: only a refill brings them back.
                buffer->lost = true;
                buffer->playing = false;
                std::fill(buffer->samples.begin(), buffer->samples.end(), 0);
            }
            return code;
        }
        if (buffer->lost) return SOUND_ERR_BUFFER_LOST;
        if (flags != 0) return SOUND_ERR_INVALID_PARAM;  // static buffers never loop
        // The position is not rewound: a sound that has ended needs platform_sound_set_position
        // before it can be heard again.
        buffer->playing = true;
        started = {buffer->device->module, buffer->has_number, buffer->number, buffer->samples.data(),
                   uint32_t(buffer->samples.size()), buffer->rate, buffer->channels, buffer->bits};
        observer = state().observer;
        context = state().observer_context;
    }
    // Called after the lock is released, so the observer may call back into these functions
    // without deadlock. The data it gets points to the buffer's own samples, not to a copy.
    if (observer) observer(context, &started);
    return SOUND_OK;
}

// Clears the lost mark but leaves the samples zeroed, so the caller must fill them again through
// lock.
int32_t platform_sound_restore(PLATFORM_SOUND_BUFFER buffer) {
    int32_t code;
    if (platform_injected_failure(PLATFORM_CALL_SOUND_RESTORE, &code)) return code;
    std::lock_guard<std::mutex> guard(audio::state_lock());
    if (!valid(buffer)) return SOUND_ERR_INVALID_PARAM;
    buffer->lost = false;
    return SOUND_OK;
}

// Frees the buffer even while it plays. Null or an unknown handle is ignored, and the result is 0
// either way.
uint32_t platform_sound_release(PLATFORM_SOUND_BUFFER buffer) {
    std::lock_guard<std::mutex> guard(audio::state_lock());
    if (valid(buffer)) release_locked(buffer);
    return 0;
}

// The old backend is closed before the new one is tried, so a failure leaves the record backend in
// use.
int32_t platform_set_audio_backend(int32_t backend, const char* wav_path) {
    std::unique_lock<std::mutex> guard(audio::state_lock());
    // Closing a backend may wait for its mixing thread, which takes the lock.
    guard.unlock();
    close_backend();
    std::string message;
    switch (backend) {
    case PLATFORM_AUDIO_RECORD: break;
    // A device that does not open is not a failure here: the call still returns 0, and the message
    // is kept for platform_audio_error.
    case PLATFORM_AUDIO_DEVICE: audio::device_open(message); break;
    case PLATFORM_AUDIO_WAV_FILE:
        if (!wav_path || !audio::wav_open(wav_path, message)) {
            if (!wav_path) message = "the WAV file backend needs a file name";
            guard.lock();
            state().error = message;
            return -1;
        }
        break;
    default:
        guard.lock();
        state().error = "unknown audio backend " + std::to_string(backend);
        return -1;
    }
    guard.lock();
    state().backend = backend;
    state().error = message;
    return 0;
}

// The text is copied per thread, so a change made by another thread cannot alter it. The pointer
// holds until the same thread calls again.
const char* platform_audio_error(void) {
    static thread_local std::string copy;
    std::lock_guard<std::mutex> guard(audio::state_lock());
    copy = state().error;
    return copy.c_str();
}

void platform_audio_advance(double seconds) {
    int32_t backend;
    {
        std::lock_guard<std::mutex> guard(audio::state_lock());
        backend = state().backend;
    }
    if (backend == PLATFORM_AUDIO_WAV_FILE) audio::wav_advance(seconds);
}

void platform_audio_close(void) { close_backend(); }

// Observer and context change under one lock, and play copies them under the same lock, so they
// stay a pair. A play that has already copied them may still call the old observer after this
// returns.
void platform_set_sound_observer(platform_sound_observer observer, void* context) {
    std::lock_guard<std::mutex> guard(audio::state_lock());
    state().observer = observer;
    state().observer_context = context;
}

void platform_set_foreground_window(PLATFORM_WINDOW window) {
    std::lock_guard<std::mutex> guard(audio::state_lock());
    state().foreground = window;
}

void platform_sound_counts(uint32_t* devices, uint32_t* buffers) {
    std::lock_guard<std::mutex> guard(audio::state_lock());
    if (devices) *devices = uint32_t(state().devices.size());
    if (buffers) *buffers = uint32_t(state().buffers.size());
}

void platform_sound_forget_module(void* module) {
    std::lock_guard<std::mutex> guard(audio::state_lock());
    // Works on a copy, because release_locked erases from the set being walked. Buffers go before
    // devices, since the test reads the module through each buffer's device.
    std::vector<platform_sound_buffer*> buffers(state().buffers.begin(), state().buffers.end());
    for (platform_sound_buffer* b : buffers)
        if (b->device->module == module) release_locked(b);
    std::vector<platform_sound_device*> devices(state().devices.begin(), state().devices.end());
    for (platform_sound_device* d : devices)
        if (d->module == module) {
            state().devices.erase(d);
            delete d;
        }
}

}  // extern "C"
