// The help viewer: reports every request to the host and, in interactive use, hands an existing
// file to the desktop's viewer. No shell takes part, and the name is one argument that cannot pass
// for an option, so no file name can change what runs. The viewer runs on its own: the panel goes
// on while it is open.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "failure.h"
#include "platform.h"

extern char** environ;

namespace {

std::mutex help_lock;
platform_help_observer help_observer = nullptr;
void* help_context = nullptr;
bool desktop = false;
std::vector<pid_t> viewers;  // started and not yet reaped

// Reaps the viewers that have ended, so that none stays a zombie. Call under help_lock.
void reap_viewers() {
    std::erase_if(viewers, [](pid_t viewer) {
        int status;
        return waitpid(viewer, &status, WNOHANG) != 0;
    });
}

// Starts the viewer without waiting for it: with no desktop session to hand the file to, the
// viewer stays in the foreground until its window closes. It reads nothing of the host's input
// and writes nothing into the host's output (a scenario, a trace). Call under help_lock.
void open_on_desktop(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';  // the modules name their files with either separator
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    if (path[0] != '/') path = "./" + path;
    char program[] = "xdg-open";
    char* argv[] = {program, path.data(), nullptr};
    posix_spawn_file_actions_t streams;
    if (posix_spawn_file_actions_init(&streams) != 0) return;
    posix_spawn_file_actions_addopen(&streams, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&streams, 2, 1);
    pid_t child;
    if (posix_spawnp(&child, program, &streams, nullptr, argv, environ) == 0) viewers.push_back(child);
    posix_spawn_file_actions_destroy(&streams);
}

}  // namespace

extern "C" {

int32_t platform_help_open(void* module, const char* file, uint32_t command, uintptr_t) {
    if (platform_injected_failure(PLATFORM_CALL_HELP, nullptr) || !file || !*file) return 0;
    platform_help_observer observer;
    void* context;
    {
        std::lock_guard<std::mutex> guard(help_lock);
        observer = help_observer;
        context = help_context;
    }
    if (observer) observer(context, module, file, command);
    std::lock_guard<std::mutex> guard(help_lock);
    reap_viewers();
    if (desktop) open_on_desktop(file);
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
