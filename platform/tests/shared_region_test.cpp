// Named shared regions: one record per name for the whole run, across processes, never carried
// over from an earlier run.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "command_output.h"
#include "platform.h"

namespace {

// The files of a session's regions.
std::vector<std::filesystem::path> region_files(const std::string& session) {
    std::vector<std::filesystem::path> files;
    std::string prefix = "gaugeplatform." + std::to_string(getuid()) + "." + session + ".";
    for (const auto& f : std::filesystem::directory_iterator("/dev/shm"))
        if (f.path().filename().string().rfind(prefix, 0) == 0) files.push_back(f.path());
    return files;
}

int32_t* open_fields(const char* name, uint32_t size, uint32_t expected_error) {
    PLATFORM_SHARED_REGION region = platform_shared_create(name, size);
    EXPECT_NE(region, nullptr);
    EXPECT_EQ(platform_last_error(), expected_error) << name;
    return static_cast<int32_t*>(platform_shared_map(region, size));
}

class SharedRegion : public ::testing::Test {
protected:
    void SetUp() override {
        platform_clear_failures();
        session = platform_begin_session();
    }
    std::string session;
};

TEST_F(SharedRegion, CreatedZeroedOwnerOnlyAndAliveAfterUnmap) {
    int32_t* fields = open_fields("UnitRecord", 12, PLATFORM_ERROR_NONE);
    ASSERT_NE(fields, nullptr);
    EXPECT_EQ(fields[0] | fields[1] | fields[2], 0);
    fields[1] = -7;
    EXPECT_EQ(platform_shared_unmap(fields), 1);

    int32_t* again = open_fields("UnitRecord", 12, PLATFORM_ERROR_ALREADY_EXISTS);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again[1], -7);
    int32_t read[3];
    EXPECT_EQ(platform_shared_read("UnitRecord", read, sizeof read), 12);
    EXPECT_EQ(read[1], -7);
    EXPECT_EQ(platform_shared_read("NoSuchRecord", read, sizeof read), -1);

    std::vector<std::filesystem::path> files = region_files(session);
    ASSERT_EQ(files.size(), 1u);
    struct stat st;
    ASSERT_EQ(stat(files[0].c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SharedRegion, TwoProcessesOfARunShareOneRecord) {
    int32_t* fields = open_fields("PairRecord", 20, PLATFORM_ERROR_NONE);
    ASSERT_NE(fields, nullptr);
    fields[1] = 41;
    // The tool inherits the run's session from the environment.
    EXPECT_EQ(command_output(std::string(REGION_TOOL) + " write PairRecord 20 4 -80"), "183 0 41 0 0 -80\n");
    EXPECT_EQ(fields[4], -80);
    // A region the other process made is the run's too.
    EXPECT_EQ(command_output(std::string(REGION_TOOL) + " write 'Made Elsewhere' 12 0 5"), "0 5 0 0\n");
    int32_t* elsewhere = open_fields("Made Elsewhere", 12, PLATFORM_ERROR_ALREADY_EXISTS);
    ASSERT_NE(elsewhere, nullptr);
    EXPECT_EQ(elsewhere[0], 5);
}

// Begins a run in another process with `value` in field 0 of region `name`, kills it with SIGKILL
// while its region exists, and gives that run's session.
std::string killed_run(const char* name, const char* value) {
    int out[2];
    if (pipe(out) != 0) return "";
    pid_t host = fork();
    if (host < 0) return "";
    if (host == 0) {
        dup2(out[1], 1);
        execl(REGION_TOOL, REGION_TOOL, "host", name, "12", value, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    char line[128] = {};
    EXPECT_GT(read(out[0], line, sizeof line - 1), 0);
    close(out[0]);
    std::string session(line, std::strcspn(line, "\n"));
    EXPECT_EQ(region_files(session).size(), 1u);
    kill(host, SIGKILL);
    waitpid(host, nullptr, 0);
    return session;
}

TEST_F(SharedRegion, KilledRunLeavesNothingToTheNext) {
    std::string killed_session = killed_run("CrashRecord", "1234");
    EXPECT_NE(killed_session, session);

    // The next run starts clean: its record is new and zero, and the killed run's file is gone.
    session = platform_begin_session();
    int32_t* fields = open_fields("CrashRecord", 12, PLATFORM_ERROR_NONE);
    ASSERT_NE(fields, nullptr);
    EXPECT_EQ(fields[0], 0);
    EXPECT_TRUE(region_files(killed_session).empty());
}

TEST_F(SharedRegion, ProcessNamingAKilledRunBeginsItsOwn) {
    std::string killed_session = killed_run("CrashRecord", "1234");
    ASSERT_FALSE(killed_session.empty());
    // Told of the dead run by its environment, the process neither finds nor keeps that run's record.
    std::string env = std::string(PLATFORM_SESSION_VARIABLE) + "=" + killed_session + " ";
    EXPECT_EQ(command_output(env + REGION_TOOL + " write CrashRecord 12 1 5"), "0 0 5 0\n");
    EXPECT_TRUE(region_files(killed_session).empty());
}

// An object that another program left under a record's name, unfit for the record: the platform
// refuses it with the code and says why on standard error, naming the object and what it found.
struct Planted {
    const char* what;
    uint32_t size;      // bytes the other program gave it
    mode_t mode;        // S_IFREG objects are made with shm_open, S_IFIFO with mkfifo
    uid_t owner;        // 0: this user
    uint32_t code;
    const char* said;   // words of the message besides the object's name
};

// clang-format off
const Planted planted[] = {
    {"smaller",        4, S_IFREG | 0600, 0,     PLATFORM_ERROR_INVALID_PARAMETER, "it holds 4 bytes, fewer than the 12 asked for"},
    {"empty",          0, S_IFREG | 0600, 0,     PLATFORM_ERROR_INVALID_PARAMETER, "it holds 0 bytes, fewer than the 12"},
    {"group readable", 12, S_IFREG | 0640, 0,    PLATFORM_ERROR_ACCESS_DENIED,     "mode 0640 opens it to other users"},
    {"world writable", 64, S_IFREG | 0666, 0,    PLATFORM_ERROR_ACCESS_DENIED,     "mode 0666 opens it to other users"},
    {"someone else's", 12, S_IFREG | 0600, 65534, PLATFORM_ERROR_ACCESS_DENIED,    "owned by user 65534, not by this user"},
    {"a FIFO",         0, S_IFIFO | 0600, 0,     PLATFORM_ERROR_ACCESS_DENIED,     "not a regular object but a FIFO"},
};
// clang-format on

TEST_F(SharedRegion, ObjectUnfitForTheRecordIsRefusedAndNamed) {
    for (const Planted& p : planted) {
        SCOPED_TRACE(p.what);
        if (p.owner && geteuid() != 0) {
            std::printf("skipped: giving an object to another user needs root\n");
            continue;
        }
        session = platform_begin_session();
        const std::string object = "gaugeplatform." + std::to_string(getuid()) + "." + session + ".PlantedRecord";
        if (S_ISFIFO(p.mode)) {
            ASSERT_EQ(mkfifo(("/dev/shm/" + object).c_str(), p.mode & 0777), 0);
        } else {
            int fd = shm_open(("/" + object).c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(ftruncate(fd, p.size), 0);
            ASSERT_EQ(fchmod(fd, p.mode & 0777), 0);
            if (p.owner) {
                ASSERT_EQ(fchown(fd, p.owner, getgid()), 0);
            }
            close(fd);
        }

        ::testing::internal::CaptureStderr();
        PLATFORM_SHARED_REGION region = platform_shared_create("PlantedRecord", 12);
        uint32_t error = platform_last_error();
        std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(region, nullptr);
        EXPECT_EQ(error, p.code);
        EXPECT_NE(said.find("/dev/shm/" + object + " refused: "), std::string::npos) << said;
        EXPECT_NE(said.find(p.said), std::string::npos) << said;
    }
}

// A larger object of this user, closed to others, serves: the record is its first bytes.
TEST_F(SharedRegion, LargerObjectServes) {
    const std::string object = "/gaugeplatform." + std::to_string(getuid()) + "." + session + ".RoomyRecord";
    int fd = shm_open(object.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, 4096), 0);
    close(fd);
    int32_t* fields = open_fields("RoomyRecord", 12, PLATFORM_ERROR_ALREADY_EXISTS);
    ASSERT_NE(fields, nullptr);
    fields[2] = 9;
    EXPECT_EQ(platform_shared_unmap(fields), 1);
}

struct Injected {
    uint32_t call;
    uint32_t code;
};

class SharedRegionFailures : public SharedRegion, public ::testing::WithParamInterface<Injected> {};

TEST_P(SharedRegionFailures, GiveNothingAndTheCode) {
    platform_fail_call(GetParam().call, int32_t(GetParam().code), 0, 1);
    PLATFORM_SHARED_REGION region = platform_shared_create("FailingRecord", 20);
    void* view = region ? platform_shared_map(region, 20) : nullptr;
    EXPECT_EQ(view, nullptr);
    EXPECT_EQ(platform_last_error(), GetParam().code);
    // The failure was for one call only.
    region = platform_shared_create("FailingRecord", 20);
    EXPECT_NE(region ? platform_shared_map(region, 20) : nullptr, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Calls, SharedRegionFailures,
                         ::testing::Values(Injected{PLATFORM_CALL_SHARED_CREATE, PLATFORM_ERROR_ACCESS_DENIED},
                                           Injected{PLATFORM_CALL_SHARED_MAP, PLATFORM_ERROR_NOT_ENOUGH_MEMORY}),
                         [](const auto& info) {
                             return std::string(info.param.call == PLATFORM_CALL_SHARED_CREATE ? "create" : "map");
                         });

}  // namespace
