// What the whole-panel benchmark and the soak run share: every module of the panel loaded into a
// host, the built-in simulation as its data source, and the process's resident memory
// and open descriptors read from /proc.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "host.h"
#include "panel_config.h"
#include "simulation.h"

namespace panel {

// The panel folder: the first argument named --panel=DIR, else the build's.
inline std::filesystem::path panel_dir(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string a = argv[i]; a.rfind("--panel=", 0) == 0) return a.substr(8);
    return DEFAULT_PANEL_DIR;
}

// The panel's gauges, sorted: every gauge its panel.cfg places, once. The test modules built
// beside them in the modules folder are not the panel's. Throws cockpit::ConfigError.
inline std::vector<std::string> module_names(const std::filesystem::path& panel) {
    std::vector<std::string> names;
    for (const auto& w : cockpit::read_panel_config(panel / "panel.cfg", false).windows)
        for (const auto& g : w.gauges) names.push_back(g.name);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

inline double seconds_since(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The CPU time this thread has used, in seconds. The benchmarks time their work by it rather than
// by the wall clock: on a machine shared with other builds the wall clock also counts the time
// the thread waited for a core, which has nothing to do with the work.
inline double thread_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Milliseconds of this thread's CPU time that `work` takes.
template <class F>
double cpu_ms(F&& work) {
    const double t0 = thread_cpu_seconds();
    work();
    return (thread_cpu_seconds() - t0) * 1e3;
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

// Resident memory in kB by kind, from /proc/self/status: "RssAnon" (the process's own memory) or
// "RssFile" (pages of mapped files: the modules' resources read, the libraries' code).
inline long resident_kb_of(const char* kind) {
    long kb = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const size_t n = std::strlen(kind);
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, kind, n) == 0 && line[n] == ':') kb = std::atol(line + n + 1);
        std::fclose(f);
    }
    return kb;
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
