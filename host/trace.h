// The trace: one JSON object a line, key "t" first, in the order things happen.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "event_bus.h"
#include "gauge.h"

namespace host {

class Host;

class Trace {
public:
    explicit Trace(std::ostream& out) : out_(out) {}
    // Records what `h`'s gauges do from now on: the events they send, the windows they open and the
    // mouse areas that answer. The trace must outlive the host's gauges.
    void follow(Host& h);
    void event(const SimEvent& e);
    void sound(const std::string& gauge, uint32_t bytes, uint32_t rate, uint32_t channels, uint32_t bits,
               int64_t number /* -1 when unknown */);
    void window(const std::string& gauge, uint32_t window);
    void help(const std::string& gauge, const std::string& file, uint32_t command);
    void mouse(const std::string& gauge, int area, bool result);
    void element(const Gauge& g, const ElementState& s);
    void token(uint32_t id, const VAR_VALUE& value);
    void shared(const std::string& name, const std::vector<int32_t>& fields);
    void error(int line, const std::string& message);
    // The tooltip a mouse resting at screen pixel (x, y) shows, and the gauge beneath (both empty
    // where nothing lies).
    void tooltip(int x, int y, const std::string& gauge, const std::string& text);

private:
    std::ostream& out_;
};

}  // namespace host
