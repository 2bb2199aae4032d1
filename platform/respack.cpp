// respack OUT DIR: packs every bitmap_<n>.bmp, bitmap_<n>@2x.bmp (the larger copy) and
// wave_<n>.wav of DIR into one resource blob.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <regex>
#include <vector>

#include "host_resources.h"
#include "platform.h"
#include "resource_pack.h"

namespace fs = std::filesystem;

// Reads the matching files of DIR into memory, then lays the blob out as header, entry table and
// data. Offsets depend on the number of entries and on their final order, so collecting, sorting
// and partitioning all come before the first offset is set. The table and the data are then
// written in that same order.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: respack OUT DIR\n";
        return 2;
    }
    struct Item {
        respack::Entry entry;
        std::vector<char> bytes;
    };
    std::vector<Item> items;
    const std::regex name(R"((bitmap|wave)_(\d+)(@2x)?\.(bmp|wav))");
    std::vector<fs::path> files;
    for (const auto& f : fs::directory_iterator(argv[2])) files.push_back(f.path());
    // A directory is listed in no fixed order; sorting makes the same files give the same blob.
    // The order is by text, so bitmap_10.bmp comes before bitmap_2.bmp.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::smatch m;
        std::string file = path.filename().string();
        if (!std::regex_match(file, m, name)) continue;
        std::ifstream in(path, std::ios::binary);
        Item item{};
        item.bytes.assign(std::istreambuf_iterator<char>(in), {});
        item.entry.type = m[1] == "wave" ? uint32_t(PLATFORM_RT_WAVE) : m[3].matched ? uint32_t(PLATFORM_RT_BITMAP_2X) : uint32_t(PLATFORM_RT_BITMAP);
        unsigned long number = std::stoul(m[2]);
        if (number > 0xFFFF) {
            std::cerr << "respack: " << path << ": resource number " << number << " does not fit 16 bits\n";
            return 1;
        }
        item.entry.number = uint32_t(number);
        item.entry.size = uint32_t(item.bytes.size());
        items.push_back(std::move(item));
    }
    // The larger copies last: a host that never draws a gauge large never touches their pages,
    // and the pages it reads for the module's own pictures bring none of them along.
    std::stable_partition(items.begin(), items.end(), [](const Item& item) { return item.entry.type != PLATFORM_RT_BITMAP_2X; });
    respack::Header header{};
    std::memcpy(header.magic, respack::magic, 8);
    header.count = uint32_t(items.size());
    // Offsets count from the start of the blob, so the first data lies just past the header and
    // the whole table.
    uint32_t offset = sizeof header + header.count * sizeof(respack::Entry);
    for (auto& item : items) {
        item.entry.offset = offset;
        // Rounds up to a multiple of 4 to keep each item aligned: 5 bytes take up 8, while 8 stay
        // 8. The entry keeps the unpadded size.
        offset += (item.entry.size + 3u) & ~3u;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    for (auto& item : items) out.write(reinterpret_cast<const char*>(&item.entry), sizeof item.entry);
    for (auto& item : items) {
        out.write(item.bytes.data(), std::streamsize(item.bytes.size()));
        static const char pad[4] = {};
        // Must add the same padding as the offset loop counted, or later entries would point to
        // the wrong bytes.
        out.write(pad, std::streamsize(((item.entry.size + 3u) & ~3u) - item.entry.size));
    }
    if (!out) {
        std::cerr << "respack: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
