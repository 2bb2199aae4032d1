// Named shared regions as POSIX shared memory, one object per region and run:
//   /dev/shm/gaugeplatform.<uid>.<session>.<name, escaped>
// The session is "<pid>-<start time>-<run>" of the process that began the run, so no later run can
// come upon an earlier run's object; objects whose run no longer lives are removed when a run begins.
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "failure.h"
#include "platform.h"

struct platform_shared_region {
    int fd;
    uint32_t size;
};

namespace {

std::mutex regions_lock;
std::string session_id;
bool session_owner = false;
// Handles are never closed, as modules keep them for the whole run; the tables outlive static
// destruction so that a module's late call still finds them.
std::map<std::string, platform_shared_region*>& regions = *new std::map<std::string, platform_shared_region*>;
std::vector<platform_shared_region*>& every_region = *new std::vector<platform_shared_region*>;
std::map<void*, size_t>& views = *new std::map<void*, size_t>;
thread_local uint32_t last_error = PLATFORM_ERROR_NONE;

std::string prefix() { return "gaugeplatform." + std::to_string(getuid()) + "."; }

// Start time of a live process, in clock ticks since boot; empty when it does not run.
std::string start_time(long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return {};
    size_t close = line.rfind(')');
    if (close == std::string::npos) return {};
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) return field;  // starttime is the 22nd field
    return {};
}

// A session "<pid>-<start time>-<run>" lives while its process does.
bool session_alive(const std::string& session) {
    long pid;
    char dash;
    std::istringstream in(session);
    std::string start;
    if (!(in >> pid >> dash) || dash != '-' || !std::getline(in, start, '-')) return false;
    return start_time(pid) == start;
}

// Removes the objects of the sessions that `doomed` picks.
template <class Pick>
void remove_objects(Pick doomed) {
    DIR* dir = opendir("/dev/shm");
    if (!dir) return;
    const std::string mine = prefix();
    while (dirent* entry = readdir(dir)) {
        std::string file = entry->d_name;
        if (file.compare(0, mine.size(), mine) != 0) continue;
        std::string session = file.substr(mine.size(), file.find('.', mine.size()) - mine.size());
        if (doomed(session)) shm_unlink(("/" + file).c_str());
    }
    closedir(dir);
}

void end_session() {
    std::string ending;
    {
        std::lock_guard<std::mutex> guard(regions_lock);
        if (!session_owner) return;
        ending = session_id;
    }
    remove_objects([&](const std::string& s) { return s == ending; });
}

const char* begin_session_locked() {
    // A process may begin several runs (the tests do); each leaves nothing to the next.
    static unsigned runs = 0;
    if (session_owner) {
        std::string ended = session_id;
        remove_objects([&](const std::string& s) { return s == ended; });
    }
    session_id = std::to_string(getpid()) + "-" + start_time(getpid()) + "-" + std::to_string(++runs);
    session_owner = true;
    setenv(PLATFORM_SESSION_VARIABLE, session_id.c_str(), 1);
    regions.clear();  // handles of an earlier run name other objects; modules may still hold them
    static bool registered = (std::atexit(end_session), true);
    (void)registered;
    remove_objects([](const std::string& s) { return !session_alive(s); });
    return session_id.c_str();
}

const std::string& session_locked() {
    if (session_id.empty()) {
        // A run whose process is gone (killed, say) is not joined: its regions are an earlier run's.
        const char* joined = std::getenv(PLATFORM_SESSION_VARIABLE);
        if (joined && *joined && !std::strchr(joined, '/') && !std::strchr(joined, '.') && session_alive(joined))
            session_id = joined;
        else
            begin_session_locked();
    }
    return session_id;
}

std::string object_name(const char* name) {
    std::string object = "/" + prefix() + session_locked() + ".";
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) {
        if (std::isalnum(*p) || *p == '_' || *p == '-') {
            object += char(*p);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", *p);
            object += escaped;
        }
    }
    return object;
}

uint32_t error_of(int e) {
    switch (e) {
    case EACCES: case EPERM: return PLATFORM_ERROR_ACCESS_DENIED;
    case ENOMEM: case ENOSPC: case EMFILE: case ENFILE: return PLATFORM_ERROR_NOT_ENOUGH_MEMORY;
    case EINVAL: case ENAMETOOLONG: return PLATFORM_ERROR_INVALID_PARAMETER;
    default: return PLATFORM_ERROR_GEN_FAILURE;
    }
}

// The size of an object another process has just created, once its creator has set it.
off_t settled_size(int fd) {
    struct stat st {};
    for (int tries = 0; tries < 1000; ++tries) {
        if (fstat(fd, &st) != 0) return -1;
        if (st.st_size > 0) return st.st_size;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return st.st_size;
}

// Says once per object and reason why an object is refused: modules have no way to say it.
void report_refusal(const std::string& object, const std::string& why) {
    static std::set<std::string>& reported = *new std::set<std::string>;
    if (!reported.insert(object + "\n" + why).second) return;
    std::fprintf(stderr, "platform: shared region /dev/shm%s refused: %s\n", object.c_str(), why.c_str());
}

std::string octal_mode(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "0%03o", unsigned(mode & 0777));
    return text;
}

// Whether an object found under the record's name may serve as the record: a regular object of
// this user, closed to everyone else, at least `size` bytes. Another program made it, so its
// type, owner, mode and size are all its maker's; mapping `size` bytes of a smaller one would
// fault on the first access past its end. Gives the platform error code, having said why.
uint32_t check_existing(int fd, const std::string& object, uint32_t size, off_t& actual) {
    struct stat st {};
    if (fstat(fd, &st) != 0) return error_of(errno);
    if (!S_ISREG(st.st_mode)) {
        report_refusal(object, std::string("not a regular object but ") +
                                   (S_ISFIFO(st.st_mode) ? "a FIFO" : S_ISSOCK(st.st_mode) ? "a socket" : "a device"));
        return PLATFORM_ERROR_ACCESS_DENIED;
    }
    if (st.st_uid != geteuid()) {
        report_refusal(object, "owned by user " + std::to_string(st.st_uid) + ", not by this user (" +
                                   std::to_string(geteuid()) + ")");
        return PLATFORM_ERROR_ACCESS_DENIED;
    }
    if (st.st_mode & 077) {
        report_refusal(object, "mode " + octal_mode(st.st_mode) + " opens it to other users (0600 expected)");
        return PLATFORM_ERROR_ACCESS_DENIED;
    }
    actual = settled_size(fd);
    if (actual < off_t(size)) {
        report_refusal(object, "it holds " + std::to_string(actual) + " bytes, fewer than the " + std::to_string(size) +
                                   " asked for");
        return PLATFORM_ERROR_INVALID_PARAMETER;
    }
    return PLATFORM_ERROR_NONE;
}

}  // namespace

extern "C" {

uint32_t platform_last_error(void) { return last_error; }

PLATFORM_SHARED_REGION platform_shared_create(const char* name, uint32_t size) {
    int32_t code;
    if (platform_injected_failure(PLATFORM_CALL_SHARED_CREATE, &code)) {
        last_error = uint32_t(code);
        return nullptr;
    }
    if (!name || !*name || size == 0) {
        last_error = PLATFORM_ERROR_INVALID_PARAMETER;
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(regions_lock);
    std::string object = object_name(name);
    if (auto it = regions.find(object); it != regions.end()) {
        last_error = PLATFORM_ERROR_ALREADY_EXISTS;
        return it->second;
    }
    uint32_t outcome = PLATFORM_ERROR_NONE;
    int fd = shm_open(object.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        // A new object is zero-filled by giving it its size.
        if (fchmod(fd, 0600) != 0 || ftruncate(fd, off_t(size)) != 0) {
            last_error = error_of(errno);
            close(fd);
            shm_unlink(object.c_str());
            return nullptr;
        }
    } else if (errno == EEXIST) {
        // Never blocks, not even on a FIFO someone left under the name.
        fd = shm_open(object.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd < 0) {
            int e = errno;
            report_refusal(object, std::string("cannot open what is there: ") + std::strerror(e));
            last_error = error_of(e);
            return nullptr;
        }
        outcome = PLATFORM_ERROR_ALREADY_EXISTS;
    }
    if (fd < 0) {
        last_error = error_of(errno);
        return nullptr;
    }
    off_t actual = off_t(size);
    if (outcome == PLATFORM_ERROR_ALREADY_EXISTS) {
        if (uint32_t refused = check_existing(fd, object, size, actual)) {
            last_error = refused;
            close(fd);
            return nullptr;
        }
    }
    auto* region = new platform_shared_region{fd, uint32_t(actual)};
    regions[object] = region;
    every_region.push_back(region);
    last_error = outcome;
    return region;
}

void* platform_shared_map(PLATFORM_SHARED_REGION region, uint32_t bytes) {
    int32_t code;
    if (platform_injected_failure(PLATFORM_CALL_SHARED_MAP, &code)) {
        last_error = uint32_t(code);
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(regions_lock);
    if (!region || bytes > region->size) {
        last_error = PLATFORM_ERROR_INVALID_PARAMETER;
        return nullptr;
    }
    size_t length = bytes ? bytes : region->size;
    void* view = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, region->fd, 0);
    if (view == MAP_FAILED) {
        last_error = error_of(errno);
        return nullptr;
    }
    views[view] = length;
    last_error = PLATFORM_ERROR_NONE;
    return view;
}

int32_t platform_shared_unmap(void* view) {
    std::lock_guard<std::mutex> guard(regions_lock);
    auto it = views.find(view);
    if (it == views.end()) return 0;
    munmap(it->first, it->second);
    views.erase(it);
    return 1;
}

const char* platform_begin_session(void) {
    std::lock_guard<std::mutex> guard(regions_lock);
    return begin_session_locked();
}

const char* platform_session(void) {
    std::lock_guard<std::mutex> guard(regions_lock);
    return session_locked().c_str();
}

int32_t platform_shared_read(const char* name, void* out, uint32_t capacity) {
    if (!name || !*name) return -1;
    std::lock_guard<std::mutex> guard(regions_lock);
    int fd = shm_open(object_name(name).c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) return -1;
    struct stat st {};
    int32_t size = -1;
    if (fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size <= INT32_MAX) {
        size = int32_t(st.st_size);
        size_t length = std::min<size_t>(capacity, size_t(size));
        if (length > 0 && out) {
            void* view = mmap(nullptr, length, PROT_READ, MAP_SHARED, fd, 0);
            if (view == MAP_FAILED) {
                size = -1;
            } else {
                std::memcpy(out, view, length);
                munmap(view, length);
            }
        }
    }
    close(fd);
    return size;
}

}  // extern "C"
