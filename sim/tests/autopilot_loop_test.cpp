// The autopilot control unit's servo law flying the simulation in closed loop. The law is written
// out here as the unit computes it, so that the command signs and gains can be checked against the
// aircraft without the unit's module; the same loop runs through the module where it is built.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "simulation.h"
#include "units.h"
#include "vec.h"

namespace {

using sim::Simulation;
using sim::Situation;

struct ServoLaw {
    int rudder_sensitivity = 0, aileron_sensitivity = 0, elevator_sensitivity = 0, pitch_setting = 0, bank_setting = 0;
    double pitch_integral = 0;

    // One update while engaged: the rudder, aileron and elevator commands, in the order sent.
    void update(Simulation& s) {
        double heading = s.token_value(0x54), setting = s.token_value(0x6b), pitch = s.token_value(0x4e),
               bank = s.token_value(0x50), suction = s.token_value(0x161);
        double oil = std::max({s.token_value(0x94), s.token_value(0xb7), s.token_value(0xda), s.token_value(0xfd)});
        double supply = oil * 55.0 / 16384.0 * (1.0 / 42.0), suction_factor = suction * 0.2;
        double rudder = 0;
        if (std::abs(bank_setting) < 10) {
            double e = heading - setting;
            if (e > 180) e -= 360;
            if (e < -180) e += 360;
            rudder = std::clamp(e, -5.0, 5.0) * -1000 * (rudder_sensitivity + 24) * suction_factor * supply * 0.125;
        }
        double p = std::clamp(pitch_setting / 2 + pitch, -3.0, 3.0);
        pitch_integral = std::clamp(pitch_integral + p, -100.0, 100.0);
        double elevator = (25 * pitch_integral + 1000 * p) * (elevator_sensitivity + 24) * suction_factor * supply * 0.125;
        double b = std::clamp(bank - bank_setting / 2, -3.0, 3.0);
        double aileron = b * 1000 * (aileron_sensitivity + 24) * suction_factor * supply * 0.125;
        auto command = [](double c) { return int32_t(std::clamp(std::trunc(c), -16384.0, 16384.0)); };
        send(s, 0x100a0, command(rudder));
        send(s, 0x1009f, command(aileron));
        send(s, 0x1009e, command(elevator));
    }
    static void send(Simulation& s, uint32_t id, int32_t v) { s.receive({"", id, uint32_t(v), host::EventSource::script}); }
};

// Frames as the host runs them: the source advances, then the unit updates.
void frames(Simulation& s, ServoLaw& law, double seconds, double& worst_heading, double& worst_pitch, double target) {
    for (int i = 0; i < int(seconds * 18); ++i) {
        s.advance(1.0 / 18);
        if (s.token_value(0x67) == 1.0) law.update(s);
        worst_heading = std::max(worst_heading, std::fabs(sim::wrap_180(s.token_value(0x54) - target)));
        worst_pitch = std::max(worst_pitch, std::fabs(s.token_value(0x4e)));
    }
}

TEST(AutopilotLoop, TurnsToTheHeadingSettingAndHoldsHeadingAndPitch) {
    for (double offset : {20.0, -20.0}) {
        Simulation s(Situation::cruise);
        ServoLaw law;
        for (int i = 0; i < std::abs(int(offset)); ++i)
            ServoLaw::send(s, offset > 0 ? 0x10157 : 0x10158, 0);
        double target = 90 + offset;
        ServoLaw::send(s, 0x10100, 1);
        ASSERT_EQ(s.token_value(0x67), 1);
        double worst_heading = 0, worst_pitch = 0;
        frames(s, law, 90, worst_heading, worst_pitch, target);
        EXPECT_NEAR(sim::wrap_180(s.token_value(0x54) - target), 0, 3) << "turned to the setting, offset " << offset;
        worst_heading = worst_pitch = 0;
        double altitude = s.token_value(0x4a);
        frames(s, law, 120, worst_heading, worst_pitch, target);
        EXPECT_LT(worst_heading, 3) << "held the heading, offset " << offset;
        EXPECT_LT(worst_pitch, 1.5) << "held the pitch setting (level), offset " << offset;
        EXPECT_LT(std::fabs(s.token_value(0x50)), 5) << "wings about level";
        EXPECT_NEAR(s.token_value(0x4a), altitude, 800);

        // Disengaged: the unit sends zero commands once, and the aircraft flies on hands off.
        ServoLaw::send(s, 0x100ff, 1);
        for (uint32_t id : {0x100a0u, 0x1009fu, 0x1009eu}) ServoLaw::send(s, id, 0);
        double before = s.token_value(0x4a);
        worst_pitch = 0;
        frames(s, law, 90, worst_heading, worst_pitch, target);
        EXPECT_FALSE(s.flight().outputs().on_ground);
        EXPECT_LT(worst_pitch, 10);
        EXPECT_NEAR(s.token_value(0x4a), before, 1000);
        EXPECT_LT(std::fabs(s.token_value(0x50)), 30);
        EXPECT_GT(s.flight().outputs().indicated_airspeed / sim::kKnot, 100);
    }
}

// A pitch setting of its own: the unit holds the nose at minus half the setting.
TEST(AutopilotLoop, HoldsAPitchSetting) {
    Simulation s(Situation::cruise);
    ServoLaw law;
    law.pitch_setting = -6;  // three degrees nose up
    ServoLaw::send(s, 0x10100, 1);
    double worst_heading = 0, worst_pitch = 0;
    frames(s, law, 60, worst_heading, worst_pitch, 90);
    EXPECT_NEAR(s.token_value(0x4e), 3, 0.75);
    EXPECT_GT(s.token_value(0x41), 0) << "climbing";
}

// A turn on the AIL knob at the bank of a standard-rate turn at cruise (23 degrees, 46 half
// degrees): the servos roll in, the heading turns at about 3 degrees a second either way and the
// ball stays in the middle (the unit moves no rudder at that bank setting).
TEST(AutopilotLoop, TurnsAtAboutStandardRateWithTheBallInTheMiddle) {
    for (int side : {+1, -1}) {
        Simulation s(Situation::cruise);
        ServoLaw law;
        law.bank_setting = 46 * side;
        ServoLaw::send(s, 0x10100, 1);
        double worst_heading = 0, worst_pitch = 0;
        frames(s, law, 10, worst_heading, worst_pitch, 90);
        const double heading = s.flight().outputs().heading_deg;
        double worst_ball = 0;  // token 0x45: 127 at the tube's end
        for (int i = 0; i < 20 * 18; ++i) {
            frames(s, law, 1.0 / 18, worst_heading, worst_pitch, 90);
            worst_ball = std::max(worst_ball, std::fabs(s.token_value(0x45)));
        }
        const double rate = sim::wrap_180(s.flight().outputs().heading_deg - heading) / 20;  // right positive
        EXPECT_NEAR(rate, -3.0 * side, 0.6) << "degrees a second, bank setting " << law.bank_setting;
        EXPECT_LT(worst_ball, 20) << "the ball within its own width of the middle";
    }
}

// ALT engaged at cruise holds the altitude of the moment through a power change both ways, the
// control unit flying heading and bank meanwhile.
TEST(AutopilotLoop, AltitudeHoldHoldsThroughAPowerChange) {
    Simulation s(Situation::cruise);
    ServoLaw law;
    ServoLaw::send(s, 0x10100, 1);
    ServoLaw::send(s, 0x10107, 0);
    ASSERT_EQ(s.token_value(0x6c), 1) << "ALT lamp";
    double worst_heading = 0, worst_pitch = 0;
    frames(s, law, 1, worst_heading, worst_pitch, 90);
    const double held = s.flight().outputs().altitude_m, throttle = s.cockpit().throttle[0];
    double worst = 0;
    for (double change : {+3000.0, -3000.0}) {
        const double knots = s.flight().outputs().indicated_airspeed / sim::kKnot;
        for (uint32_t id : {0x1011cu, 0x1011du}) ServoLaw::send(s, id, int32_t(throttle + change));
        for (int i = 0; i < 90; ++i) {
            frames(s, law, 1, worst_heading, worst_pitch, 90);
            worst = std::max(worst, std::fabs(s.flight().outputs().altitude_m - held) / sim::kFeet);
        }
        EXPECT_GT((s.flight().outputs().indicated_airspeed / sim::kKnot - knots) * change, 10 * 3000) << "the power moved the speed";
    }
    EXPECT_LT(worst, 50) << "feet from the held altitude";
    EXPECT_LT(worst_heading, 3);
    ServoLaw::send(s, 0x100ff, 1);
    EXPECT_EQ(s.token_value(0x6c), 0) << "ALT lamp dark once disengaged";
}

}  // namespace
