#include "packet.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

namespace flightgear {

std::string read_packet(std::string_view datagram, std::span<const FieldRange> fields, std::span<double> values) {
    if (values.size() != fields.size()) return "the reader was given " + std::to_string(values.size()) + " places for " +
                                               std::to_string(fields.size()) + " fields";
    if (datagram.size() > kMaxDatagram) return "datagram of " + std::to_string(datagram.size()) + " bytes is too long";
    if (!datagram.empty() && datagram.back() == '\n') datagram.remove_suffix(1);
    if (!datagram.empty() && datagram.back() == '\r') datagram.remove_suffix(1);
    std::vector<double> read(fields.size());
    std::size_t at = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (at > datagram.size()) return "only " + std::to_string(i) + " of " + std::to_string(fields.size()) + " fields";
        std::size_t end = datagram.find(',', at);
        if (end == std::string_view::npos) end = datagram.size();
        const std::string_view text = datagram.substr(at, end - at);
        at = end + 1;
        const FieldRange& f = fields[i];
        double v = 0;
        auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (text.empty() || error != std::errc() || stop != text.data() + text.size())
            return std::string("field ") + std::to_string(i + 1) + " (" + f.name + "): '" + std::string(text.substr(0, 32)) +
                   "' is not a number";
        // from_chars takes "nan" and "inf": they are numbers no instrument can show.
        if (!std::isfinite(v) || v < f.low || v > f.high)
            return std::string("field ") + std::to_string(i + 1) + " (" + f.name + "): " + std::string(text.substr(0, 32)) +
                   " lies outside " + std::to_string(f.low) + " .. " + std::to_string(f.high);
        read[i] = v;
    }
    if (at <= datagram.size()) return "more than " + std::to_string(fields.size()) + " fields";
    std::copy(read.begin(), read.end(), values.begin());
    return {};
}

std::string write_packet(std::span<const double> values) {
    std::string out;
    char text[64];
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double v = std::isfinite(values[i]) ? values[i] : 0.0;
        if (v == std::floor(v) && std::fabs(v) < 1e15)
            std::snprintf(text, sizeof text, "%s%.0f", i ? "," : "", v);
        else
            std::snprintf(text, sizeof text, "%s%.6f", i ? "," : "", v);
        out += text;
    }
    out += '\n';
    return out;
}

}  // namespace flightgear
