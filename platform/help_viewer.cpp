// The help viewer: reports every request to the host and, in interactive use, hands an existing
// file to the desktop's viewer. No shell takes part, and the name is one argument that cannot pass
// for an option, so no file name can change what runs.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <mutex>
#include <string>

#include "failure.h"
#include "platform.h"

extern char** environ;

namespace {

std::mutex help_lock;
platform_help_observer help_observer = nullptr;
void* help_context = nullptr;
bool desktop = false;

void open_on_desktop(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';  // the modules name their files with either separator
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    if (path[0] != '/') path = "./" + path;
    char program[] = "xdg-open";
    char* argv[] = {program, path.data(), nullptr};
    pid_t child;
    if (posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0) return;
    // xdg-open hands the file on and returns at once; reap it so it leaves no zombie.
    int status;
    waitpid(child, &status, 0);
}

}  // namespace

extern "C" {

int32_t platform_help_open(void* module, const char* file, uint32_t command, uintptr_t) {
    if (platform_injected_failure(PLATFORM_CALL_HELP, nullptr) || !file || !*file) return 0;
    platform_help_observer observer;
    void* context;
    bool open_file;
    {
        std::lock_guard<std::mutex> guard(help_lock);
        observer = help_observer;
        context = help_context;
        open_file = desktop;
    }
    if (observer) observer(context, module, file, command);
    if (open_file) open_on_desktop(file);
    return 1;
}

void platform_set_help_observer(platform_help_observer observer, void* context) {
    std::lock_guard<std::mutex> guard(help_lock);
    help_observer = observer;
    help_context = context;
}

void platform_set_help_desktop(int32_t enabled) {
    std::lock_guard<std::mutex> guard(help_lock);
    desktop = enabled != 0;
}

}  // extern "C"
