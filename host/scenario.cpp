/*
 * Runs a script against the host: run() reads a line, cuts its comment, splits it into words and
 * looks the first up in a table of commands that the constructor fills. A command turns its words
 * into numbers, ids or gauges with the helpers here, which throw HostError on bad text, then calls
 * the host or the trace. run() traces that error under the current line number and goes on with
 * the next line. Problems the host reports through its callback take the same path, by way of the
 * shared line number and failure flag.
 */
#include "scenario.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "token_table.h"

namespace host {

// The whole text must be the number: "12x" is refused because parsing stops before the end. On a
// false return `out` may already have been overwritten.
bool parse_number(const std::string& text, double& out) {
    if (text.empty()) return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    // The strto functions set errno on failure but do not reset it on success, so an old error
    // would otherwise count against this number.
    errno = 0;
    // The sign is skipped by hand so that "-0x10" is seen as hex; it is put back below, giving
    // -16.
    size_t digits_at = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    bool hex = text.size() > digits_at + 1 && text[digits_at] == '0' && (text[digits_at + 1] == 'x' || text[digits_at + 1] == 'X');
    if (hex) {
        // Hex numbers are whole: a token id or an integer value.
        unsigned long long v = std::strtoull(begin + digits_at + 2, &end, 16);
        // A bare "0x" has no digits and leaves `end` where parsing began. Values beyond 32 bits
        // are refused.
        if (errno || end == begin + digits_at + 2 || *end || v > 0xFFFFFFFFull) return false;
        out = text[0] == '-' ? -double(v) : double(v);
        return true;
    }
    out = std::strtod(begin, &end);
    // Below the normal range strtod reports ERANGE but gives the (subnormal or zero) value, which is
    // a number all the same; above it, it gives infinity, which is refused.
    const bool underflow = errno == ERANGE && std::fabs(out) < DBL_MIN;
    // strtod also reads the words "inf" and "nan" without an error; isfinite refuses them here.
    return (!errno || underflow) && end != begin && !*end && std::isfinite(out);
}

// A simulator value may also be one a broken data source could send: nan, inf or -inf.
static double simulator_value(const std::string& text) {
    // Matched exactly, so "+inf" or "NaN" falls through to number() and is refused.
    if (text == "nan") return std::nan("");
    if (text == "inf") return INFINITY;
    if (text == "-inf") return -INFINITY;
    return Scenario::number(text);
}

double Scenario::number(const std::string& text) {
    double v;
    if (!parse_number(text, v)) throw HostError("'" + text + "' is not a number");
    return v;
}

// A double holds every 32-bit integer exactly, so going through it loses nothing. The range is
// checked before the cast, which would be undefined outside it.
static bool parse_id(const std::string& text, uint32_t& out) {
    double v;
    if (!parse_number(text, v) || v < 0 || v > 0xFFFFFFFFu || v != std::floor(v)) return false;
    out = uint32_t(v);
    return true;
}

bool parse_token(const std::string& text, uint32_t& out) {
    // Names are tried first, so a table name that also read as a number would win.
    if (const TokenInfo* t = find_token_named(text)) return out = t->id, true;
    return parse_id(text, out);
}

bool parse_event(const std::string& text, uint32_t& out) {
    if (const EventInfo* e = find_event_named(text)) return out = e->id, true;
    return parse_id(text, out);
}

uint32_t Scenario::token(const std::string& text) {
    uint32_t id;
    if (!parse_token(text, id)) throw HostError("'" + text + "' is neither a token number nor a token's name");
    return id;
}

uint32_t Scenario::event(const std::string& text) {
    uint32_t id;
    if (!parse_event(text, id)) throw HostError("'" + text + "' is neither an event number nor an event's name");
    return id;
}

// The bound of 1e9 keeps the value inside a 32-bit int, so the cast is defined.
int Scenario::integer(const std::string& text) {
    double v = number(text);
    if (v != std::floor(v) || std::fabs(v) > 1e9) throw HostError("'" + text + "' is not a whole number");
    return int(v);
}

// Commands look the gauge up by name each time and keep no reference, since an earlier line may
// have unloaded it.
Gauge& Scenario::gauge(const std::string& name) {
    Gauge* g = host_.find(name);
    if (!g) throw HostError("gauge '" + name + "' is not loaded");
    return *g;
}

// The host's earlier handler is saved before the body replaces it. The new one captures `this`, so
// the scenario must not be copied or moved, and nested scenarios must end in reverse order for the
// right handler to return.
Scenario::Scenario(Host& host, Trace& trace) : host_(host), trace_(trace), earlier_on_problem_(host.on_problem) {
    host_.on_problem = [this](const std::string& message) {
        trace_.error(line_, message);
        line_failed_ = true;
    };
    add_command("load", 1, 1, "load GAUGE", [this](const Args& a) { host_.load(a[0]); });
    add_command("install", 1, 1, "install GAUGE", [this](const Args& a) { host_.install(gauge(a[0])); });
    add_command("kill", 1, 1, "kill GAUGE", [this](const Args& a) { host_.kill(gauge(a[0])); });
    add_command("unload", 1, 1, "unload GAUGE", [this](const Args& a) { host_.unload(gauge(a[0])); });
    // A set token stays held at its value: a data source no longer writes it until `release`.
    add_command("set", 2, 2, "set TOKEN VALUE", [this](const Args& a) {
        // hold() returns its error instead of throwing; it is thrown here so that run() reports it
        // like the others.
        if (auto error = host_.hold(token(a[0]), simulator_value(a[1]))) throw HostError(*error);
    });
    add_command("release", 1, 1, "release TOKEN", [this](const Args& a) { host_.release(token(a[0])); });
    add_command("get", 1, 64, "get TOKEN ...", [this](const Args& a) {
        // Tokens are traced as they are read, so a bad name midway fails the line after the
        // earlier ones have been printed.
        for (const auto& text : a) {
            uint32_t id = token(text);
            trace_.token(id, host_.tokens().get(id));
        }
    });
    add_command("event", 2, 2, "event ID VALUE", [this](const Args& a) {
        double value = number(a[1]);
        // Both signed and unsigned spellings of 32 bits are accepted, from -2147483648 to
        // 4294967295.
        if (value != std::floor(value) || value < -2147483648.0 || value > 4294967295.0)
            throw HostError("event value '" + a[1] + "' is not a 32-bit whole number");
        // A negative value goes through int32_t first, as casting a negative double straight to
        // unsigned is undefined: -1 becomes 0xFFFFFFFF.
        SimEvent e{"", event(a[0]), value < 0 ? uint32_t(int32_t(value)) : uint32_t(value), EventSource::script};
        host_.send(e);
    });
    add_command("failure", 2, 2, "failure KEY on|off", [this](const Args& a) {
        double key = number(a[0]);
        if (key < 1 || key > 0xFFFFFFFFu || key != std::floor(key)) throw HostError("'" + a[0] + "' is not a failure key");
        if (a[1] != "on" && a[1] != "off") throw HostError("failure " + a[0] + " takes on or off, not '" + a[1] + "'");
        host_.set_failure(uint32_t(key), a[1] == "on");
    });
    add_command("frame", 0, 1, "frame [N]", [this](const Args& a) {
        // "frame 0" is allowed and runs nothing. A problem reported through the callback fails the
        // line but does not end the loop; a thrown HostError does.
        int n = a.empty() ? 1 : integer(a[0]);
        if (n < 0) throw HostError("frame count " + a[0] + " is negative");
        for (int i = 0; i < n; ++i) host_.frame();
    });
    add_command("click", 3, 3, "click GAUGE X Y",
                [this](const Args& a) { host_.click(gauge(a[0]), integer(a[1]), integer(a[2])); });
    add_command("hold", 4, 4, "hold GAUGE X Y N", [this](const Args& a) {
        int n = integer(a[3]);
        if (n < 1) throw HostError("hold count " + a[3] + " must be at least 1");
        host_.hold(gauge(a[0]), integer(a[1]), integer(a[2]), n);
    });
    add_command("drag", 5, 5, "drag GAUGE X0 Y0 X1 Y1", [this](const Args& a) {
        host_.drag(gauge(a[0]), integer(a[1]), integer(a[2]), integer(a[3]), integer(a[4]));
    });
    add_command("dump", 1, 1, "dump GAUGE", [this](const Args& a) {
        Gauge& g = gauge(a[0]);
        for (const auto& s : g.elements) trace_.element(g, *s);
    });
}

// The installed handler points at this object, so it must be gone before the members are; the host
// has to outlive the scenario.
Scenario::~Scenario() { host_.on_problem = std::move(earlier_on_problem_); }

void Scenario::add_command(const std::string& name, size_t min_args, size_t max_args, const std::string& usage,
                           Command command) {
    // run() holds a reference to the entry while its command runs, so a command must not replace
    // itself.
    commands_[name] = Entry{min_args, max_args, usage, std::move(command)};
}

// Line numbers restart at 1 for each run and count blank lines too, so they match the script's
// own. A failed line does not stop the ones after it.
int Scenario::run(std::istream& in) {
    bool any_failed = false;
    std::string text;
    line_ = 0;
    while (std::getline(in, text)) {
        ++line_;
        line_failed_ = false;
        // The cut is made at the first '#' wherever it stands, so no argument can contain one.
        if (auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        std::istringstream words(text);
        Args args;
        std::string word;
        while (words >> word) args.push_back(word);
        if (args.empty()) continue;
        // Copied before the erase, which shifts the words down. What is left is arguments alone,
        // as the entry's limits count them.
        std::string name = args.front();
        args.erase(args.begin());
        auto it = commands_.find(name);
        try {
            if (it == commands_.end()) throw HostError("unknown command '" + name + "'");
            const Entry& entry = it->second;
            // "click G 10" brings 2 arguments where 3 are needed and fails with "'click' takes
            // click GAUGE X Y".
            if (args.size() < entry.min_args || args.size() > entry.max_args)
                throw HostError("'" + name + "' takes " + entry.usage);
            entry.command(args);
        } catch (const HostError& e) {
            trace_.error(line_, e.what());
            line_failed_ = true;
        }
        // The flag may have been set by the host's callback although the command returned
        // normally.
        any_failed = any_failed || line_failed_;
    }
    return any_failed ? 1 : 0;
}

}  // namespace host
