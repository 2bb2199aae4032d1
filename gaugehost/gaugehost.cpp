// gaugehost: the scenario runner and the gauge renderer.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "render_command.h"
#include "script_runner.h"

#ifndef GAUGE_MODULE_DIR
// A relative fallback, so it resolves against the working directory the program is started from.
#define GAUGE_MODULE_DIR "modules"
#endif

namespace {

// Returns the exit status 2, so that a caller can print the help and leave in one statement.
int usage() {
    std::cerr << "usage: gaugehost script FILE [--modules DIR] [--audio record|device|wav=OUT.wav]\n"
                 "                                               (FILE - reads standard input)\n"
                 "       gaugehost render GAUGE FILE.png [--scale S] [--size WxH] [--script FILE] ...\n";
    return 2;
}

int run_script(const std::vector<std::string>& args) {
    std::string file, modules = GAUGE_MODULE_DIR, audio = "record";
    for (size_t i = 0; i < args.size(); ++i) {
        // An option without a value falls through to the usage text: in `script a.txt --audio`
        // nothing follows `--audio`, and a name starting with `--` is not taken as the file. A
        // second file name ends there too, while a repeated option overrides the earlier one.
        if (args[i] == "--modules" && i + 1 < args.size())
            modules = args[++i];
        else if (args[i] == "--audio" && i + 1 < args.size())
            audio = args[++i];
        else if (file.empty() && (args[i] == "-" || args[i].rfind("--", 0) != 0))
            file = args[i];
        else
            return usage();
    }
    if (file.empty()) return usage();
    // Declared outside the branch because `in` may point to it until the run ends.
    std::ifstream stream;
    std::istream* in = &std::cin;
    if (file != "-") {
        stream.open(file);
        if (!stream) {
            std::cerr << "gaugehost: cannot open scenario " << file << "\n";
            return 2;
        }
        in = &stream;
    }
    return host::run_script(*in, std::cout, {modules, audio, {}});
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage();
    std::string command = args.front();
    // Drops the command word, so that the handlers see only their own arguments.
    args.erase(args.begin());
    if (command == "script") return run_script(args);
    if (command == "render") return host::render::render_main(args, GAUGE_MODULE_DIR);
    return usage();
}
