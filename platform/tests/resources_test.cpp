// Resources by number: what a module's handle finds is that module's own bytes.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform.h"
#include "resource_pack.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The directory entry of wave resource `number` in a module file.
respack::Entry* wave_entry(std::vector<uint8_t>& file, uint32_t number) {
    // The first occurrence of the magic counts as the start of the pack; the header is copied out
    // because that spot need not be aligned for it.
    auto at = std::search(file.begin(), file.end(), std::begin(respack::magic), std::end(respack::magic));
    if (at == file.end()) return nullptr;
    respack::Header header;
    std::memcpy(&header, &*at, sizeof header);
    // The entries follow the header directly. The pointer returned aims into the caller's vector,
    // so writing through it edits the file image, and it is good only until that vector
    // reallocates.
    auto* entries = reinterpret_cast<respack::Entry*>(&*at + sizeof header);
    for (uint32_t i = 0; i < header.count; ++i)
        if (entries[i].type == PLATFORM_RT_WAVE && entries[i].number == number) return &entries[i];
    return nullptr;
}

// `handle` serves dlclose, `instance` the resource calls; both are null when loading failed.
struct Loaded {
    void* handle;
    void* instance;
};

Loaded load(const fs::path& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return {nullptr, nullptr};
    link_map* map = nullptr;
    dlinfo(handle, RTLD_DI_LINKMAP, &map);
    // The loader's base address for the module, not the dlopen handle, stands for the module in
    // the resource calls.
    return {handle, reinterpret_cast<void*>(map->l_addr)};
}

// Copies the bytes out, so the result outlives the module's dlclose. Any step that finds nothing
// gives an empty vector.
std::vector<uint8_t> wave(void* instance, uint32_t number) {
    PLATFORM_RESOURCE found = platform_find_resource(instance, number, PLATFORM_RT_WAVE);
    PLATFORM_RESOURCE loaded = found ? platform_load_resource(instance, found) : nullptr;
    auto bytes = static_cast<const uint8_t*>(loaded ? platform_lock_resource(loaded) : nullptr);
    if (!bytes) return {};
    return {bytes, bytes + platform_sizeof_resource(instance, found)};
}

// Two modules of one layout, the second with other bytes under wave 1, loaded one after the other
// where the loader puts them, which is the same place when it reuses the first one's.
TEST(Resources, ModuleLoadedWhereAnotherLayFindsItsOwnBytes) {
    fs::path dir = fs::path(testing::TempDir()) / ("resources_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::vector<uint8_t> file = read_bytes(RESOURCE_TEST_MODULE);
    fs::copy_file(RESOURCE_TEST_MODULE, dir / "first.so");
    respack::Entry *one = wave_entry(file, 1), *two = wave_entry(file, 2);
    ASSERT_TRUE(one && two);
    // Wave 1's entry now points at wave 2's bytes. Only the entry changes, so the file keeps its
    // length and layout.
    one->offset = two->offset;
    one->size = two->size;
    std::ofstream(dir / "second.so", std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                            std::streamsize(file.size()));

    Loaded first = load(dir / "first.so");
    ASSERT_NE(first.handle, nullptr) << dlerror();
    std::vector<uint8_t> first_one = wave(first.instance, 1), first_two = wave(first.instance, 2);
    ASSERT_FALSE(first_one.empty());
    // If both waves were alike, the check on the second module could not tell its bytes from the
    // first one's.
    ASSERT_NE(first_one, first_two);
    // Unloading before the second load is what lets the loader reuse the address.
    dlclose(first.handle);

    Loaded second = load(dir / "second.so");
    ASSERT_NE(second.handle, nullptr) << dlerror();
    // A result equal to `first_one` would mean that the lookup still answered for the unloaded
    // module.
    EXPECT_EQ(wave(second.instance, 1), first_two);
    EXPECT_EQ(wave(second.instance, 2), first_two);
    dlclose(second.handle);
    fs::remove_all(dir);
}

}  // namespace
