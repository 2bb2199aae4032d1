// One datagram of FlightGear's generic protocol in its text form: the fields' values separated by
// commas, the line ended by a newline. The reader takes a datagram whole or not at all: every
// field must be there, be a finite number and lie in its range, or nothing is taken.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace flightgear {

// A field of a packet: what it is called (for messages) and the values it may take.
struct FieldRange {
    const char* name;
    double low, high;
};

// No datagram of ours is longer; a longer one is refused before it is read.
constexpr std::size_t kMaxDatagram = 4096;

// Reads `datagram` into `values` (as many as `fields`, in their order). Returns an empty string
// when every field was taken, else why the datagram was refused; then `values` is left as it was.
std::string read_packet(std::string_view datagram, std::span<const FieldRange> fields, std::span<double> values);

// The text form of a packet we send: the values in the fields' order, each with up to six
// decimals (integers and switches come out whole), commas between, a newline at the end.
std::string write_packet(std::span<const double> values);

}  // namespace flightgear
