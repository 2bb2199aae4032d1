// The sound device on Windows: DirectSound, made by the library's first export (ordinal 1), with
// the foreground window for the cooperative level. Devices and buffers are DirectSound's own
// objects behind the platform layer's handle types, so every result code is the system's.
#define DIRECTSOUND_VERSION 0x0500
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>

#include "platform.h"

namespace {

IDirectSound* device_of(PLATFORM_SOUND_DEVICE device) { return reinterpret_cast<IDirectSound*>(device); }
IDirectSoundBuffer* buffer_of(PLATFORM_SOUND_BUFFER buffer) { return reinterpret_cast<IDirectSoundBuffer*>(buffer); }

}  // namespace

extern "C" {

int32_t platform_sound_create(void*, PLATFORM_SOUND_DEVICE* device) {
    IDirectSound* made = nullptr;
    HRESULT r = DirectSoundCreate(nullptr, &made, nullptr);
    *device = reinterpret_cast<PLATFORM_SOUND_DEVICE>(made);
    return r;
}

PLATFORM_WINDOW platform_foreground_window(void) { return GetForegroundWindow(); }

int32_t platform_sound_set_cooperative_level(PLATFORM_SOUND_DEVICE device, PLATFORM_WINDOW window, uint32_t level) {
    return device_of(device)->SetCooperativeLevel(static_cast<HWND>(window), level);
}

int32_t platform_sound_create_buffer(PLATFORM_SOUND_DEVICE device, const platform_sound_buffer_desc* desc,
                                     PLATFORM_SOUND_BUFFER* buffer) {
    // The five fields of the system's own description; the format is used where it lies.
    DSBUFFERDESC system_desc{};
    system_desc.dwSize = sizeof system_desc;
    system_desc.dwFlags = desc->flags;
    system_desc.dwBufferBytes = desc->buffer_bytes;
    system_desc.dwReserved = desc->reserved;
    system_desc.lpwfxFormat = static_cast<LPWAVEFORMATEX>(const_cast<void*>(desc->format));
    IDirectSoundBuffer* made = nullptr;
    HRESULT r = device_of(device)->CreateSoundBuffer(&system_desc, &made, nullptr);
    *buffer = reinterpret_cast<PLATFORM_SOUND_BUFFER>(made);
    return r;
}

int32_t platform_sound_lock(PLATFORM_SOUND_BUFFER buffer, uint32_t offset, uint32_t bytes, void** part1,
                            uint32_t* part1_bytes, void** part2, uint32_t* part2_bytes, uint32_t flags) {
    DWORD bytes1 = 0, bytes2 = 0;
    HRESULT r = buffer_of(buffer)->Lock(offset, bytes, part1, &bytes1, part2, &bytes2, flags);
    *part1_bytes = bytes1;
    if (part2_bytes) *part2_bytes = bytes2;
    return r;
}

int32_t platform_sound_unlock(PLATFORM_SOUND_BUFFER buffer, void* part1, uint32_t part1_bytes, void* part2,
                              uint32_t part2_bytes) {
    return buffer_of(buffer)->Unlock(part1, part1_bytes, part2, part2_bytes);
}

int32_t platform_sound_set_position(PLATFORM_SOUND_BUFFER buffer, uint32_t offset) {
    return buffer_of(buffer)->SetCurrentPosition(offset);
}

int32_t platform_sound_play(PLATFORM_SOUND_BUFFER buffer, uint32_t reserved, uint32_t priority, uint32_t flags) {
    return buffer_of(buffer)->Play(reserved, priority, flags);
}

int32_t platform_sound_restore(PLATFORM_SOUND_BUFFER buffer) { return buffer_of(buffer)->Restore(); }

uint32_t platform_sound_release(PLATFORM_SOUND_BUFFER buffer) { return buffer_of(buffer)->Release(); }

}  // extern "C"

// The description the modules' calls hand over is the five-field one of the classic interface.
static_assert(sizeof(void*) != 4 || sizeof(DSBUFFERDESC) == 20);
