// scenario_check GAUGEHOST MODULES_DIR SCENARIO
//
// Runs a scenario through gaugehost and checks the trace against the expectations written in
// the scenario itself:
//   #> {"t":"element","i":1,"angle":45}   a record holding these keys and values must follow,
//                                          after the one the previous #> line matched
//   #! {"t":"event"}                       no record anywhere may hold these keys and values
//   #exit 1                                the expected exit status (default 0)
// Numbers match within 1e-6, so that angles computed through trigonometry compare cleanly;
// hex ids match in either case.
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using json = nlohmann::json;

namespace {

// One "#>" or "#!" line of the scenario. The line number serves only the messages; forbidden is
// true for "#!".
struct Expectation {
    int line;
    json record;
    bool forbidden;
};

// Matches expected as a subset of actual: extra keys in actual are ignored, at each depth of
// nested objects. Arrays get no such leniency; they fall through to the plain comparison at the
// end, so their length, order and values must be equal.
bool holds(const json& actual, const json& expected) {
    if (expected.is_object()) {
        if (!actual.is_object()) return false;
        for (auto it = expected.begin(); it != expected.end(); ++it)
            if (!actual.contains(it.key()) || !holds(actual[it.key()], it.value())) return false;
        return true;
    }
    // Integers and floats compare as doubles, so 45 matches 45.0000005 but not 45.00001.
    if (expected.is_number() && actual.is_number())
        return std::fabs(expected.get<double>() - actual.get<double>()) <= 1e-6;
    if (expected.is_string() && actual.is_string()) {
        // Hex ids ("0x1018a" or "0x1018A") match whatever the case of their digits.
        const std::string &e = expected.get_ref<const std::string&>(), &a = actual.get_ref<const std::string&>();
        // Only the case may differ, not the length: "0x1018a" does not match "0x01018a". If either
        // string lacks the prefix, the exact comparison below decides.
        if (e.rfind("0x", 0) == 0 && a.rfind("0x", 0) == 0)
            return e.size() == a.size() &&
                   std::equal(e.begin(), e.end(), a.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
    }
    return actual == expected;
}

// Makes one shell word of s. Inside single quotes only the quote itself is special, so each one
// closes the word, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: scenario_check GAUGEHOST MODULES_DIR SCENARIO\n";
        return 2;
    }
    const std::string scenario = argv[3];
    std::ifstream in(scenario);
    if (!in) {
        std::cerr << scenario << ": cannot open\n";
        return 2;
    }
    std::vector<Expectation> expectations;
    int expected_exit = 0, line_number = 0;
    for (std::string line; std::getline(in, line);) {
        ++line_number;
        // An expectation may stand after a command on the same line, since the search takes the
        // first '#' anywhere in it. Text after '#' that starts none of the three forms is ignored
        // as a plain comment.
        auto mark = line.find('#');
        if (mark == std::string::npos) continue;
        std::string rest = line.substr(mark);
        try {
            if (rest.rfind("#>", 0) == 0 || rest.rfind("#!", 0) == 0)
                expectations.push_back({line_number, json::parse(rest.substr(2)), rest[1] == '!'});
            else if (rest.rfind("#exit", 0) == 0)
                expected_exit = std::stoi(rest.substr(5));
        } catch (const std::exception& e) {
            // Reached for malformed JSON and for an exit status that is no number. Status 2 means
            // the check could not be run, while 1 means it ran and failed.
            std::cerr << scenario << ":" << line_number << ": bad expectation: " << e.what() << "\n";
            return 2;
        }
    }

    std::string command = quote(argv[1]) + " script " + quote(scenario) + " --modules " + quote(argv[2]);
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        std::cerr << "cannot run " << command << "\n";
        return 2;
    }
    std::vector<json> records;
    std::vector<std::string> lines;
    char buffer[65536];
    std::string pending;
    // fgets returns at most one buffer's worth, so a longer line arrives in pieces; they gather in
    // pending until the newline comes.
    while (fgets(buffer, sizeof buffer, pipe)) {
        pending += buffer;
        if (pending.empty() || pending.back() != '\n') continue;
        pending.pop_back();
        // lines and records grow together, so index i names the same record in both; the forbidden
        // message below uses this.
        lines.push_back(pending);
        try {
            records.push_back(json::parse(pending));
        } catch (const std::exception&) {
            std::cerr << scenario << ": gaugehost printed a line that is not JSON: " << pending << "\n";
            return 1;
        }
        pending.clear();
    }
    int status = pclose(pipe);
    int exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128;

    bool ok = true;
    // Index of the first record that the next "#>" may match.
    size_t next = 0;
    for (const Expectation& e : expectations) {
        if (e.forbidden) {
            // Searches the whole trace whatever next is, and leaves next alone, so where a "#!"
            // stands among the "#>" lines makes no difference.
            for (size_t i = 0; i < records.size(); ++i)
                if (holds(records[i], e.record)) {
                    std::cerr << scenario << ":" << e.line << ": forbidden record appeared: " << lines[i] << "\n";
                    ok = false;
                }
            continue;
        }
        // Takes the earliest match. If next is 3 and record 5 matches, next becomes 6, so two
        // identical "#>" lines need two separate records.
        size_t i = next;
        while (i < records.size() && !holds(records[i], e.record)) ++i;
        if (i == records.size()) {
            std::cerr << scenario << ":" << e.line << ": no record " << e.record.dump() << " after record "
                      << next << "\n";
            // next stays where it was, so one missing record does not keep the later expectations
            // from being checked.
            ok = false;
            continue;
        }
        next = i + 1;
    }
    if (exit_code != expected_exit) {
        std::cerr << scenario << ": gaugehost exited " << exit_code << ", expected " << expected_exit << "\n";
        ok = false;
    }
    if (!ok) {
        std::cerr << "--- trace ---\n";
        for (const auto& l : lines) std::cerr << l << "\n";
    }
    return ok ? 0 : 1;
}
