/*
 * Runs particle systems in a headless engine and checks their life cycle, limits, repeatability
 * and error messages. Systems come from JSON templates, and time advances through frames(),
 * seconds() or runFrame(). A system that has ended its emission still counts as running until its
 * last particle has died, so isEmitting() and isStopped() change at different moments.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/base/Error.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderFixture.h"

namespace {

// A blast: one burst, then continuous sparks for half a second; nothing lives longer than 0.4 s.
const char* kBlast = R"({"name": "305", "components": [{"type": "ParticleSystem",
    "duration": 0.5, "looping": false, "rate": 40, "bursts": [{"time": 0, "count": 25}],
    "startLifetime": [0.2, 0.4], "startSpeed": [1, 3], "startSize": 0.3,
    "startColor": [1, 0.8, 0.2, 1], "endColor": [1, 0.2, 0, 0], "shape": "ring", "radius": 0.5}]})";

class ParticleSystemTest : public testsupport::RenderTest {
protected:
    // The system is already playing when this returns, before a frame has run.
    engine::ParticleSystem* blast() {
        return instantiate(kBlast)->getComponent<engine::ParticleSystem>();
    }
};

TEST_F(ParticleSystemTest, NonLoopingSystemStopsByItselfOnceItsLastParticleDied) {
    engine::ParticleSystem* ps = blast();
    EXPECT_FALSE(ps->isStopped());  // plays on awake
    frames(1);
    // The burst gives 25, and the rate of 40 per second may add sparks in the same frame, so the
    // count is a lower bound.
    EXPECT_GE(ps->particleCount(), 25);
    // This passes the duration of 0.5 s, which ends emission, but sparks born near the end live at
    // least 0.2 s more.
    seconds(0.5f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_FALSE(ps->isStopped());  // the last sparks still fly
    // Slightly more than the longest lifetime of 0.4 s, so the last spark has died and the system
    // stops without a call to Stop().
    seconds(0.42f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, NeverStopsWhileTimeStandsStill) {
    engine::ParticleSystem* ps = blast();
    frames(1);
    int alive = ps->particleCount();
    engine::Time::setTimeScale(0);
    // At time scale 0 these five seconds neither age a particle nor emit one. A system that
    // counted real time would have ended after 0.9 s.
    seconds(5);
    EXPECT_FALSE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), alive);
    engine::Time::setTimeScale(1);
    seconds(1);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, LoopingSystemKeepsGoingUntilStopped) {
    engine::GameObject* o = instantiate(R"({"components": [{"type": "ParticleSystem",
        "duration": 0.2, "rate": 50, "startLifetime": 0.1}]})");
    // The template leaves out "looping". Three seconds are 15 cycles of 0.2 s, so a system that is
    // still running shows that looping is the default.
    auto* ps = o->getComponent<engine::ParticleSystem>();
    seconds(3);
    EXPECT_FALSE(ps->isStopped());
    // Stop() ends the emission only. Particles already born live out their 0.1 s, so isStopped()
    // turns true later, within the 0.2 s below.
    ps->Stop();
    EXPECT_FALSE(ps->isStopped());
    seconds(0.2f);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, BurstsRepeatEveryCycleOfALoop) {
    engine::GameObject* o = instantiate(R"({"components": [{"type": "ParticleSystem",
        "duration": 0.5, "rate": 0, "startLifetime": 10, "bursts": [{"time": 0.1, "count": 4}]}]})");
    auto* ps = o->getComponent<engine::ParticleSystem>();
    seconds(1.2f);  // bursts at 0.1, 0.6 and 1.1
    // A lifetime of 10 s outlasts the test, so no particle is lost and the count is the sum of the
    // bursts: 3 * 4 = 12.
    EXPECT_EQ(ps->particleCount(), 12);
}

TEST_F(ParticleSystemTest, ReactivationRestartsAPooledEffect) {
    engine::ParticleSystem* ps = blast();
    // One second covers the 0.5 s of emission and the longest lifetime of 0.4 s.
    seconds(1);
    ASSERT_TRUE(ps->isStopped());
    ps->gameObject().SetActive(false);
    ps->gameObject().SetActive(true);
    EXPECT_FALSE(ps->isStopped());
    frames(1);
    // At least 25 again means that the burst at time 0 fired a second time, so reactivation starts
    // the system's clock from the beginning.
    EXPECT_GE(ps->particleCount(), 25);
    seconds(1);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, WithoutPlayOnAwakeItWaitsForPlay) {
    engine::GameObject* o = instantiate(R"({"components": [{"type": "ParticleSystem",
        "playOnAwake": false, "looping": false, "duration": 0.1, "startLifetime": 0.1, "rate": 100}]})");
    auto* ps = o->getComponent<engine::ParticleSystem>();
    frames(5);
    // A system that has not been played yet reports itself as stopped, just like one that has
    // finished.
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    frames(1);
    EXPECT_GT(ps->particleCount(), 0);
    seconds(0.3f);
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, ParticlesStayInsideTheirLimitsAndShape) {
    engine::GameObject* o =
        instantiate(R"({"position": [5, 5, 0], "components": [{"type": "ParticleSystem",
        "rate": 0, "maxParticles": 30, "bursts": [{"time": 0, "count": 100}], "startSpeed": 0,
        "startLifetime": 1, "startSize": [0.5, 0.75], "shape": "circle", "radius": 2}]})");
    auto* ps = o->getComponent<engine::ParticleSystem>();
    frames(1);
    // The burst asks for 100 and maxParticles cuts it to 30. This is an ASSERT because the loop
    // below would check nothing on an empty list.
    ASSERT_EQ(ps->particleCount(), 30);
    for (const engine::Particle& p : ps->particles()) {
        // The start speed of 0 keeps particles where they were born, so the radius of 2 bounds
        // them. World positions would fail, as the object at (5, 5) is about 7.07 from the origin.
        EXPECT_LE(p.position.length(), 2.0f + 1e-4f);  // local to the object
        EXPECT_GE(p.size, 0.5f);
        EXPECT_LE(p.size, 0.75f);
    }
}

TEST_F(ParticleSystemTest, EffectsRepeatExactlyAndLeaveTheGameRandomSourcesAlone) {
    auto run = [](engine::Engine& e) {
        auto* ps = engine::GameObject::Instantiate(*engine::Prefab::fromText(kBlast, "test.json"))
                       ->getComponent<engine::ParticleSystem>();
        for (int i = 0; i < 3; ++i) e.runFrame(testsupport::kFrame);
        std::vector<float> xs;
        for (const auto& p : ps->particles()) xs.push_back(p.position.x);
        return xs;
    };
    // Both sources are seeded and asked for their next value, then seeded the same way again. If
    // the effect drew even one number from either, the values compared after the run would differ.
    engine::Random::InitState(42);
    engine::SeedSource::fix(7);
    const float nextValue = engine::Random::value();
    const int32_t nextSeed = engine::SeedSource::next();
    engine::Random::InitState(42);
    engine::SeedSource::fix(7);

    std::vector<float> first = run(engine_);
    EXPECT_EQ(engine::Random::value(), nextValue);
    EXPECT_EQ(engine::SeedSource::next(), nextSeed);
    // The fixed seed is gone before the second run, so the equal positions below cannot come from
    // it.
    engine::SeedSource::unfix();

    engine::Engine other(
        testsupport::engineConfig(std::string(SURVIVOR_SOURCE_DIR) + "/tests/fixtures"));
    EXPECT_EQ(run(other), first);
}

TEST_F(ParticleSystemTest, RejectsMalformedFields) {
    struct Case {
        const char* fields;
        const char* message;
    };
    // 4294967297 is 2^32 + 1 and would turn into 1 if cut to 32 bits. 1e39 fits a double but not a
    // float, whose largest value is about 3.4e38. Both must be refused before they are narrowed.
    const Case cases[] = {
        {R"("shape": "cone")", "shape: expected \"circle\" or \"ring\""},
        {R"("space": "screen")", "space: expected \"local\" or \"world\""},
        {R"("startSpeed": [1, 2, 3])", "startSpeed: expected a number or [min, max]"},
        {R"("startColor": [1, 1])", "startColor: expected [r, g, b] or [r, g, b, a]"},
        {R"("bursts": [{"time": 0}])", "bursts[0]: expected"},
        {R"("bursts": [{"count": 4294967297}])", "bursts[0]: expected"},
        {R"("bursts": [{"time": 1e39, "count": 1}])", "bursts[0].time: expected a number"},
        {R"("startSpeed": 1e39)", "startSpeed: expected a number or [min, max]"},
        {R"("startColor": [1, 1, 1e39])", "startColor: expected [r, g, b] or [r, g, b, a]"},
        {R"("duration": -1)", "duration: expected a number >= 0"},
        {R"("looping": "no")", "looping"},
    };
    for (const Case& k : cases) {
        std::string json =
            std::string(R"({"name": "Fx", "components": [{"type": "ParticleSystem", )") + k.fields +
            "}]}";
        try {
            instantiate(json);
            // Unlike FAIL(), this does not leave the function, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << k.fields;
        } catch (const engine::Error& e) {
            EXPECT_NE(std::string(e.what()).find(k.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("test.json: Fx/ParticleSystem"), std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
