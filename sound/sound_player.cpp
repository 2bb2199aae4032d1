// The sound player: one instance in each module that plays sounds, with its own device and cache.
#include "sound_player.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "gauge.h"
#include "platform/platform.h"

bool sound_device_pending = true;
PLATFORM_SOUND_DEVICE sound_device = nullptr;
int32_t sound_cache_count = 0;
int32_t sound_status = 0;

// Sounds beyond the module's stated capacity: no module plays more sounds than it states, but
// should one, the cache grows here instead of playing the extra sounds uncached.
static std::vector<std::pair<int32_t, PLATFORM_SOUND_BUFFER>> sound_cache_overflow;

// Buffers whose memory was lost and given back empty, because the refill failed: each is filled
// again before it next plays, so that a sound once lost does not play silence for good.
static std::vector<PLATFORM_SOUND_BUFFER> sound_unfilled_buffers;

static bool is_unfilled(PLATFORM_SOUND_BUFFER buffer) {
    return std::find(sound_unfilled_buffers.begin(), sound_unfilled_buffers.end(), buffer) !=
           sound_unfilled_buffers.end();
}

static uint32_t read32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

bool parse_wave(const void* bytes, uint32_t available, const void** format, const uint8_t** data,
                uint32_t* data_size) {
    if (format) *format = nullptr;
    if (data) *data = nullptr;
    if (data_size) *data_size = 0;
    auto file = static_cast<const uint8_t*>(bytes);
    if (!file || available < 12 || std::memcmp(file, "RIFF", 4) != 0 || std::memcmp(file + 8, "WAVE", 4) != 0)
        return false;
    // The walk ends where the RIFF length says: a chunk that starts before that end is read, even
    // when it runs past it. But no header or body is read beyond the bytes that are really there.
    const uint64_t end = 8ull + read32(file + 4);
    auto data_wanted = [&] { return (data && !*data) || (data_size && *data_size == 0); };
    for (uint64_t at = 12; at < end && at + 8 <= available;) {
        const uint8_t* id = file + at;
        uint32_t size = read32(file + at + 4);
        uint64_t body = at + 8;
        bool fits = size <= available - body;
        if (std::memcmp(id, "fmt ", 4) == 0 && format && !*format) {
            if (size < 14 || !fits) return false;
            *format = file + body;
            if (!data_wanted()) return true;
        } else if (std::memcmp(id, "data", 4) == 0 && data_wanted()) {
            if (!fits) return false;  // samples cut off or a lying length: not played
            if (data) *data = file + body;
            if (data_size) *data_size = size;
            if (!format || *format) return true;
        }
        at = body + uint64_t(size) + (size & 1);
    }
    return false;
}

bool find_wave_resource(void* module, int32_t number, const void** format, const uint8_t** data,
                        uint32_t* data_size) {
    PLATFORM_RESOURCE found = platform_find_resource(module, uint32_t(number), PLATFORM_RT_WAVE);
    if (!found) return false;
    PLATFORM_RESOURCE loaded = platform_load_resource(module, found);
    if (!loaded) return false;
    const void* bytes = platform_lock_resource(loaded);
    if (!bytes) return false;
    return parse_wave(bytes, platform_sizeof_resource(module, found), format, data, data_size);
}

bool fill_sound_buffer(PLATFORM_SOUND_BUFFER buffer, const uint8_t* data, uint32_t size) {
    if (!buffer || !data || size == 0) return false;
    void *part1, *part2;
    uint32_t part1_bytes, part2_bytes;
    if (platform_sound_lock(buffer, 0, size, &part1, &part1_bytes, &part2, &part2_bytes, 0) < 0) return false;
    std::memcpy(part1, data, part1_bytes);
    if (part2_bytes != 0) std::memcpy(part2, data + part1_bytes, part2_bytes);
    platform_sound_unlock(buffer, part1, part1_bytes, part2, part2_bytes);
    return true;
}

PLATFORM_SOUND_BUFFER create_sound_buffer(PLATFORM_SOUND_DEVICE device, int32_t number) {
    const void* format;
    const uint8_t* data;
    uint32_t size;
    if (!find_wave_resource(module_instance, number, &format, &data, &size)) return nullptr;
    platform_sound_buffer_desc desc{};
    desc.size = sizeof desc;
    desc.flags = SOUND_BUFFER_STATIC | SOUND_BUFFER_CTRL_FREQUENCY | SOUND_BUFFER_CTRL_PAN |
                 SOUND_BUFFER_CTRL_VOLUME | SOUND_BUFFER_EXACT_POSITION;
    desc.buffer_bytes = size;
    desc.reserved = 0;
    desc.format = format;  // used in place: the resource stays put while the module is loaded
    PLATFORM_SOUND_BUFFER buffer = nullptr;
    if (platform_sound_create_buffer(device, &desc, &buffer) < 0 || !buffer) return nullptr;
    if (!fill_sound_buffer(buffer, data, size)) {
        platform_sound_release(buffer);
        return nullptr;
    }
    return buffer;
}

bool refill_sound_buffer(PLATFORM_SOUND_BUFFER buffer, int32_t number) {
    const uint8_t* data;
    uint32_t size;
    if (!find_wave_resource(module_instance, number, nullptr, &data, &size)) return false;
    if (platform_sound_restore(buffer) < 0) return false;
    return fill_sound_buffer(buffer, data, size);
}

static PLATFORM_SOUND_BUFFER cached_buffer(int32_t number) {
    for (int32_t i = 0; i < sound_cache_count; ++i) {
        if (i < sound_cache_capacity) {
            if (sound_cache_numbers[i] == number) return sound_cache_buffers[i];
        } else if (sound_cache_overflow[size_t(i - sound_cache_capacity)].first == number) {
            return sound_cache_overflow[size_t(i - sound_cache_capacity)].second;
        }
    }
    return nullptr;
}

static void cache_buffer(int32_t number, PLATFORM_SOUND_BUFFER buffer) {
    if (sound_cache_count < sound_cache_capacity) {
        sound_cache_numbers[sound_cache_count] = number;
        sound_cache_buffers[sound_cache_count] = buffer;
    } else {
        sound_cache_overflow.emplace_back(number, buffer);
    }
    ++sound_cache_count;
}

int32_t play_sound(int32_t number) {
    if (sound_device_pending) {
        // One attempt per module load, whatever its outcome.
        sound_device_pending = false;
        int32_t r = platform_sound_create(module_instance, &sound_device);
        if (r != SOUND_OK) {
            sound_device = nullptr;
            sound_status = r;
            return r;
        }
        r = platform_sound_set_cooperative_level(sound_device, platform_foreground_window(), SOUND_COOPERATIVE_NORMAL);
        if (r != SOUND_OK) {
            sound_status = SOUND_STATUS_COOPERATIVE_LEVEL_FAILED;
            return r;
        }
    } else if (!sound_device) {
        sound_status = SOUND_STATUS_NO_DEVICE;
        return SOUND_STATUS_NO_DEVICE;
    }

    PLATFORM_SOUND_BUFFER buffer = cached_buffer(number);
    if (!buffer) {
        buffer = create_sound_buffer(sound_device, number);
        if (!buffer) {
            sound_status = SOUND_STATUS_NO_BUFFER;  // the next request tries again
            return SOUND_STATUS_NO_BUFFER;
        }
        cache_buffer(number, buffer);
    } else if (is_unfilled(buffer)) {
        if (!refill_sound_buffer(buffer, number)) {
            sound_status = SOUND_STATUS_NOT_REFILLED;
            return SOUND_STATUS_NOT_REFILLED;
        }
        std::erase(sound_unfilled_buffers, buffer);
    }

    // Rewinding first makes a request for a sound still playing start it again.
    platform_sound_set_position(buffer, 0);
    int32_t r = platform_sound_play(buffer, 0, 0, 0);
    sound_status = r;
    if (r == SOUND_ERR_BUFFER_LOST) {
        r = platform_sound_restore(buffer);
        if (r == SOUND_OK) {
            if (refill_sound_buffer(buffer, number)) {
                platform_sound_set_position(buffer, 0);
                r = platform_sound_play(buffer, 0, 0, 0);
            } else {
                // The memory is back but holds no samples: a failure, and the next request refills.
                sound_unfilled_buffers.push_back(buffer);
                r = SOUND_STATUS_NOT_REFILLED;
            }
        }
        sound_status = r;
        return r;
    }
    if (r != SOUND_OK) {
        sound_status = SOUND_STATUS_PLAY_FAILED;
        return r;
    }
    return SOUND_OK;
}
