// Every module sound as the sound player reads it: its parser finds the format and the samples.
#include <gtest/gtest.h>

#include <cstring>

#include "sound/sound_player.h"
#include "sound/sounds.h"

namespace {

TEST(SoundsThroughThePlayer, ParserFindsFormatAndData) {
    for (const auto& row : art::sound::module_sounds()) {
        SCOPED_TRACE(std::string(row.gauge) + " " + std::to_string(row.number));
        std::vector<uint8_t> file = row.make();
        const void* format = nullptr;
        const uint8_t* data = nullptr;
        uint32_t size = 0;
        ASSERT_TRUE(parse_wave(file.data(), uint32_t(file.size()), &format, &data, &size));
        EXPECT_EQ(size, row.format.data_bytes);
        uint16_t channels;
        uint32_t rate;
        std::memcpy(&channels, static_cast<const uint8_t*>(format) + 2, 2);
        std::memcpy(&rate, static_cast<const uint8_t*>(format) + 4, 4);
        EXPECT_EQ(channels, row.format.channels);
        EXPECT_EQ(rate, row.format.rate);
        // The samples are the ones written: the data chunk's body, not a copy elsewhere.
        EXPECT_GT(data, file.data());
        EXPECT_LE(data + size, file.data() + file.size());
    }
}

}  // namespace
