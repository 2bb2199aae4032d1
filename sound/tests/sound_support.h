// Helpers shared by the sound player's tests.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::vector<uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The test gauge's wave file `number`, as its art set wrote it.
inline std::vector<uint8_t> soundtest_wave(int number) {
    return read_file(std::string(SOUND_TEST_ART) + "/wave_" + std::to_string(number) + ".wav");
}
