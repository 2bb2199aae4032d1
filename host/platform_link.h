// The host's side of the platform layer: the run's session, the audio backend, what the
// platform reports (sounds started, help asked for) turned into trace records, and the scenario
// lines that reach the platform directly.
#pragma once

#include <string>

#include "host.h"
#include "scenario.h"
#include "trace.h"

namespace host {

// Begins the run's session and reports sounds and help requests of `h`'s gauges to `trace`.
// Lives as long as the host.
class PlatformLink {
public:
    PlatformLink(Host& h, Trace& trace);
    ~PlatformLink();
    PlatformLink(const PlatformLink&) = delete;
    PlatformLink& operator=(const PlatformLink&) = delete;

    // "record" (default), "device", or "wav=FILE"; throws HostError naming what failed. Returns
    // a note for the user when sounds are off (no sound device), else empty.
    std::string set_audio(const std::string& choice);

    // Scenario lines:
    //   shared NAME                 the region's 32-bit signed fields, as a `shared` record
    //   poke NAME FIELD VALUE       writes one field, as another program sharing the region would
    //   fail CALL CODE [COUNT [SKIP]]  the next COUNT calls of CALL (after SKIP) fail with CODE
    void add_commands(Scenario& scenario);

private:
    Host& host_;
    Trace& trace_;
};

}  // namespace host
