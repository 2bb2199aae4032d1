// Events on their way to the simulation: sent by modules or by mouse areas.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace host {

// module: trigger_key_event; area: a mouse area's own event id; script: a scenario's event line.
enum class EventSource { module, area, script };

struct SimEvent {
    std::string gauge;
    uint32_t id;
    uint32_t value;
    EventSource by;
};

class EventBus {
public:
    using Listener = std::function<void(const SimEvent&)>;
    void subscribe(Listener listener) { listeners_.push_back(std::move(listener)); }
    void publish(const SimEvent& event) const {
        for (const auto& l : listeners_) l(event);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace host
