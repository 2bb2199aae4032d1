// FlightGear as the panel's data source, both ways, over its generic protocol on UDP.
//
// FlightGear flies the aircraft: its state (panel-out.xml) feeds every token of the flight,
// engine, fuel, gear, flap and radio-reception instruments. The panel keeps its own side of the
// cockpit as the built-in simulation keeps it (levers, switches, radio settings, the autopilot's
// modes and settings, the flap lever): the events go to that simulation, which the source holds
// as the panel's keeper, and every frame the source sends those controls back to FlightGear
// (panel-in.xml), with the pilot's flight controls and the autopilot unit's servo commands.
//
// The link is up while packets arrive. After kLinkTimeout without one the instruments a real
// panel would flag show their flags (the VOR's TO/FROM flag, the DME's warning bars, the ident
// lamps dark) and the rest hold their last reading; the next good packet puts everything back.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "data_source.h"
#include "protocol.h"
#include "simulation.h"
#include "udp_link.h"

namespace flightgear {

struct LinkOptions {
    std::string peer = "127.0.0.1";  // FlightGear's machine: only its packets are heard
    uint16_t port_in = 5701;          // where the panel listens (FlightGear's output channel)
    uint16_t port_out = 5702;         // where FlightGear listens (its input channel)
};

// Reads "flightgear[:PORT_IN,PORT_OUT[,PEER]]"; on failure returns none and says why in `problem`.
std::optional<LinkOptions> parse_source(const std::string& text, std::string& problem);

class FlightGearSource : public host::DataSource {
public:
    static constexpr double kLinkTimeout = 0.5;  // s without a good packet: the link is lost

    // `panel` keeps the panel's side of the cockpit; it must outlive the source. Throws
    // std::runtime_error when the link cannot be made.
    FlightGearSource(sim::Simulation& panel, const LinkOptions& options);

    // DataSource
    void advance(double seconds) override;
    void receive(const host::SimEvent& event) override;
    void write(host::TokenStore& tokens) const override;
    void hold(uint32_t token, double value) override;
    std::string status() const override;

    bool link_up() const { return packets_ > 0 && since_packet_ <= kLinkTimeout; }
    uint64_t packets() const { return packets_; }  // good packets taken
    uint64_t dropped() const { return dropped_; }   // malformed or out-of-range packets refused
    uint64_t foreign() const { return link_.foreign(); }
    const std::string& last_refusal() const { return last_refusal_; }
    uint16_t port_in() const { return link_.port_in(); }
    // The last good packet's values, in the order of in_fields().
    const std::array<double, in_field_count>& state() const { return state_; }
    // The controls as the next packet to FlightGear carries them, in the order of out_fields().
    std::array<double, out_field_count> controls() const;

private:
    sim::Simulation& panel_;
    UdpLink link_;
    std::array<double, in_field_count> state_{};
    double since_packet_ = 0;
    uint64_t packets_ = 0, dropped_ = 0, sent_ = 0;
    std::string last_refusal_;
};

}  // namespace flightgear
