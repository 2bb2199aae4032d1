// What a module supplies to the player, for running the player outside a module.
#include "gauge.h"
#include "sound/sound_player.h"

HINSTANCE_ module_instance = nullptr;
SOUND_CACHE_CAPACITY(1);
