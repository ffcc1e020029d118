/*
 * Plays particle presets in a simulated world and checks how many particles are alive, which way
 * they move and that a seed repeats them. Each test builds a harness, hangs a system with its
 * settings in place on a new object, plays it, then advances the harness by seconds or steps
 * before counting.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/render/ParticleSystem.h"
#include "tests/support/Harness.h"

using namespace Engine;

namespace {
ParticleSystem& MakeParticles(Testing::Harness& h, ParticleSettings s) {
    auto& ps = h.Create("fx").AddComponent<ParticleSystem>();
    ps.settings = std::move(s);
    return ps;
}
}  // namespace

TEST(ParticleSystem, PopBurstsOnceAndEveryParticleDiesWithinItsLifetime) {
    Testing::Harness h;
    auto& ps = MakeParticles(h, ParticleSettings::Pop({1, 0, 0, 1}));
    ps.Play();
    EXPECT_EQ(ps.particleCount(), 16);
    h.RunSeconds(0.2f);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 16);  // none died yet, none added
    // 0.7 simulated seconds after Play, past the end of the burst's lifetimes.
    h.RunSeconds(0.5f);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsPlayingOrHasParticles());
}

TEST(ParticleSystem, ConfettiFallsUnderGravityAndRespectsTheCap) {
    Testing::Harness h;
    auto settings = ParticleSettings::Confetti();
    settings.maxParticles = 40;
    auto& ps = MakeParticles(h, settings);
    ps.Play();
    ASSERT_EQ(ps.particleCount(), 40);
    for (auto& p : ps.particles()) EXPECT_GT(p.velocity.y, 0);  // thrown upwards
    h.RunSeconds(1.4f);
    float below = 0;
    for (auto& p : ps.particles()) below += p.velocity.y < 0;
    EXPECT_EQ(below, ps.particleCount());  // all falling by now
}

TEST(ParticleSystem, TrailsEmitWithDistanceMovedAndStopClears) {
    Testing::Harness h;
    auto settings = ParticleSettings::Sparkles();
    settings.rateOverTime = 0;
    settings.rateOverDistance = 10;
    // Equal bounds give every particle the same 5 seconds, so none dies during the walk and the
    // count is the number emitted.
    settings.startLifetimeMin = settings.startLifetimeMax = 5;
    auto& ps = MakeParticles(h, settings);
    ps.Play();
    h.Step(10);
    EXPECT_EQ(ps.particleCount(), 0);  // standing still
    for (int i = 0; i < 10; ++i) {
        ps.transform().Translate({0.2f, 0, 0});
        h.Step();
    }
    EXPECT_EQ(ps.particleCount(), 20);  // 2 units at 10 per unit
    ps.Stop(true);
    EXPECT_EQ(ps.particleCount(), 0);
    // At 10 per unit this move would add 10 particles if the system were still emitting.
    ps.transform().Translate({1, 0, 0});
    h.Step();
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(ParticleSystem, SameSeedSameParticles) {
    // Each run has its own harness seeded with 42, so both start from the same random state. The
    // positions are copied out before that harness ends, and they are compared exactly, with no
    // tolerance.
    auto run = [] {
        Testing::Harness h(42);
        auto& ps = MakeParticles(h, ParticleSettings::Confetti());
        ps.Play();
        h.Step(5);
        std::vector<float> xs;
        for (auto& p : ps.particles()) xs.push_back(p.position.x);
        return xs;
    };
    EXPECT_EQ(run(), run());
}
