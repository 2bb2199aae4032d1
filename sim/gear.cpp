#include "gear.h"

#include <algorithm>

namespace sim {

void Gear::step(double dt, const Inputs& in) {
    if (in.lever_down) {
        double seconds = in.hydraulics ? kTransitSeconds : kFreeFallSeconds;
        position = std::min(1.0, position + dt / seconds);
    } else if (in.hydraulics && !in.weight_on_wheels) {
        position = std::max(0.0, position - dt / kTransitSeconds);
    }
}

}  // namespace sim
