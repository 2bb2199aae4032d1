// region_tool: another process of a run, opening a named region as a module would.
//   region_tool write NAME SIZE INDEX VALUE   joins the run of the environment's session, creates or
//                                            opens NAME, stores VALUE in 32-bit field INDEX, prints
//                                            "<last error> <fields...>"
//   region_tool host NAME SIZE VALUE          begins a run of its own, creates NAME with VALUE in
//                                            field 0, prints the session id and waits to be killed
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform.h"

int main(int argc, char** argv) {
    std::string command = argc > 1 ? argv[1] : "";
    if (!((command == "write" && argc == 6) || (command == "host" && argc == 5))) {
        std::fprintf(stderr, "usage: region_tool write NAME SIZE INDEX VALUE | region_tool host NAME SIZE VALUE\n");
        return 2;
    }
    if (command == "host") platform_begin_session();
    uint32_t size = uint32_t(std::strtoul(argv[3], nullptr, 0));
    PLATFORM_SHARED_REGION region = platform_shared_create(argv[2], size);
    uint32_t error = platform_last_error();
    auto* fields = static_cast<int32_t*>(region ? platform_shared_map(region, size) : nullptr);
    if (!fields) {
        std::fprintf(stderr, "region_tool: cannot open region %s (error %u)\n", argv[2], error);
        return 1;
    }
    if (command == "host") {
        fields[0] = int32_t(std::strtol(argv[4], nullptr, 0));
        std::printf("%s\n", platform_session());
        std::fflush(stdout);
        for (;;) pause();
    }
    fields[std::strtoul(argv[4], nullptr, 0)] = int32_t(std::strtol(argv[5], nullptr, 0));
    std::printf("%u", error);
    for (uint32_t i = 0; i < size / 4; ++i) std::printf(" %d", fields[i]);
    std::printf("\n");
    std::fflush(stdout);
    return 0;
}
