// Scenario scripts, run as `gaugehost script` runs them with every line it knows: the runner's,
// the platform's, the simulation's and render. Any text must give trace records and error lines,
// never a crash. Frame and hold counts are capped so that the fuzzer spends its time on lines, not
// on loops it was asked for; render draws into memory instead of writing a file.
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "fuzz_panel.h"
#include "host.h"
#include "script_runner.h"

namespace {

constexpr int max_count = 20;

void adjust(host::Scenario& scenario, host::Host& h) {
    using Args = host::Scenario::Args;
    scenario.add_command("frame", 0, 1, "frame [N]", [&h](const Args& a) {
        int n = a.empty() ? 1 : host::Scenario::integer(a[0]);
        for (int i = 0; i < std::min(n, max_count); ++i) h.frame();
    });
    scenario.add_command("hold", 4, 4, "hold GAUGE X Y N", [&scenario, &h](const Args& a) {
        int n = std::clamp(host::Scenario::integer(a[3]), 1, max_count);
        h.hold(scenario.gauge(a[0]), host::Scenario::integer(a[1]), host::Scenario::integer(a[2]), n);
    });
    scenario.add_command("render", 2, 2, "render GAUGE FILE", [&scenario](const Args& a) {
        fuzz::draw(scenario.gauge(a[0]), a[1].size() % 2, 1);
    });
}

}  // namespace

// Each run's host loads and unloads its modules, but the fuzzer keeps reading the coverage counters
// of every module it has seen: every module is held loaded here, so an unload never unmaps them.
// (A module's globals therefore live on from one run to the next, as they do in a long session.)
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    for (const auto& entry : std::filesystem::directory_iterator(GAUGE_MODULE_DIR))
        if (entry.path().extension() == ".so" && !dlopen(entry.path().c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE))
            std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(input), size));
    std::ostream nowhere(nullptr);  // the trace's records are thrown away
    int status = host::run_script(in, nowhere, {GAUGE_MODULE_DIR, "record", adjust});
    if (status != 0 && status != 1) std::abort();
    return 0;
}
