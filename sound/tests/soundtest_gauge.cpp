// "Sound-Test": a gauge built only for the sound player's tests. Its one mouse area plays the
// sound whose number the integer token NUMBER_TOKEN holds and reports the outcome as events, so
// that a test (or a scenario) sees what the player did.
#include "gauge.h"
#include "sound/sound_player.h"
#include "soundtest_sounds.h"

using namespace soundtest;

SOUND_CACHE_CAPACITY(CAPACITY);

static MODULE_VAR sound_number_var = var(NUMBER_TOKEN);

static BOOL32 play_click(PIXPOINT*, uint32_t) {
    lookup_var(&sound_number_var);
    int32_t result = play_sound(sound_number_var.var_value.i);
    trigger_key_event(RESULT_EVENT, uint32_t(result));
    trigger_key_event(STATUS_EVENT, uint32_t(sound_status));
    trigger_key_event(CACHED_EVENT, uint32_t(sound_cache_count));
    return result == 0;
}

static ELEMENT_STATIC_IMAGE face = {.header = element_header(ELEMENT_TYPE_STATIC_IMAGE, FACE, {0, 0}, 0)};

static MOUSERECT mouse_areas[] = {
    mouse_parent(0, 0, 0, 0),
    mouse_child(0, 0, 40, 20, CURSOR_HAND, MOUSE_LEFTSINGLE, play_click),
    mouse_end(),
};

static void soundtest_install(HINSTANCE_ instance) {
    initialize_var(&sound_number_var);
    standard_install(instance);
}

GAUGE_MODULE("Sound-Test", 10, face, mouse_areas, .install = soundtest_install);
