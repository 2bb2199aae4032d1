// A data source: what feeds the token store and answers the gauges' events. The built-in
// simulation is one; a live simulator over the network would be another. The host drives it from
// its frame loop: one advance per frame, then the source writes its tokens.
#pragma once

#include <cstdint>
#include <string>

#include "event_bus.h"
#include "tokens.h"

namespace host {

class DataSource {
public:
    virtual ~DataSource() = default;
    // Moves the source on by this much simulated time.
    virtual void advance(double seconds) = 0;
    // Every event the gauges (or a script) send, as it happens.
    virtual void receive(const SimEvent& event) = 0;
    // Writes every token the source knows into the store; the store keeps held tokens as they are.
    virtual void write(TokenStore& tokens) const = 0;
    // A token held at a value by a scenario or a front end: a source may take it as an input
    // (a lever, a switch, a setting) and ignores what it cannot use.
    virtual void hold(uint32_t token, double value) = 0;
    // What a front end should tell the pilot about the source (a link lost), or empty.
    virtual std::string status() const { return {}; }
};

}  // namespace host
