// A module whose shared record another program has already made unfit (too small, or open to
// other users): the platform refuses the object and names it, and the module runs on without its
// record as it does when the record cannot be made at all: it draws, its clicks are harmless.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "host.h"
#include "platform.h"
#include "renderer.h"

namespace {

using namespace host;

struct Unfit {
    const char* what;
    off_t size;
    mode_t mode;
    const char* said;
};

const Unfit unfit[] = {
    {"smaller", 4, 0600, "it holds 4 bytes, fewer than"},
    {"open to all", 4096, 0666, "mode 0666 opens it to other users"},
};

struct RecordUser {
    const char* gauge;
    const char* record;
    // What the module shows and does without it; `events` counts the events it sends.
    std::function<void(Host&, Gauge&, const int& events)> without_record;
};

// Leaves an object under the record's name in this run, as another program of the run would.
void plant(const char* record, const Unfit& u) {
    const std::string object =
        "/gaugeplatform." + std::to_string(getuid()) + "." + platform_session() + "." + record;
    int fd = shm_open(object.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0) << object;
    EXPECT_EQ(ftruncate(fd, u.size), 0);
    EXPECT_EQ(fchmod(fd, u.mode), 0);
    close(fd);
}

const RecordUser users[] = {
    {"Korvan-Tessal-Captains-Overhead-2k-v1s", "UlmarMagnetoSharedMemoryObject",
     [](Host& h, Gauge& g, const int&) {
         // Mirroring asked for, yet the levers stay at OFF and the master bar shows down.
         ASSERT_FALSE(h.tokens().set(0x83, 1).has_value());
         ASSERT_FALSE(h.tokens().set(0x84, 3).has_value());
         h.frame();
         EXPECT_EQ(g.elements[13]->picture, 1);
         EXPECT_EQ(g.elements[14]->picture, 0);
         EXPECT_EQ(g.elements[15]->picture, 0);
     }},
    {"Korvan-ASTRANE-VUVEDAD-2K-v1s", "AstraneDOVADSharedMemoryObject",
     [](Host& h, Gauge&, const int& events) {
         // Engaged, yet the servo law sends nothing.
         ASSERT_FALSE(h.tokens().set(0x67, 1).has_value());
         int before = events;
         h.frame();
         h.frame();
         EXPECT_EQ(events, before);
     }},
};

TEST(RefusedRegion, ModuleRunsWithoutItsRecordAndTheObjectIsNamed) {
    for (const RecordUser& user : users)
        for (const Unfit& u : unfit) {
            SCOPED_TRACE(std::string(user.gauge) + ", " + u.what);
            platform_begin_session();
            plant(user.record, u);
            int events = 0;
            Host h(GAUGE_MODULE_DIR);
            h.events().subscribe([&](const SimEvent&) { ++events; });
            ::testing::internal::CaptureStderr();
            Gauge& g = h.load(user.gauge);
            std::string said = ::testing::internal::GetCapturedStderr();
            EXPECT_NE(said.find(std::string(user.record) + " refused: " + u.said), std::string::npos) << said;

            user.without_record(h, g, events);
            for (const MouseArea& a : g.areas) {
                h.click(g, a.x + a.width / 2, a.y + a.height / 2);
                h.frame();
            }
            render::Renderer r(g.root_size.x, g.root_size.y);
            r.place(g, 0, 0, 1);
            r.redraw();
            EXPECT_EQ(r.pixel(g.root_size.x / 2, g.root_size.y / 2) >> 24, 0xFFu) << "the face is drawn";
            h.kill(g);
            h.install(g);
            h.frame();
        }
}

}  // namespace
