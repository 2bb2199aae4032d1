// The two records the modules share with other programs, written as another program could write
// them (any bits), then read through the real modules: their updates, their clicks, a kill and
// install, and a picture of each. The magneto record is shared by both overheads, the settings
// record is the autopilot control unit's.
#include <cstdlib>
#include <cstring>

#include "fuzz_input.h"
#include "fuzz_panel.h"
#include "platform.h"

namespace {

struct Record {
    const char* name;
    uint32_t size;
};
constexpr Record records[] = {{"UlmarMagnetoSharedMemoryObject", 12}, {"AstraneDOVADSharedMemoryObject", 20}};

fuzz::Panel& panel() {
    static fuzz::Panel p({"Korvan-Tessal-Captains-Overhead-2k-v1s", "Korvan-Tessal-FO-Overhead-2k-v1s",
                          "Korvan-ASTRANE-VUVEDAD-2K-v1s"});
    return p;
}

void write_record(const Record& r, fuzz::Input& in) {
    PLATFORM_SHARED_REGION region = platform_shared_create(r.name, r.size);
    auto* view = region ? static_cast<uint8_t*>(platform_shared_map(region, r.size)) : nullptr;
    if (!view) std::abort();  // the modules made it: it must open
    for (uint32_t i = 0; i < r.size; i += 4) {
        uint32_t field = in.take<uint32_t>();
        std::memcpy(view + i, &field, 4);
    }
    platform_shared_unmap(view);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Panel& p = panel();
    fuzz::Input in(data, size);
    for (const Record& r : records) write_record(r, in);
    p.host.frame();
    // Then a few actions: clicks anywhere on any of the gauges, a kill and install, more records.
    bool reinstalled = false;
    for (int actions = 0; actions < 16 && !in.empty(); ++actions) {
        uint8_t action = in.take<uint8_t>();
        host::Gauge& g = *p.gauges[action / 4 % p.gauges.size()];
        switch (action % 4) {
        case 0: {
            int16_t x = in.take<int16_t>(), y = in.take<int16_t>();
            p.host.click(g, x, y);
            break;
        }
        case 1:
            if (reinstalled) break;  // installing decodes every picture again: once is enough
            p.host.kill(g);
            p.host.install(g);
            reinstalled = true;
            break;
        case 2:
            write_record(records[action / 16 % 2], in);
            break;
        case 3:
            p.host.frame();
            break;
        }
    }
    p.host.frame();
    for (const host::Gauge* g : p.gauges) fuzz::draw(*g, size % 2);
    return 0;
}
