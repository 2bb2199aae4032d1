// What the whole-panel benchmark and the soak run share: every module found in the modules folder
// loaded into a host, the built-in simulation as its data source, and the process's resident memory
// and open descriptors read from /proc.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "host.h"
#include "simulation.h"

namespace panel {

// The gauge names of the modules in `dir`, sorted: every "<gauge name>.so", so that modules
// landing later are covered without a list to keep.
inline std::vector<std::string> module_names(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".so") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

inline double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Resident memory in kB (second field of /proc/self/statm, in pages).
inline long resident_kb() {
    long size = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &size, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Open file descriptors, the directory's own included.
inline long open_fds() {
    long n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

// The modules folder: the first argument named --modules=DIR, else the build's.
inline std::filesystem::path modules_dir(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string a = argv[i]; a.rfind("--modules=", 0) == 0) return a.substr(10);
    return GAUGE_MODULE_DIR;
}

}  // namespace panel
