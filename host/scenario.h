// The scenario runner: one command a line, each printing its trace records as it runs.
#pragma once

#include <functional>
#include <istream>
#include <map>
#include <string>
#include <vector>

#include "host.h"
#include "trace.h"

namespace host {

// A number as scenarios write them: decimal, negative, fractional or 0x hex.
bool parse_number(const std::string& text, double& out);
// A token by its number or by its name in the token table; an event likewise from the event table.
bool parse_token(const std::string& text, uint32_t& out);
bool parse_event(const std::string& text, uint32_t& out);

class Scenario {
public:
    using Args = std::vector<std::string>;
    using Command = std::function<void(const Args&)>;  // throws HostError on failure

    // The scenario hears the host's problems while it lives; then whoever heard them before does again.
    Scenario(Host& host, Trace& trace);
    ~Scenario();
    Scenario(const Scenario&) = delete;
    Scenario& operator=(const Scenario&) = delete;

    // Adds or replaces a command; `usage` names its arguments for error messages.
    void add_command(const std::string& name, size_t min_args, size_t max_args, const std::string& usage,
                     Command command);
    // Runs every line; returns 0 when every line ran, 1 when any failed.
    int run(std::istream& in);

    Gauge& gauge(const std::string& name);  // a loaded gauge, or HostError
    static double number(const std::string& text);
    static int integer(const std::string& text);
    static uint32_t token(const std::string& text);  // a token's number or name
    static uint32_t event(const std::string& text);  // an event's number or name

private:
    struct Entry {
        size_t min_args, max_args;
        std::string usage;
        Command command;
    };
    Host& host_;
    Trace& trace_;
    std::function<void(const std::string&)> earlier_on_problem_;
    std::map<std::string, Entry> commands_;
    int line_ = 0;
    bool line_failed_ = false;
};

}  // namespace host
