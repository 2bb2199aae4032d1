// A host with the simulation as its data source, driven by scenario lines, for tests through the
// real modules.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "host.h"
#include "platform.h"
#include "scenario.h"
#include "simulation.h"
#include "trace.h"

class PanelRun {
public:
    explicit PanelRun(sim::Situation situation) : simulation_(situation), host_(GAUGE_MODULE_DIR), trace_(trace_text_) {
        platform_begin_session();
        host_.attach(&simulation_);
    }
    ~PanelRun() { host_.attach(nullptr); }

    void script(const std::string& lines) {
        host::Scenario scenario(host_, trace_);
        std::istringstream in(lines);
        ASSERT_EQ(scenario.run(in), 0) << trace_text_.str();
    }
    void seconds(double s) { script("frame " + std::to_string(int(s * 18)) + "\n"); }
    double token(uint32_t id) { return host_.tokens().number(id); }
    int32_t picture(const std::string& gauge, int element) { return host_.find(gauge)->elements.at(element)->picture; }
    const host::ElementState& element(const std::string& gauge, int element) { return *host_.find(gauge)->elements.at(element); }
    sim::Simulation& simulation() { return simulation_; }

private:
    sim::Simulation simulation_;  // before the host, which lets go of it first
    host::Host host_;
    std::ostringstream trace_text_;
    host::Trace trace_;
};

inline std::string click(const std::string& gauge, int x, int y) {
    return "click " + gauge + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
}
