// Sound numbers of the sound test gauge, shared by the gauge, its art set and the tests. Each
// sound is a small wave file laid out to try one thing the player must get right.
#pragma once

namespace soundtest {

enum : int {
    CLICK = 1,            // 22050 Hz 16-bit mono; a "fact" chunk between "fmt " and "data"
    TICK = 2,             // 22050 Hz 8-bit stereo; 18-byte "fmt ", a "LIST" chunk after "data"
    SHORT_FORMAT = 3,     // 11025 Hz 8-bit mono; "fmt " of 14 bytes (no bits field)
    CUT_FORMAT = 4,       // "fmt " of 13 bytes: not played
    DATA_FIRST = 5,       // 22050 Hz 16-bit mono; "data" before "fmt "
    RIFF_ENDS_EARLY = 6,  // the RIFF length ends the file before "data": not played
    ODD_CHUNKS = 7,       // odd-sized chunk before "data", odd "data", then bytes that are no chunk
    TRUNCATED = 8,        // "data" claims more bytes than the file holds: not played
    EMPTY_DATA = 9,       // "data" of 0 bytes: not played
    MISSING = 99,         // no such resource
};

constexpr int FACE = 0x100;         // the gauge's one picture, 40 x 20
constexpr unsigned NUMBER_TOKEN = 0x7200;  // integer token: the number the play area plays
constexpr unsigned RESULT_EVENT = 0x7201;  // value: what play_sound returned
constexpr unsigned STATUS_EVENT = 0x7202;  // value: sound_status after the request
constexpr unsigned CACHED_EVENT = 0x7203;  // value: sound_cache_count after the request
constexpr int CAPACITY = 3;         // fewer than the sounds it can play, so that the cache grows

}  // namespace soundtest
