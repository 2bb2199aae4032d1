// parse_wave on its own: cut files, lying lengths, and files written by a real tool.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/tests/command_output.h"
#include "sound/sound_player.h"
#include "sound_support.h"
#include "soundtest_sounds.h"

using namespace soundtest;

namespace {

// The pointers lead into the vector given to parse, not into its temporary copy, so results of
// different cuts can be compared directly, but only while that vector lives.
struct Found {
    bool ok;
    const uint8_t* format;
    const uint8_t* data;
    uint32_t size;
};

// Parses from an allocation of exactly `length` bytes, so that any read beyond it is caught.
Found parse(const std::vector<uint8_t>& file, size_t length) {
    // A length of zero still allocates one byte, so there is a real pointer to hand over.
    // parse_wave is told the true length and must refuse the file before it reads anything.
    std::unique_ptr<uint8_t[]> copy(new uint8_t[std::max<size_t>(length, 1)]);
    std::memcpy(copy.get(), file.data(), length);
    const void* format;
    const uint8_t* data;
    uint32_t size;
    bool ok = parse_wave(copy.get(), uint32_t(length), &format, &data, &size);
    // Offsets into the file, so that results outlive the copy.
    auto offset = [&](const void* p) { return p ? file.data() + (static_cast<const uint8_t*>(p) - copy.get()) : nullptr; };
    return {ok, offset(format), offset(data), size};
}

// The parameter is the number of a generated wave. Each is tried with all its possible lengths.
class CutFiles : public ::testing::TestWithParam<int> {};

// Every cut that keeps "fmt " and "data" whole parses as the whole file does; every other does not.
TEST_P(CutFiles, ParseOnlyWhileBothChunksAreWhole) {
    std::vector<uint8_t> file = soundtest_wave(GetParam());
    Found whole = parse(file, file.size());
    ASSERT_TRUE(whole.ok);
    // The parse needs the end of whichever chunk lies later, which is why both ends are compared.
    // The 16 is the size of the \"fmt \" body in these waves: in CLICK it runs from 20 to 36,
    // where \"fact\" begins.
    size_t needed = std::max<size_t>(whole.data - file.data() + whole.size, whole.format - file.data() + 16);
    // Starts at zero to include cuts inside the 12-byte RIFF header and inside chunk headers, and
    // goes up to the uncut file.
    for (size_t length = 0; length <= file.size(); ++length) {
        Found cut = parse(file, length);
        ASSERT_EQ(cut.ok, length >= needed) << "cut at " << length;
        if (cut.ok) {
            EXPECT_EQ(cut.format, whole.format);
            EXPECT_EQ(cut.data, whole.data);
            EXPECT_EQ(cut.size, whole.size);
        }
    }
}

// With DATA_FIRST the \"fmt \" chunk comes after the samples, so there the format decides the
// shortest length that parses.
INSTANTIATE_TEST_SUITE_P(Layouts, CutFiles, ::testing::Values(int(CLICK), int(TICK), int(DATA_FIRST)));

// Sets the 32-bit length that follows the first occurrence of `id`.
std::vector<uint8_t> with_length(std::vector<uint8_t> file, const char* id, int64_t change, bool relative) {
    // The bound leaves room for the four id bytes and the four length bytes. The search goes byte
    // by byte, not chunk by chunk, so the id must not occur earlier by chance.
    for (size_t at = 0; at + 8 <= file.size(); ++at)
        if (std::memcmp(file.data() + at, id, 4) == 0) {
            uint32_t length;
            std::memcpy(&length, file.data() + at + 4, 4);
            // The sum is made in 64 bits and then cut to 32, so a change of -1 shortens the length
            // by one, while an absolute 0xFFFFFFFF is stored as it is.
            length = uint32_t(relative ? length + change : change);
            std::memcpy(file.data() + at + 4, &length, 4);
            return file;
        }
    ADD_FAILURE() << "no " << id;
    return file;
}

// One false length: `change` is added to the true length when `relative` is set and replaces it
// otherwise. `parses` is the verdict expected of parse_wave.
struct Lie {
    const char* name;
    const char* id;
    int64_t change;
    bool relative;
    bool parses;
};

class LyingLengths : public ::testing::TestWithParam<Lie> {};

TEST_P(LyingLengths, NeverReadPastTheFile) {
    const Lie& lie = GetParam();
    std::vector<uint8_t> file = with_length(soundtest_wave(CLICK), lie.id, lie.change, lie.relative);
    EXPECT_EQ(parse(file, file.size()).ok, lie.parses);
}

// The walk ends at 8 plus the RIFF length. A length of 40 gives 48, so the \"data\" header at 48
// is not reached; 44 gives 52, so that chunk starts in time and is taken whole. In \"fact_wraps\"
// the next position is 44 + 0xFFFFFFFF + 1, which 32-bit arithmetic would bring back to 44 for an
// endless loop; in 64 bits it lies past the end. A \"fmt \" of 13 bytes is below the 14 that
// parse_wave demands.
INSTANTIATE_TEST_SUITE_P(
    Table, LyingLengths,
    ::testing::Values(Lie{"riff_past_the_end", "RIFF", 0xFFFFFFFF, false, true},  // the file's size rules
                      Lie{"riff_ends_in_fmt", "RIFF", 20, false, false},
                      // CLICK: "fmt " at 12, "fact" at 36, "data" header at 48, its body from 56.
                      Lie{"riff_ends_before_data", "RIFF", 40, false, false},
                      Lie{"riff_ends_in_data_header", "RIFF", 44, false, true},
                      Lie{"riff_ends_in_data", "RIFF", 100, false, true},
                      Lie{"fact_wraps", "fact", 0xFFFFFFFF, false, false},
                      Lie{"fact_past_the_end", "fact", 0x7FFFFFFF, false, false},
                      Lie{"fmt_13", "fmt ", 13, false, false},
                      Lie{"fmt_past_the_end", "fmt ", 0xFFFFFFFF, false, false},
                      Lie{"data_one_byte_more", "data", 1, true, false},
                      Lie{"data_one_byte_less", "data", -1, true, true},
                      Lie{"data_wraps", "data", 0xFFFFFFFE, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The first wanted chunk of each kind counts, and only the places asked for are looked for.
TEST(ParseWave, FillsOnlyThePlacesAskedFor) {
    std::vector<uint8_t> file = soundtest_wave(DATA_FIRST);
    const void* format = nullptr;
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    ASSERT_TRUE(parse_wave(file.data(), uint32_t(file.size()), nullptr, &data, nullptr));
    // The offset is the 12-byte RIFF header plus the 8-byte chunk header.
    EXPECT_EQ(data, file.data() + 20);  // "data" is the first chunk
    // With no place for the samples, the leading \"data\" chunk is stepped over and the walk goes
    // on to \"fmt \".
    ASSERT_TRUE(parse_wave(file.data(), uint32_t(file.size()), &format, nullptr, nullptr));
    EXPECT_EQ(std::memcmp(static_cast<const uint8_t*>(format) - 8, "fmt ", 4), 0);
    ASSERT_TRUE(parse_wave(file.data(), uint32_t(file.size()), nullptr, nullptr, &size));
    EXPECT_EQ(size, 500u);
    // Twelve bytes pass the RIFF check but hold no chunk. The three places still carry results
    // from the calls above, so the checks below show that a failed parse clears them.
    EXPECT_FALSE(parse_wave(file.data(), 12, &format, &data, &size));
    EXPECT_EQ(format, nullptr);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0u);
}

struct SoxFile {
    int rate, channels, bits;
};

class SoxWritten : public ::testing::TestWithParam<SoxFile> {};

// Checks the parser against a file and figures from an independent tool, so an error shared by the
// parser and the generated waves would show.
TEST_P(SoxWritten, ParsesToTheFormatAndSizeSoxReports) {
    if (command_output("command -v sox soxi").empty()) GTEST_SKIP() << "sox is not installed";
    const SoxFile& f = GetParam();
    std::string path = testing::TempDir() + "sox_" + std::to_string(getpid()) + ".wav";
    std::string write = "sox -n -r " + std::to_string(f.rate) + " -c " + std::to_string(f.channels) + " -b " +
                        std::to_string(f.bits) + " '" + path + "' synth 0.137 sine 440 2>&1";
    // Error output is joined to the normal output, so a warning from sox also stops the test here.
    ASSERT_EQ(command_output(write), "") << write;
    auto soxi = [&](const char* what) { return std::stol(command_output(std::string("soxi ") + what + " '" + path + "'")); };
    std::vector<uint8_t> file = read_file(path);
    Found found = parse(file, file.size());
    ASSERT_TRUE(found.ok);
    uint16_t channels, align, bits;
    uint32_t rate;
    // The fields are copied from their fixed places in the \"fmt \" body: channels at 2, rate at
    // 4, frame size at 12, bits at 14. Copying avoids reading through a pointer that may not be
    // aligned.
    std::memcpy(&channels, found.format + 2, 2);
    std::memcpy(&rate, found.format + 4, 4);
    std::memcpy(&align, found.format + 12, 2);
    std::memcpy(&bits, found.format + 14, 2);
    EXPECT_EQ(rate, uint32_t(soxi("-r")));
    EXPECT_EQ(channels, uint16_t(soxi("-c")));
    EXPECT_EQ(bits, uint16_t(soxi("-b")));
    EXPECT_EQ(align, channels * bits / 8);
    // soxi -s counts samples per channel, so channels and bytes are multiplied in. At 8000 Hz,
    // mono, 16 bits, 0.137 s is 1096 samples and 2192 bytes.
    EXPECT_EQ(found.size, uint32_t(soxi("-s") * channels * bits / 8));
    std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(Formats, SoxWritten,
                         ::testing::Values(SoxFile{11025, 1, 8}, SoxFile{22050, 2, 16}, SoxFile{8000, 1, 16},
                                           SoxFile{22050, 2, 8}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, which
                             // gives names such as 22050Hz_2ch_16bit.
                             const SoxFile& f = info.param;
                             return std::to_string(f.rate) + "Hz_" + std::to_string(f.channels) + "ch_" +
                                    std::to_string(f.bits) + "bit";
                         });

}  // namespace
