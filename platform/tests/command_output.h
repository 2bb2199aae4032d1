// For tests that start another program: what a shell command writes to its standard output.
#pragma once

#include <cstdio>
#include <string>

inline std::string command_output(const std::string& command) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char line[256];
    while (std::fgets(line, sizeof line, p)) out += line;
    pclose(p);
    return out;
}
