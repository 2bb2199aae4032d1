// Every module's sounds: the formats and chunk layouts of the panel's sound table, checked by a
// chunk walk like the sound player's and by sox.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "decoded.h"
#include "sound/sounds.h"

namespace {

// What a file's structure must look like, apart from its sound format.
struct Layout {
    std::vector<std::string> chunks;  // ids in file order
    uint32_t fmt_size;
    bool trailing_bytes;  // bytes after the last chunk, too few to form one
};
// The layouts differ in chunk order, in the size of the format chunk and in leftover bytes. An
// 18-byte format chunk is the 16-byte one followed by a two-byte extension size.
const Layout FACT{{"fmt ", "fact", "data"}, 16, false}, LIST{{"fmt ", "data", "LIST"}, 16, false},
    PLAIN{{"fmt ", "data"}, 16, false}, FMT18{{"fmt ", "fact", "data"}, 18, false},
    TRAILING{{"fmt ", "data"}, 16, true};

struct Expected {
    const char* gauge;
    uint32_t number;
    int channels, rate, bits;
    uint32_t data_bytes;
    Layout layout;
};

// A row is identified by gauge and number together. Number 9201 occurs under two gauges, at 11025
// Hz in one and 22050 Hz in the other, so a lookup by number alone would pick the wrong sound.
const Expected TABLE[] = {
    {"Korvan-Tessal-Captains-Overhead-2k-v1s", 9001, 1, 11025, 16, 1534, FACT},
    {"Korvan-Tessal-Captains-Overhead-2k-v1s", 9201, 1, 11025, 16, 1534, FACT},
    {"Korvan-Tessal-Captains-Overhead-2k-v1s", 9401, 1, 22050, 16, 1712, LIST},
    {"Korvan-Tessal-Captains-Overhead-2k-v1s", 9601, 1, 11025, 8, 60310, PLAIN},
    {"Korvan-Tessal-Captains-Overhead-2k-v1s", 9801, 1, 11025, 8, 121885, TRAILING},
    {"Korvan-Tessal-Captains-Overhead-2k-v1s", 9901, 1, 11025, 16, 181998, PLAIN},
    {"Korvan-Tessal-FO-Overhead-2k-v1s", 9001, 1, 11025, 16, 1534, FACT},
    {"Korvan-Tessal-FO-Overhead-2k-v1s", 9101, 1, 11025, 16, 1534, FACT},
    {"Korvan-Tessal-FO-Overhead-2k-v1s", 9201, 1, 22050, 16, 1712, LIST},
    {"Korvan-Tessal-FO-Overhead-2k-v1s", 9301, 1, 11025, 8, 60310, PLAIN},
    {"Korvan-Tessal-FO-Overhead-2k-v1s", 9401, 1, 11025, 8, 121885, TRAILING},
    {"Korvan-Tessal-FO-Overhead-2k-v1s", 9501, 1, 11025, 16, 181998, PLAIN},
    {"Korvan-Tessal-FO-Overhead-2k-v1s", 9601, 1, 8000, 8, 17579, PLAIN},
    {"Korvan-Tessal-FO-Overhead-2k-v1s", 9701, 1, 8000, 8, 17579, PLAIN},
    {"Korvan-Tessal-Fuel-Quantity-2k-v1s", 6001, 1, 22050, 16, 7008, LIST},
    {"Korvan-Tessal-DME-2k-v1s-BETA4", 7001, 1, 11025, 16, 1534, FACT},
    {"Korvan-Tessal-Combo-Switch-Intro-2k-v1s", 3001, 1, 11025, 16, 92870, PLAIN},
    {"Korvan-Tessal-VOR2-2k-v1s", 7001, 2, 22050, 8, 628, FMT18},
    {"Korvan-Tessal-Fuel-Tank-Selector-2k-v1s", 3001, 1, 11025, 16, 1534, FACT},
    {"Korvan-Tessal-Combo-Switch-2k-v1sfo", 3001, 2, 22050, 8, 628, FMT18},
    {"Korvan-Tessal-Combo-Switch-2k-v1s", 3001, 2, 22050, 8, 628, FMT18},
};

// RIFF numbers are little-endian. The top byte is made unsigned before its shift, because as a
// promoted int a value of 128 or more would reach the sign bit.
uint32_t u32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t u16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

// What one pass over a file's chunks finds. fmt_at is the offset of the format chunk's body, not
// of its header, and stays 0 if there is no such chunk.
struct Walk {
    std::vector<std::string> ids;
    size_t fmt_at = 0, fmt_size = 0, data_size = 0;
    size_t left_over = 0;  // bytes before the RIFF end too few to hold a chunk header
};

// The chunk walk of the sound player: from offset 12 to 8 + RIFF length, a pad byte after odd bodies.
Walk walk(const std::vector<uint8_t>& b) {
    Walk w;
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 12), "WAVE");
    // The RIFF length leaves out the 8 bytes of the id and of the length itself.
    size_t end = 8 + size_t(u32(b, 4));
    EXPECT_EQ(end, b.size()) << "RIFF length";
    size_t at = 12;
    while (at + 8 <= end) {
        std::string id(b.begin() + at, b.begin() + at + 4);
        size_t size = u32(b, at + 4);
        EXPECT_LE(at + 8 + size, end) << id << " runs past the RIFF end";
        w.ids.push_back(id);
        if (id == "fmt ") w.fmt_at = at + 8, w.fmt_size = size;
        if (id == "data") w.data_size = size;
        // Bodies are padded to an even size but the size field does not count the pad: a body of
        // 17579 bytes advances the walk by 8 + 17579 + 1 = 17588.
        at += 8 + size + size % 2;
    }
    // An odd last body whose pad byte is not counted in the RIFF length puts the position one past
    // the end. The comparison keeps the unsigned subtraction from wrapping to a huge number.
    w.left_over = end > at ? end - at : 0;
    return w;
}

// Has sox read one property from the file's header. Empty output becomes 0, so that a failed
// command shows up as a mismatch instead of an exception from stoul.
uint32_t sox_value(const std::string& option, const std::string& file) {
    int status;
    std::string out = arttest::run("sox --i " + option + " " + file + " 2>/dev/null", status);
    EXPECT_EQ(status, 0) << "sox --i " << option << " " << file;
    return uint32_t(std::stoul(out.empty() ? "0" : out));
}

// Compared as sets of (gauge, number), so a sound missing on either side fails while the order of
// rows plays no part.
TEST(Sounds, TableMatchesTheModulesSoundList) {
    std::set<std::pair<std::string, uint32_t>> expected, made;
    for (const auto& e : TABLE) expected.insert({e.gauge, e.number});
    for (const auto& row : art::sound::module_sounds()) made.insert({std::string(row.gauge), row.number});
    EXPECT_EQ(made, expected);
}

TEST(Sounds, EveryFileHasItsFormatAndLayout) {
    arttest::ScratchDir dir("sounds");
    for (const auto& e : TABLE) {
        SCOPED_TRACE(std::string(e.gauge) + " " + std::to_string(e.number));
        // The pointer is used after the search loop, so the list behind module_sounds() has to
        // outlive the call that returned it.
        const art::sound::ModuleSound* row = nullptr;
        for (const auto& r : art::sound::module_sounds())
            if (r.gauge == e.gauge && r.number == e.number) row = &r;
        ASSERT_NE(row, nullptr);
        std::vector<uint8_t> bytes = row->make();

        Walk w = walk(bytes);
        EXPECT_EQ(w.ids, e.layout.chunks);
        EXPECT_EQ(w.fmt_size, e.layout.fmt_size);
        EXPECT_EQ(w.data_size, e.data_bytes);
        EXPECT_EQ(w.left_over > 0, e.layout.trailing_bytes);
        // The earliest body starts after the 12-byte RIFF header and an 8-byte chunk header.
        // Stopping here keeps the reads below from taking the file's first bytes for a format.
        ASSERT_GE(w.fmt_at, 20u);
        EXPECT_EQ(u16(bytes, w.fmt_at), 1);  // PCM
        EXPECT_EQ(u16(bytes, w.fmt_at + 2), e.channels);
        EXPECT_EQ(u32(bytes, w.fmt_at + 4), uint32_t(e.rate));
        // Bytes per second, then bytes per frame: two channels of 8 bits at 22050 Hz give 44100
        // and 2.
        EXPECT_EQ(u32(bytes, w.fmt_at + 8), uint32_t(e.rate * e.channels * e.bits / 8));
        EXPECT_EQ(u16(bytes, w.fmt_at + 12), e.channels * e.bits / 8);
        EXPECT_EQ(u16(bytes, w.fmt_at + 14), e.bits);

        auto file = dir.path() / ("wave_" + std::to_string(e.number) + ".wav");
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // on disk before sox opens it.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        EXPECT_EQ(sox_value("-r", file), uint32_t(e.rate));
        EXPECT_EQ(sox_value("-c", file), uint32_t(e.channels));
        EXPECT_EQ(sox_value("-b", file), uint32_t(e.bits));
        // sox counts samples per channel: 628 bytes of 8-bit stereo are 314, and 1534 bytes of
        // 16-bit mono are 767.
        EXPECT_EQ(sox_value("-s", file), e.data_bytes / (e.channels * e.bits / 8));
    }
}

TEST(Sounds, SoundsAreNotSilentAndStayInRange) {
    for (const auto& row : art::sound::module_sounds()) {
        SCOPED_TRACE(row.number);
        std::vector<uint8_t> bytes = row.make();
        Walk w = walk(bytes);
        // The walk records the size of the data chunk but not its place, so the chunks are stepped
        // through again by the same padding rule.
        size_t data_at = 0;
        for (size_t at = 12; at + 8 <= bytes.size();) {
            size_t size = u32(bytes, at + 4);
            if (std::memcmp(&bytes[at], "data", 4) == 0) {
                data_at = at + 8;
                break;
            }
            at += 8 + size + size % 2;
        }
        ASSERT_GT(data_at, 0u);
        int bits = u16(bytes, w.fmt_at + 14);
        double peak = 0;
        for (size_t i = 0; i + bits / 8 <= w.data_size; i += bits / 8) {
            // 8-bit samples are unsigned around 128 and 16-bit ones are signed, so 192 and 0x4000
            // both become 0.5. Channels are not told apart, as only the largest peak matters.
            double v = bits == 8 ? (bytes[data_at + i] - 128) / 128.0
                                 : int16_t(u16(bytes, data_at + i)) / 32768.0;
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_GT(peak, 0.3) << "too quiet";
        // The largest 8-bit sample, 255, gives 0.992, so a sample at full scale fails at either
        // depth.
        EXPECT_LT(peak, 0.99) << "clipped";
    }
}

// A gauge with no sounds in the table must raise an error rather than quietly write nothing.
TEST(Sounds, WritingAModuleRejectsAnUnknownGauge) {
    arttest::ScratchDir dir("no-sounds");
    art::Output out(dir.path());
    EXPECT_THROW(art::sound::write_module_sounds(out, "Korvan-Tessal-Gyro-2k-v1s"), std::runtime_error);
}

}  // namespace
