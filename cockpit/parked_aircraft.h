// The data source used until a simulation runs: the aircraft parked cold and dark on the apron,
// panel lights off. It holds believable values and follows the few settings a pilot can change
// on a parked aircraft (switches, knobs, levers), so that every control on the panel answers.
// Its calls are those of a data source: advance, receive every event, write the tokens.
#pragma once

#include <cstdint>
#include <map>
#include <set>

#include "event_bus.h"
#include "tokens.h"

namespace cockpit {

class ParkedAircraft {
public:
    ParkedAircraft();
    void advance(double) {}  // nothing moves on a parked aircraft
    void receive(const host::SimEvent& event);
    // Writes what changed since the last write (everything, the first time), so that a value set
    // by a script stays until the aircraft itself changes it.
    void write(host::TokenStore& tokens);

private:
    std::map<uint32_t, double> values_;  // token -> value, in the token table's units
    std::set<uint32_t> changed_;
};

}  // namespace cockpit
