// The packet reader, the protocol files against the tables the panel reads and writes by, and the
// spelling of the source.
#include <gtest/gtest.h>
#include <rapidxml/rapidxml.hpp>

#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "flightgear_source.h"
#include "packet.h"
#include "protocol.h"

namespace {

using flightgear::FieldRange;

constexpr FieldRange kThree[] = {{"altitude", -1000, 1000}, {"switch", 0, 1}, {"rpm", 0, 3000}};

TEST(Packet, TakesAWholePacketOrNothing) {
    struct Case {
        const char* datagram;
        const char* refusal;  // part of the message, or empty when taken
    };
    const Case cases[] = {
        {"12.5,1,2700\n", ""},
        {"-999.25,0,0", ""},                             // the newline is optional
        {"12.5,1,2700\r\n", ""},
        {"12.5,1", "only 2 of 3"},
        {"12.5,1,2700,4", "more than 3"},
        {"12.5,1,2700,", "more than 3"},
        {"12.5,,2700", "field 2 (switch): '' is not a number"},
        {"12.5,1,27OO", "field 3 (rpm): '27OO' is not a number"},
        {" 12.5,1,2700", "field 1 (altitude)"},          // no padding: FlightGear writes none
        {"12.5,1,2700\n\n", "is not a number"},
        {"nan,1,2700", "field 1 (altitude): nan lies outside"},
        {"12.5,inf,2700", "field 2 (switch): inf lies outside"},
        {"12.5,1,-infinity", "lies outside"},
        {"1e400,1,2700", "is not a number"},            // beyond a double
        {"12.5,2,2700", "field 2 (switch): 2 lies outside 0.000000 .. 1.000000"},
        {"12.5,1,3000.0001", "field 3 (rpm)"},
        {"", "is not a number"},
        {"0x10,1,1", "is not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.datagram);
        std::array<double, 3> values = {7, 7, 7};
        const std::string why = flightgear::read_packet(c.datagram, kThree, values);
        if (*c.refusal == 0) {
            EXPECT_EQ(why, "");
            EXPECT_NE(values[0], 7);
        } else {
            EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
            EXPECT_EQ(values, (std::array<double, 3>{7, 7, 7})) << "nothing taken from a refused packet";
        }
    }
    std::array<double, 3> values{};
    EXPECT_NE(flightgear::read_packet(std::string(flightgear::kMaxDatagram + 1, '1'), kThree, values).find("too long"),
              std::string::npos);
}

TEST(Packet, WhatThePanelWritesReadsBack) {
    const std::array<double, 4> sent = {0.25, -1, 3, 121.725};
    const std::string text = flightgear::write_packet(sent);
    EXPECT_EQ(text, "0.250000,-1,3,121.725000\n");
    constexpr FieldRange ranges[] = {{"a", -1, 1}, {"b", -1, 1}, {"c", 0, 3}, {"d", 118, 137}};
    std::array<double, 4> back{};
    EXPECT_EQ(flightgear::read_packet(text, ranges, back), "");
    EXPECT_EQ(back, sent);
}

// The protocol files FlightGear reads list the same properties, types and names, in the same
// order, as the tables the panel reads and writes by.
void expect_file_matches(const char* protocol, const char* direction, std::span<const flightgear::Field> fields) {
    SCOPED_TRACE(protocol);
    std::ifstream in(std::string(FLIGHTGEAR_DATA_DIR) + "/Protocol/" + protocol + ".xml");
    ASSERT_TRUE(in);
    std::vector<char> text(std::istreambuf_iterator<char>(in), {});
    text.push_back(0);
    rapidxml::xml_document<> doc;
    doc.parse<0>(text.data());
    auto* channel = doc.first_node("PropertyList")->first_node("generic")->first_node(direction);
    ASSERT_NE(channel, nullptr);
    EXPECT_STREQ(channel->first_node("line_separator")->value(), "newline");
    EXPECT_STREQ(channel->first_node("var_separator")->value(), ",");
    size_t i = 0;
    for (auto* chunk = channel->first_node("chunk"); chunk; chunk = chunk->next_sibling("chunk"), ++i) {
        ASSERT_LT(i, fields.size()) << "more chunks than fields";
        EXPECT_STREQ(chunk->first_node("node")->value(), fields[i].property) << "chunk " << i;
        EXPECT_STREQ(chunk->first_node("type")->value(), fields[i].type) << "chunk " << i;
        EXPECT_STREQ(chunk->first_node("name")->value(), fields[i].range.name) << "chunk " << i;
    }
    EXPECT_EQ(i, fields.size());
}

TEST(Protocol, FilesMatchTheTables) {
    expect_file_matches(flightgear::kOutputProtocol, "output", flightgear::in_fields());
    expect_file_matches(flightgear::kInputProtocol, "input", flightgear::out_fields());
}

TEST(Source, Spelling) {
    struct Case {
        const char* text;
        const char* peer;  // null: refused
        int in, out;
        const char* problem = "";
    };
    const Case cases[] = {
        {"flightgear", "127.0.0.1", 5701, 5702},
        {"flightgear:6001,6002", "127.0.0.1", 6001, 6002},
        {"flightgear:6001,6002,192.168.1.20", "192.168.1.20", 6001, 6002},
        {"flightgear:6001", nullptr, 0, 0, "give PORT_IN,PORT_OUT"},
        {"flightgear:6001,6002,host,more", nullptr, 0, 0, "give PORT_IN,PORT_OUT"},
        {"flightgear:0,6002", nullptr, 0, 0, "port '0' is not 1..65535"},
        {"flightgear:6001,65536", nullptr, 0, 0, "port '65536'"},
        {"flightgear:6001,x", nullptr, 0, 0, "port 'x'"},
        {"flightgear:6001,6002,", nullptr, 0, 0, "the peer is empty"},
        {"flightgears", nullptr, 0, 0, "is not builtin or flightgear"},
        {"xplane", nullptr, 0, 0, "is not builtin or flightgear"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string problem;
        auto options = flightgear::parse_source(c.text, problem);
        if (!c.peer) {
            EXPECT_FALSE(options);
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
            continue;
        }
        ASSERT_TRUE(options) << problem;
        EXPECT_EQ(options->peer, c.peer);
        EXPECT_EQ(options->port_in, c.in);
        EXPECT_EQ(options->port_out, c.out);
    }
}

}  // namespace
