// libFuzzer target for the reader of FlightGear's packets: any bytes as one datagram of the
// panel's input channel. A packet is taken whole, every value finite and in its field's range,
// or refused with the values left as they were.
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "flightgear/packet.h"
#include "flightgear/protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the datagram's size, so that any read past it is caught.
    std::unique_ptr<char[]> text(new char[size ? size : 1]);
    std::copy(data, data + size, text.get());
    const auto& ranges = flightgear::in_ranges();
    std::array<double, flightgear::in_field_count> values;
    values.fill(-12345.5);  // in no field's range but a few wide ones: checked only when refused
    const std::string why = flightgear::read_packet(std::string_view(text.get(), size), ranges, values);
    for (size_t i = 0; i < values.size(); ++i) {
        if (!why.empty()) {
            if (values[i] != -12345.5) std::abort();  // a refused packet changed a value
        } else if (!std::isfinite(values[i]) || values[i] < ranges[i].low || values[i] > ranges[i].high) {
            std::abort();
        }
    }
    if (why.empty() && size > flightgear::kMaxDatagram) std::abort();
    return 0;
}
