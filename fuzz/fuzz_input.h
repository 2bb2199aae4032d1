// Reading a fuzzer's bytes as a stream of small values: past the end every value reads 0, so a
// short input is a valid one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fuzz {

class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }

    template <class T>
    T take() {
        T value{};
        size_t n = at_ < size_ ? (size_ - at_ < sizeof value ? size_ - at_ : sizeof value) : 0;
        if (n) std::memcpy(&value, data_ + at_, n);
        at_ += sizeof value;
        return value;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

}  // namespace fuzz
