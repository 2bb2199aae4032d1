// The help viewer: reports every request to the host and, in interactive use, hands an existing
// file to the desktop's viewer. No shell takes part, and the file is one absolute path, which no
// viewer takes for an option, so no file name can change what runs. The viewer runs on its own:
// the panel goes on while it is open.
//
// Help names are relative to the help folder: the simulator's own folder in the modules' terms,
// whose gauges folder holds the modules. Here that is the folder above the one the asking module's
// file lies in, wherever the program was started (the build lays out modules/ and gauges/ side by
// side); a request that names no loaded module takes the working folder. A name that is absolute,
// climbs out with "..", or leads out through a link is refused, so that a module cannot have any
// other file opened. The desktop has no viewer for the old help format, so a help file "X.HLP" is
// shown from its readable page "X.html" beside it when the panel ships one.
#include <fcntl.h>
#include <link.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "failure.h"
#include "platform.h"

extern char** environ;

namespace fs = std::filesystem;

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

// The folder above the one holding the file of the module loaded at `module`, or the working
// folder when `module` is no loaded module's address; made canonical, empty when it cannot be.
fs::path help_folder_of(void* module) {
    struct Search {
        uintptr_t load_address;
        std::string file;
    } search{reinterpret_cast<uintptr_t>(module), {}};
    if (module)
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void* data) {
                auto* s = static_cast<Search*>(data);
                if (info->dlpi_addr != s->load_address || !info->dlpi_name) return 0;
                s->file = info->dlpi_name;
                return 1;
            },
            &search);
    std::error_code error;
    const fs::path start = search.file.empty() ? fs::current_path(error) : fs::path(search.file).parent_path() / "..";
    if (error) return {};
    fs::path folder = fs::canonical(start, error);
    return error ? fs::path() : folder;
}

// The name as a path inside the help folder, or nothing when it would lead outside. The modules
// name their files with either separator.
std::optional<fs::path> inside_help_folder(const fs::path& folder, std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    const fs::path path(name);
    if (folder.empty() || path.empty() || path.has_root_path()) return std::nullopt;
    for (const fs::path& part : path)
        if (part == "..") return std::nullopt;
    // Links followed: the real place must still lie in the folder.
    std::error_code error;
    const fs::path real = fs::weakly_canonical(folder / path, error);
    if (error) return std::nullopt;
    auto [f, r] = std::mismatch(folder.begin(), folder.end(), real.begin(), real.end());
    if (f != folder.end()) return std::nullopt;
    return folder / path;
}

bool regular_file(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// What the desktop is to show for a help file (a path in the help folder): the readable page of a
// help file when there is one (and it too lies in the folder), otherwise the file itself.
std::optional<fs::path> page_to_show(const fs::path& folder, const fs::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    if (extension == ".hlp") {
        fs::path page = file;
        page.replace_extension(".html");
        if (inside_help_folder(folder, page.lexically_relative(folder).string()) && regular_file(page)) return page;
    }
    if (regular_file(file)) return file;
    return std::nullopt;
}

// Starts the viewer without waiting for it: with no desktop session to hand the file to, the
// viewer stays in the foreground until its window closes. It reads nothing of the host's input
// and writes nothing into the host's output (a scenario, a trace). Call under help_lock.
void open_on_desktop(const fs::path& folder, const fs::path& file) {
    std::optional<fs::path> page = page_to_show(folder, file);
    if (!page) return;
    std::string path = page->string();  // absolute, and so never taken for an option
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
    const fs::path folder = help_folder_of(module);
    std::optional<fs::path> inside = inside_help_folder(folder, file);
    platform_help_observer observer;
    void* context;
    {
        std::lock_guard<std::mutex> guard(help_lock);
        observer = help_observer;
        context = help_context;
    }
    if (observer) observer(context, module, file, command);
    if (!inside) return 0;
    std::lock_guard<std::mutex> guard(help_lock);
    reap_viewers();
    if (desktop) open_on_desktop(folder, *inside);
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
