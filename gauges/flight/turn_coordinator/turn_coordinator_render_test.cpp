// The turn coordinator drawn by the real renderer, both copies on one canvas: each turn needle
// lies along its table's direction for the rate of turn and the ball sits in the tube where its
// table puts it, by day (white needle) and under the panel lights (pale yellow needle).
#include <gtest/gtest.h>

#include <string>

#include "host.h"
#include "host/render/testing/pixel_probe.h"
#include "renderer.h"
#include "turn_coordinator_art.h"

namespace {

using namespace turn_coordinator;
using host::render::CabinLight;
using host::render::Renderer;
using host::render::testing::Rgb;

bool white(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool pale_yellow(Rgb c) { return c.r > 200 && c.g > 190 && c.b < 190; }
bool dark(Rgb c) { return c.r < 40 && c.g < 40 && c.b < 40; }
bool light(Rgb c) { return c.r > 120 && c.g > 120; }  // the tube, day or lit

// The pixel `radius` out from `pivot` towards table point `row`, in the copy `dx` to the right.
Rgb towards(const Renderer& r, const NONLINEARITY* table, int row, PIXPOINT pivot, int dx, double radius) {
    const PIXPOINT p = table[row].pt;
    return host::render::testing::towards(r, pivot.x + dx, pivot.y, p.x, p.y, radius);
}

TEST(TurnCoordinatorRender, NeedlesAndBallsReadInBothCopies) {
    constexpr int LEFT = 0, CENTRE = 1, RIGHT = 2;  // rows of the turn tables; the ball tables run right to left
    struct Case {
        double lights, turn, ball;
        CabinLight cabin;
        int turn_row, other_turn_row, ball_row, empty_ball_row;
        bool (*needle_colour)(Rgb);
    } cases[] = {
        {0, 2000, 0, CabinLight::day, RIGHT, CENTRE, 1, 0, white},
        {1, -1024, 127, CabinLight::night, LEFT, RIGHT, 0, 2, pale_yellow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("lights " + std::to_string(c.lights));
        host::Host host(GAUGE_MODULE_DIR);
        host::Gauge& g = host.load("Korvan-Tessal-Turn-Coordinator-2k-v1sfo");
        host.tokens().set(0x0a, c.lights);
        host.tokens().set(0x46, c.turn);
        host.tokens().set(0x45, c.ball);
        host.frame();
        Renderer r(FIRST_OFFICER_OFFSET + FACE_SIZE, FACE_SIZE);
        r.set_cabin_light(c.cabin);
        r.place(g, 0, 0, 1);
        r.redraw();
        for (int dx : {0, FIRST_OFFICER_OFFSET}) {
            const NONLINEARITY* turn = dx ? turn_first_officer : turn_captain;
            const NONLINEARITY* ball = dx ? ball_first_officer : ball_captain;
            EXPECT_TRUE(c.needle_colour(towards(r, turn, c.turn_row, TURN_PIVOT, dx, 120))) << "copy at " << dx;
            EXPECT_TRUE(dark(towards(r, turn, c.other_turn_row, TURN_PIVOT, dx, 120))) << "copy at " << dx;
            EXPECT_TRUE(dark(towards(r, ball, c.ball_row, BALL_PIVOT, dx, BALL_ARM))) << "copy at " << dx;
            EXPECT_TRUE(light(towards(r, ball, c.empty_ball_row, BALL_PIVOT, dx, BALL_ARM))) << "copy at " << dx;
        }
    }
}

}  // namespace
