// Appending little-endian fields to a file being built in memory: the picture and sound files the
// art generator writes are both little-endian, whatever the machine drawing them.
#pragma once

#include <cstdint>
#include <vector>

namespace art {

inline void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
inline void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

}  // namespace art
