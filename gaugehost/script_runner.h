// Runs a scenario as `gaugehost script` does: a host on a modules folder, its platform link,
// the runner's lines with the platform's, the simulation's and the render line, trace records
// to `out`.
#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <ostream>
#include <string>

#include "host.h"
#include "scenario.h"

namespace host {

struct ScriptOptions {
    std::filesystem::path modules;
    std::string audio = "record";            // as PlatformLink::set_audio takes it
    std::function<void(Scenario&, Host&)> adjust;  // may add or replace lines before the run
};

// Returns 0 when every line ran, 1 when any failed, 2 when the run could not begin (the reason
// on standard error).
int run_script(std::istream& in, std::ostream& out, const ScriptOptions& options);

}  // namespace host
