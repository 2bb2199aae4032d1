// Reading a fuzzer's bytes as a stream of small values: past the end every value reads 0, so a
// short input is a valid one.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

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

// For readers that open a file by name: the bytes as the only content of an in-memory file,
// rewritten at each call; returns its name.
inline const std::string& as_file(const uint8_t* data, size_t size) {
    static int fd = memfd_create("fuzz-input", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    if (fd < 0 || ftruncate(fd, 0) != 0 || (size && pwrite(fd, data, size, 0) != ssize_t(size))) std::abort();
    return path;
}

}  // namespace fuzz
