// A modules folder in which the test gauge stands beside module files that a host must refuse:
// each bad file with the words its refusal gives. Needs GAUGE_MODULE_DIR and BAD_MODULE_DIR.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace bad_modules {

namespace fs = std::filesystem;

struct BadModule {
    const char* name;    // gauge name; the file is <name>.so
    const char* reason;  // words the refusal holds besides the file's name
};

// clang-format off
inline const BadModule refused[] = {
    {"Bad-Truncated",        "truncated"},               // the first 1000 bytes of a real module
    {"Bad-Not-A-Library",    "invalid ELF header"},      // a text file named .so
    {"Bad-No-Linkage",       "exports no Linkage"},      // a real shared library with other symbols
    {"Bad-No-Import-Table",  "exports no ImportTable"},
    {"Bad-Version",          "gauge header version 600"},
    {"Bad-Empty-List",       "its gauge list is empty"},
};
// clang-format on

inline const char* good_module = "Test-Gauge";

// Fills `dir` with the test gauge and every refused file.
inline void make_folder(const fs::path& dir) {
    fs::create_directories(dir);
    const fs::path good = fs::path(GAUGE_MODULE_DIR) / (std::string(good_module) + ".so");
    fs::create_symlink(good, dir / good.filename());

    std::ifstream in(good, std::ios::binary);
    std::vector<char> head(1000);
    in.read(head.data(), std::streamsize(head.size()));
    std::ofstream(dir / "Bad-Truncated.so", std::ios::binary).write(head.data(), in.gcount());

    std::ofstream text(dir / "Bad-Not-A-Library.so");
    for (int i = 0; i < 3; ++i) text << "These are notes, not a shared library, though the name ends in .so.\n";

    for (const BadModule& m : refused) {
        fs::path built = fs::path(BAD_MODULE_DIR) / (std::string(m.name) + ".so");
        if (fs::exists(built)) fs::create_symlink(built, dir / built.filename());
    }
}

}  // namespace bad_modules
