// The sound player as modules carry it: the "Sound-Test" module, loaded and clicked as the host
// does, playing its wave resources through the platform's sound device.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "module_driver.h"
#include "platform/platform.h"
#include "sound/sound_player.h"
#include "sound_support.h"
#include "soundtest_sounds.h"

using namespace soundtest;

namespace {

// One sound start as the observer reported it. The samples are a copy, so they can be compared
// after the call has returned.
struct Played {
    void* module;
    bool has_number;
    uint32_t number;
    std::vector<uint8_t> data;
    uint32_t rate, channels, bits;
};

// Each test gets its own load of the module and a log of the sounds that started. The player
// inside is driven only by clicks and seen through the events it sends; the platform's observer
// and counts show the other side.
class SoundModule : public ::testing::Test {
protected:
    void SetUp() override {
        // Failures are armed in the platform, outside the fixture, so they are cleared both here
        // and in TearDown to keep one test's leftovers from another.
        platform_clear_failures();
        ASSERT_EQ(platform_set_audio_backend(PLATFORM_AUDIO_RECORD, nullptr), 0);
        // The lambda captures nothing, so it can serve as a plain function pointer; the fixture
        // travels in the context argument instead.
        platform_set_sound_observer(
            [](void* self, const platform_sound_started* s) {
                auto data = static_cast<const uint8_t*>(s->data);
                static_cast<SoundModule*>(self)->played.push_back(
                    {s->module, s->has_number != 0, s->number, {data, data + s->bytes}, s->rate, s->channels, s->bits});
            },
            this);
        module = std::make_unique<ModuleDriver>(SOUND_TEST_MODULE);
    }
    // The order matters. The observer goes first so that nothing calls into a dying fixture. The
    // module's sounds are forgotten while instance() can still be asked and its memory is still
    // mapped, since the buffers were described with a format inside the module's resources. Only
    // then is the module unloaded.
    void TearDown() override {
        platform_clear_failures();
        platform_set_sound_observer(nullptr, nullptr);
        platform_sound_forget_module(module->instance());
        module.reset();
        platform_audio_close();
    }

    // Clicks the play area with `number` in the token; what play_sound returned.
    int32_t play(int32_t number) {
        module->set_integer(NUMBER_TOKEN, number);
        // The click makes the module play and send its events, so the three event readers here
        // describe the latest click and throw before the first one.
        module->click();
        return module->last(RESULT_EVENT);
    }
    int32_t status() const { return module->last(STATUS_EVENT); }
    int32_t cached() const { return module->last(CACHED_EVENT); }
    static uint32_t buffers() {
        uint32_t n;
        platform_sound_counts(nullptr, &n);
        return n;
    }
    // The samples of wave `number` as its file holds them.
    static std::vector<uint8_t> samples_of(int number) {
        std::vector<uint8_t> file = soundtest_wave(number);
        const uint8_t* data;
        uint32_t size;
        // EXPECT is used because ASSERT cannot leave a function that returns a value. A failed
        // parse leaves a null pointer and size zero, which give an empty vector.
        EXPECT_TRUE(parse_wave(file.data(), uint32_t(file.size()), nullptr, &data, &size)) << "wave " << number;
        return {data, data + size};
    }

    std::unique_ptr<ModuleDriver> module;
    std::vector<Played> played;
};

struct Layout {
    int number;
    uint32_t rate, channels, bits;
};

class SoundLayouts : public SoundModule, public ::testing::WithParamInterface<Layout> {};

// Compares the reported samples with a separate parse of the same wave, so padding or neighbouring
// chunks taken for samples would show.
TEST_P(SoundLayouts, PlaysTheWholeDataChunkInItsFormat) {
    const Layout& l = GetParam();
    EXPECT_EQ(play(l.number), 0);
    EXPECT_EQ(status(), 0);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].module, module->instance());
    EXPECT_TRUE(played[0].has_number);
    EXPECT_EQ(played[0].number, uint32_t(l.number));
    EXPECT_EQ(played[0].rate, l.rate);
    EXPECT_EQ(played[0].channels, l.channels);
    EXPECT_EQ(played[0].bits, l.bits);
    EXPECT_EQ(played[0].data, samples_of(l.number));
}

INSTANTIATE_TEST_SUITE_P(Chunks, SoundLayouts,
                         ::testing::Values(Layout{CLICK, 22050, 1, 16}, Layout{TICK, 22050, 2, 8},
                                           Layout{SHORT_FORMAT, 11025, 1, 8}, Layout{DATA_FIRST, 22050, 1, 16},
                                           Layout{ODD_CHUNKS, 11025, 1, 8}),
                         [](const auto& info) { return "sound_" + std::to_string(info.param.number); });

class UnplayableSounds : public SoundModule, public ::testing::WithParamInterface<int> {};

TEST_P(UnplayableSounds, GiveMinusFiveEveryTimeAndLeaveTheCacheAlone) {
    // A good sound comes first, so the device exists and both counts stand at one. A failed
    // request that left something behind would raise them.
    ASSERT_EQ(play(CLICK), 0);
    // The second attempt shows that a failure is not cached: the number is looked up afresh and
    // fails in the same way.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(play(GetParam()), SOUND_STATUS_NO_BUFFER);
        EXPECT_EQ(status(), SOUND_STATUS_NO_BUFFER);
        EXPECT_EQ(cached(), 1);
        EXPECT_EQ(buffers(), 1u);
    }
    EXPECT_EQ(played.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, UnplayableSounds,
                         ::testing::Values(int(CUT_FORMAT), int(RIFF_ENDS_EARLY), int(TRUNCATED), int(EMPTY_DATA),
                                           int(MISSING)));

TEST_F(SoundModule, CacheKeepsOneBufferPerNumberAndGrowsPastItsCapacity) {
    const int numbers[] = {CLICK, TICK, SHORT_FORMAT, DATA_FIRST, ODD_CHUNKS};
    // Without more sounds than the stated capacity, the overflow list would never be used and the
    // test would prove less than its name says.
    static_assert(std::size(numbers) > CAPACITY);
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < std::size(numbers); ++i) {
            EXPECT_EQ(play(numbers[i]), 0) << numbers[i];
            // In the first round each number adds an entry, so the count runs from 1 to 5. In the
            // second each is found, in the fixed arrays or in the overflow list, and it stays at
            // 5.
            EXPECT_EQ(cached(), round == 0 ? int32_t(i + 1) : int32_t(std::size(numbers)));
            EXPECT_EQ(played.back().number, uint32_t(numbers[i]));
        }
    EXPECT_EQ(buffers(), std::size(numbers));
    // A number above 16 bits finds its resource by the low bits but is cached under all 32.
    EXPECT_EQ(play(0x10000 | CLICK), 0);
    EXPECT_EQ(played.back().number, uint32_t(CLICK));
    EXPECT_EQ(cached(), int32_t(std::size(numbers)) + 1);
}

TEST_F(SoundModule, DeviceThatFailsOnceIsNeverTriedAgain) {
    // The arguments after the call are the code it gives, how many calls pass first, and how many
    // then fail. Here the very first attempt fails, once.
    platform_fail_call(PLATFORM_CALL_SOUND_CREATE, SOUND_ERR_NO_DRIVER, 0, 1);
    EXPECT_EQ(play(CLICK), SOUND_ERR_NO_DRIVER);
    EXPECT_EQ(status(), SOUND_ERR_NO_DRIVER);
    // The armed failure is used up, so a second attempt at the device would succeed. The player
    // has cleared its pending flag and holds no device, so it refuses every number without trying.
    for (int later : {CLICK, TICK}) {
        EXPECT_EQ(play(later), SOUND_STATUS_NO_DEVICE);
        EXPECT_EQ(status(), SOUND_STATUS_NO_DEVICE);
    }
    EXPECT_TRUE(played.empty());
}

TEST_F(SoundModule, CooperativeLevelFailureLosesOnlyThatRequest) {
    platform_fail_call(PLATFORM_CALL_SOUND_COOPERATIVE_LEVEL, SOUND_ERR_INVALID_PARAM, 0, 1);
    // The caller gets the device's own code while the status holds the player's. The device is
    // kept, so the next request skips the set-up and goes straight to the buffer.
    EXPECT_EQ(play(CLICK), SOUND_ERR_INVALID_PARAM);
    EXPECT_EQ(status(), SOUND_STATUS_COOPERATIVE_LEVEL_FAILED);
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(play(CLICK), 0);
    EXPECT_EQ(played.size(), 1u);
}

// A first request that cannot make its buffer: -5, nothing kept, and the next request succeeds.
TEST_F(SoundModule, BufferThatCannotBeMadeIsTriedAgain) {
    // These are the calls in the order create_sound_buffer reaches them, so each round fails one
    // step later than the last.
    const uint32_t calls[] = {PLATFORM_CALL_FIND_RESOURCE, PLATFORM_CALL_LOAD_RESOURCE, PLATFORM_CALL_LOCK_RESOURCE,
                              PLATFORM_CALL_SOUND_CREATE_BUFFER, PLATFORM_CALL_SOUND_LOCK};
    ASSERT_EQ(play(TICK), 0);  // the device is made; the failures below hit the buffer alone
    for (uint32_t call : calls) {
        platform_fail_call(call, SOUND_ERR_GENERIC, 0, 1);
        EXPECT_EQ(play(CLICK), SOUND_STATUS_NO_BUFFER) << "call " << call;
        EXPECT_EQ(status(), SOUND_STATUS_NO_BUFFER);
        // The one entry and the one buffer belong to TICK. In the last round a buffer for CLICK is
        // made before its lock fails, so the count stays at one only if that buffer is released.
        EXPECT_EQ(cached(), 1);
        EXPECT_EQ(buffers(), 1u) << "a buffer that could not be filled is released";
    }
    EXPECT_EQ(play(CLICK), 0);
    EXPECT_EQ(cached(), 2);
}

// One row arms a failure of the play call and, if wanted, one of a later call. `then_skip` is how
// many of those later calls succeed first. `result` is what play_sound returns and `status` what
// it leaves in sound_status; the two differ when a play fails for a reason other than a lost
// buffer.
struct PlayFailure {
    const char* name;
    int32_t play_code;
    uint32_t play_failures;  // 2: the play after the refill fails too
    uint32_t then_call;  // PLATFORM_CALL_COUNT: nothing else fails
    uint32_t then_skip;
    int32_t then_code;
    int32_t result, status;
    bool plays;
};

class PlayFailures : public SoundModule, public ::testing::WithParamInterface<PlayFailure> {};

TEST_P(PlayFailures, FollowTheFailureTable) {
    const PlayFailure& f = GetParam();
    // This play makes and caches the buffer before anything is armed, so the failures meet a
    // cached buffer and the skip counts start with the second request.
    ASSERT_EQ(play(CLICK), 0);
    played.clear();
    platform_fail_call(PLATFORM_CALL_SOUND_PLAY, f.play_code, 0, f.play_failures);
    if (f.then_call != PLATFORM_CALL_COUNT) platform_fail_call(f.then_call, f.then_code, f.then_skip, 1);
    EXPECT_EQ(play(CLICK), f.result);
    EXPECT_EQ(status(), f.status);
    ASSERT_EQ(played.size(), f.plays ? 1u : 0u);
    // A lost buffer plays only after it was filled again from the module's resource.
    if (f.plays) {
        EXPECT_EQ(played[0].data, samples_of(CLICK));
    }
    EXPECT_EQ(cached(), 1);
}

// Recovery restores twice, once in play_sound and once in refill_sound_buffer. A skip of 0
// therefore fails the first restore, whose own code is returned, and a skip of 1 fails the second,
// which counts as a failed refill. A play that loses the buffer again is not retried: its code
// becomes both result and status.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayFailures,
    ::testing::Values(
        PlayFailure{"other_code", SOUND_ERR_GENERIC, 1, PLATFORM_CALL_COUNT, 0, 0, SOUND_ERR_GENERIC,
                    SOUND_STATUS_PLAY_FAILED, false},
        PlayFailure{"lost_restored_refilled", SOUND_ERR_BUFFER_LOST, 1, PLATFORM_CALL_COUNT, 0, 0, 0, 0, true},
        PlayFailure{"lost_restore_fails", SOUND_ERR_BUFFER_LOST, 1, PLATFORM_CALL_SOUND_RESTORE, 0, SOUND_ERR_GENERIC,
                    SOUND_ERR_GENERIC, SOUND_ERR_GENERIC, false},
        PlayFailure{"lost_resource_gone", SOUND_ERR_BUFFER_LOST, 1, PLATFORM_CALL_FIND_RESOURCE, 0, 0,
                    SOUND_STATUS_NOT_REFILLED, SOUND_STATUS_NOT_REFILLED, false},
        PlayFailure{"lost_second_restore_fails", SOUND_ERR_BUFFER_LOST, 1, PLATFORM_CALL_SOUND_RESTORE, 1,
                    SOUND_ERR_GENERIC, SOUND_STATUS_NOT_REFILLED, SOUND_STATUS_NOT_REFILLED, false},
        PlayFailure{"lost_refill_lock_fails", SOUND_ERR_BUFFER_LOST, 1, PLATFORM_CALL_SOUND_LOCK, 0, SOUND_ERR_GENERIC,
                    SOUND_STATUS_NOT_REFILLED, SOUND_STATUS_NOT_REFILLED, false},
        PlayFailure{"lost_again_at_second_play", SOUND_ERR_BUFFER_LOST, 2, PLATFORM_CALL_COUNT, 0, 0,
                    SOUND_ERR_BUFFER_LOST, SOUND_ERR_BUFFER_LOST, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A lost buffer left empty is filled again by the next request for it, before it plays; while the
// refill keeps failing, every request says so.
TEST_F(SoundModule, LostBufferLeftEmptyIsRefilledByTheNextRequest) {
    ASSERT_EQ(play(CLICK), 0);
    platform_fail_call(PLATFORM_CALL_SOUND_PLAY, SOUND_ERR_BUFFER_LOST, 0, 1);
    // Two lock failures cover two requests: the first spoils the refill after the loss, the second
    // the refill that the next request makes before playing. The third request finds the lock
    // working.
    platform_fail_call(PLATFORM_CALL_SOUND_LOCK, SOUND_ERR_GENERIC, 0, 2);
    played.clear();
    EXPECT_EQ(play(CLICK), SOUND_STATUS_NOT_REFILLED);
    EXPECT_EQ(play(CLICK), SOUND_STATUS_NOT_REFILLED) << "the retried refill fails too";
    EXPECT_EQ(status(), SOUND_STATUS_NOT_REFILLED);
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(play(CLICK), 0);
    EXPECT_EQ(status(), 0);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].data, samples_of(CLICK));
    // This failure is armed to stay unused: if the buffer were still listed as unfilled, the
    // refill would lock it and the request would fail.
    platform_fail_call(PLATFORM_CALL_SOUND_LOCK, SOUND_ERR_GENERIC, 0, 1);
    EXPECT_EQ(play(CLICK), 0) << "filled once, it plays without another refill";
    EXPECT_EQ(cached(), 1);
    EXPECT_EQ(buffers(), 1u);
}

// 16-bit signed stereo frames of a WAV file the mixing backend wrote.
std::vector<int16_t> mixed_frames(const std::string& path) {
    std::vector<uint8_t> file = read_file(path);
    const void* format;
    const uint8_t* data;
    uint32_t size;
    EXPECT_TRUE(parse_wave(file.data(), uint32_t(file.size()), &format, &data, &size));
    // Left and right samples alternate, so frame i of channel c is at 2 * i + c.
    std::vector<int16_t> samples(size / 2);
    std::memcpy(samples.data(), data, samples.size() * 2);
    return samples;
}

// One channel of a played sound as 16-bit signed, one value a frame.
std::vector<int32_t> channel(const Played& p, uint32_t c) {
    std::vector<int32_t> out;
    uint32_t bytes = p.bits / 8, frame = bytes * p.channels;
    for (size_t at = 0; at + frame <= p.data.size(); at += frame) {
        // A channel the sound lacks is taken from its last one, so a mono sound is expected on
        // both sides.
        const uint8_t* s = p.data.data() + at + std::min(c, p.channels - 1) * bytes;
        int16_t v16 = 0;
        if (bytes == 2) std::memcpy(&v16, s, 2);
        // Eight-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        out.push_back(bytes == 1 ? (int32_t(s[0]) - 128) * 256 : v16);
    }
    return out;
}

TEST_F(SoundModule, WavFileHoldsTheMixOfARestartedAndAnOverlappingSound) {
    std::string path = testing::TempDir() + "sound_mix_" + std::to_string(getpid()) + ".wav";
    ASSERT_EQ(platform_set_audio_backend(PLATFORM_AUDIO_WAV_FILE, path.c_str()), 0) << platform_audio_error();
    const int head = 100, tail = 600;  // frames at the mixing rate
    ASSERT_EQ(play(CLICK), 0);
    // Mixing time moves only by these calls, so the restart falls exactly on frame 100.
    platform_audio_advance(double(head) / PLATFORM_AUDIO_MIX_RATE);
    ASSERT_EQ(play(CLICK), 0);  // starts again from its beginning
    ASSERT_EQ(play(TICK), 0);   // and plays alongside
    platform_audio_advance(double(tail) / PLATFORM_AUDIO_MIX_RATE);
    // The file is closed before it is read back, so that it is complete.
    platform_audio_close();

    ASSERT_EQ(played.size(), 3u);
    // Equal rates mean one sound frame for each mixed frame. Otherwise the comparison below would
    // have to resample.
    ASSERT_EQ(played[0].rate, PLATFORM_AUDIO_MIX_RATE);
    ASSERT_EQ(played[2].rate, PLATFORM_AUDIO_MIX_RATE);
    std::vector<int16_t> mix = mixed_frames(path);
    ASSERT_EQ(mix.size(), size_t(2 * (head + tail)));
    for (uint32_t c = 0; c < 2; ++c) {
        std::vector<int32_t> click = channel(played[0], c), tick = channel(played[2], c);
        auto at = [](const std::vector<int32_t>& v, int i) { return i < int(v.size()) ? v[size_t(i)] : 0; };
        for (int i = 0; i < head + tail; ++i) {
            // From frame 100 on, the first run of CLICK is gone and both sounds count from their
            // own start: frame 130 is click 30 plus tick 30. Past its end a sound adds zero.
            int32_t expected = i < head ? at(click, i) : at(click, i - head) + at(tick, i - head);
            // The sum is limited to 16 bits, not wrapped: 20000 + 20000 is expected as 32767.
            ASSERT_EQ(mix[size_t(2 * i + c)], std::clamp(expected, -32768, 32767)) << "frame " << i << " channel " << c;
        }
    }
    std::filesystem::remove(path);
}

TEST_F(SoundModule, DeviceBackendPlaysOrFallsBackToSilence) {
    for (const char* driver : {"dummy", "no-such-audio-driver"}) {
        // SDL reads the variable when its audio starts, so it is set before the backend is chosen.
        setenv("SDL_AUDIODRIVER", driver, 1);
        ASSERT_EQ(platform_set_audio_backend(PLATFORM_AUDIO_DEVICE, nullptr), 0) << driver;
        // Choosing the backend succeeds for both drivers; only the error text tells the silent
        // fallback from a working driver.
        EXPECT_EQ(std::string(platform_audio_error()).empty(), std::string(driver) == "dummy")
            << driver << ": " << platform_audio_error();
        EXPECT_EQ(play(CLICK), 0) << driver;
        EXPECT_EQ(play(TICK), 0) << driver;
        platform_audio_close();
    }
    unsetenv("SDL_AUDIODRIVER");
    // Two sounds for each of two drivers: they are reported as started even when nothing can be
    // heard.
    EXPECT_EQ(played.size(), 4u);
}

}  // namespace
