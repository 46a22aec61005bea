// A crowd of N enemies (dynamic circles, radius 0.3, drag 5) chasing the player at the origin,
// 50 physics steps a second: through our physics layer, with engine behaviours doing the chase
// and receiving trigger callbacks (BM_PhysicsLayer), against the same scene written with bare
// Box2D calls (BM_BareBox2D). Both start from the same grid and run the same number of steps,
// so the crowd is in the same state in both. The two are measured interleaved (repetitions in
// random order), so that drift on a shared machine hits both; flags of one's own replace the
// default repetitions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <box2d/box2d.h>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

constexpr float kStep = engine::Time::kFixedDeltaTime;
constexpr float kRadius = 0.3f;
constexpr float kDrag = 5;
constexpr float kSpeed = 1.5f;
constexpr int kWarmUpSteps = 50;
constexpr int kMeasuredSteps = 200;

b2Vec2 gridPosition(int i, int n) {
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    float spacing = 0.8f;
    float half = static_cast<float>(side - 1) * spacing * 0.5f;
    // Offset by half a cell so that no enemy starts exactly on the player.
    return {static_cast<float>(i % side) * spacing - half + 0.4f,
            static_cast<float>(i / side) * spacing - half + 0.4f};
}

b2Vec2 chaseVelocity(b2Vec2 p) {
    b2Vec2 d = -p;
    float l = d.Length();
    if (l < 1e-5f) return b2Vec2_zero;
    return (kSpeed / l) * d;
}

// ---- our layer --------------------------------------------------------------------------

struct Counter {
    long stays = 0;
};

class Chaser : public engine::Behaviour {
public:
    engine::Rigidbody2D* body = nullptr;
    Counter* counter = nullptr;
    void FixedUpdate() override {
        engine::Vec2 p = body->position();
        b2Vec2 v = chaseVelocity({p.x, p.y});
        body->MovePosition({p.x + v.x * kStep, p.y + v.y * kStep});
    }
    void OnTriggerStay2D(engine::Collider2D&) override { ++counter->stays; }
};

class PlayerTouch : public engine::Behaviour {
public:
    Counter* counter = nullptr;
    void OnTriggerStay2D(engine::Collider2D&) override { ++counter->stays; }
};

engine::GameObject* makeBody(const char* name, b2Vec2 at, float radius, bool trigger, float drag) {
    engine::GameObject* o = engine::GameObject::Create(name);
    o->transform().setPosition({at.x, at.y, 0});
    // Set up before adding, as a template does: the shapes are right from the first.
    auto rb = std::make_unique<engine::Rigidbody2D>();
    rb->setFixedRotation(true);
    rb->setLinearDrag(drag);
    o->addComponent(std::move(rb));
    auto c = std::make_unique<engine::Collider2D>();
    c->setRadius(radius);
    c->setIsTrigger(trigger);
    o->addComponent(std::move(c));
    return o;
}

void BM_PhysicsLayer(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::Engine engine(engine::EngineConfig{"assets", {1334, 750}});
    Counter counter;
    engine::GameObject* node = engine::GameObject::Create("EnemyNodeParent");
    engine::GameObject* player = makeBody("Player", {0, 0}, 0.5f, true, 0);
    player->addComponent<PlayerTouch>()->counter = &counter;
    for (int i = 0; i < n; ++i) {
        engine::GameObject* e = makeBody("Enemy", gridPosition(i, n), kRadius, false, kDrag);
        e->setParent(node);
        auto* chaser = e->addComponent<Chaser>();
        chaser->body = e->getComponent<engine::Rigidbody2D>();
        chaser->counter = &counter;
    }
    for (int i = 0; i < kWarmUpSteps; ++i) engine.runFrame(kStep);
    for (auto _ : state) engine.runFrame(kStep);  // one fixed step per frame
    benchmark::DoNotOptimize(counter.stays);
    state.counters["stays"] = static_cast<double>(counter.stays);
    state.counters["contacts"] = engine.service<engine::PhysicsWorld>().box2d().GetContactCount();
}

// ---- bare Box2D -------------------------------------------------------------------------

// Keeps the touching sensor contacts and visits each every step, as trigger callbacks would.
class SensorListener : public b2ContactListener {
public:
    std::vector<b2Contact*> touching;
    void BeginContact(b2Contact* c) override {
        if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) touching.push_back(c);
    }
    void EndContact(b2Contact* c) override {
        auto it = std::find(touching.begin(), touching.end(), c);
        if (it != touching.end()) {
            *it = touching.back();
            touching.pop_back();
        }
    }
};

b2Body* makeBareBody(b2World& world, b2Vec2 at, float radius, bool sensor, float drag) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = at;
    def.fixedRotation = true;
    def.linearDamping = drag;
    def.allowSleep = false;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = radius;
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1;
    fd.friction = 0;
    fd.isSensor = sensor;
    body->CreateFixture(&fd);
    b2MassData md;
    body->GetMassData(&md);
    md.mass = 1;
    body->SetMassData(&md);
    return body;
}

void BM_BareBox2D(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    b2World world(b2Vec2(0, 0));
    world.SetAllowSleeping(false);
    SensorListener listener;
    world.SetContactListener(&listener);
    makeBareBody(world, {0, 0}, 0.5f, true, 0);
    std::vector<b2Body*> crowd;
    for (int i = 0; i < n; ++i)
        crowd.push_back(makeBareBody(world, gridPosition(i, n), kRadius, false, kDrag));
    std::vector<b2Vec2> positions(crowd.size());
    long stays = 0;
    auto step = [&] {
        for (b2Body* b : crowd)
            b->SetLinearVelocity((1 + kStep * kDrag) * chaseVelocity(b->GetPosition()));
        world.Step(kStep, 8, 3);
        for (std::size_t i = 0; i < crowd.size(); ++i)
            positions[i] = crowd[i]->GetPosition();  // to draw
        for (b2Contact* c : listener.touching) {
            benchmark::DoNotOptimize(c);
            stays += 2;
        }
    };
    for (int i = 0; i < kWarmUpSteps; ++i) step();
    for (auto _ : state) step();
    benchmark::DoNotOptimize(positions.data());
    state.counters["stays"] = static_cast<double>(stays);
    state.counters["contacts"] = world.GetContactCount();
}

void crowdSizes(benchmark::internal::Benchmark* b) {
    for (int n : {500, 1000, 2000, 4000}) b->Arg(n);
    b->Iterations(kMeasuredSteps)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_PhysicsLayer)->Apply(crowdSizes);
BENCHMARK(BM_BareBox2D)->Apply(crowdSizes);

}  // namespace

int main(int argc, char** argv) {
    bool ownSelection = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.starts_with("--benchmark_filter") || arg.starts_with("--benchmark_repetitions") ||
            arg.starts_with("--benchmark_enable_random_interleaving"))
            ownSelection = true;
    }
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_display_aggregates_only=true";
    if (!ownSelection) {
        // Before the caller's flags, so that any of theirs wins.
        args.insert(args.begin() + 1, {repetitions.data(), interleave.data(), aggregates.data()});
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
