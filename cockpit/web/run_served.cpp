// The served cockpit without a desktop window: the frame loop alone, until it is stopped.
#include <signal.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <thread>

#include "server.h"

namespace cockpit::web {

namespace {

std::atomic<bool> stop_asked{false};
void ask_stop(int) { stop_asked = true; }

}  // namespace

int run_served(Cockpit& c, Server& server) {
    struct sigaction action {};
    action.sa_handler = ask_stop;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    using clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(Cockpit::frame_seconds));
    auto next = clock::now();
    while (!stop_asked) {
        for (int n = 0; clock::now() >= next && n < 4; ++n, next += period) c.tick();
        if (clock::now() >= next) next = clock::now() + period;  // a slow machine drops frames rather than piling them up
        c.draw();
        server.frame();
        std::cout.flush();  // the trace, as it happens, for whoever reads it
        std::this_thread::sleep_until(next);
    }
    return 0;
}

}  // namespace cockpit::web
