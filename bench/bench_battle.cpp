// What a battle frame costs next to the physics it cannot avoid. BM_BattleFrame/N: the real
// game (headless engine, shipped data and templates, "FightScene") with N ordinary enemies alive
// and chasing the player, who owns "305" with six accessories and fires it; one iteration is
// one 1/60 s engine frame (everything but drawing). BM_BarePhysics/N: the same N circles (same
// radius, drag, starting points and speeds) chasing the same point in a b2World of their own,
// stepped with the engine's fixed 0.02 s clock under the same 1/60 s frames.
//
// The two are measured interleaved: repetitions of both run in random order (one crowd size at
// a time, each side's world kept between its repetitions), so drift on a shared machine hits
// both. Each repetition also counts operator new calls over its steady frames ("allocs").
// Given no flags it runs 10 repetitions per benchmark and prints the battle/bare ratio of the
// medians; any --benchmark_* flag given replaces those defaults.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "arsenal/PlayerControl.h"
#include "battle/GameController.h"
#include "enemies/EnemyBase.h"
#include "enemies/NormalEnemy.h"
#include "foundation/FoundationComponents.h"
#include "foundation/config/ConfigManager.h"
#include "foundation/config/DataFolder.h"
#include "foundation/config/Peijian.h"
#include "foundation/pools/PoolManager.h"
#include "platform/audio/AudioComponents.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/input/InputComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/GRoot.h"
#include "screens/GameComponents.h"
#include "screens/UIManager.h"

// ---- allocation count -------------------------------------------------------------------

namespace {
bool gCounting = false;
long gNews = 0;
}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
    if (gCounting) ++gNews;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Kept out of line: inlined, GCC takes the pair for a mismatched malloc and delete.
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// Counts operator new calls while alive, and how many frames made any.
class AllocCount {
public:
    AllocCount() : start_(gNews), seen_(gNews) { gCounting = true; }
    ~AllocCount() { gCounting = false; }
    void frameEnded() {
        if (gNews != seen_) ++frames_;
        seen_ = gNews;
    }
    void report(benchmark::State& state) const {
        state.counters["allocs"] = static_cast<double>(gNews - start_);
        state.counters["allocating_frames"] = static_cast<double>(frames_);
    }

private:
    long start_;
    long seen_;
    long frames_ = 0;
};

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = engine::Time::kFixedDeltaTime;
constexpr int kFramesPerRepetition = 300;  // 5 s of battle: three cooldowns of the weapon
constexpr int kWarmUpFrames = 240;
constexpr const char* kEnemy = "1001";
constexpr const char* kWeapon = "305";
// The crowd starts packed round the player (a sunflower disc, about one enemy per 0.33 square
// units), so that it settles within the warm-up.
constexpr float kPackSpacing = 0.326f;
// Template "Prefab/Enemy/1001": circle radius and linear drag; the engine's solver iterations.
constexpr float kRadius = 0.3f;
constexpr float kDrag = 8;
constexpr float kPlayerRadius = 0.35f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 packedPosition(int i, b2Vec2 centre) {
    constexpr float kGoldenAngle = 2.39996323f;
    float r = kPackSpacing * std::sqrt(static_cast<float>(i) + 0.5f) + 0.8f;
    float a = kGoldenAngle * static_cast<float>(i);
    return {centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
}

// What both sides start from: the player's point, each enemy's start and speed.
struct Crowd {
    b2Vec2 player{0, 0};
    std::vector<b2Vec2> starts;
    std::vector<float> speeds;
};

// ---- the battle -------------------------------------------------------------------------

class Battle {
public:
    explicit Battle(int n)
        : engine_(engine::EngineConfig{std::string(SURVIVOR_SOURCE_DIR) + "/assets", {1334, 750}}) {
        engine::logging::setStderrEnabled(false);  // screens not built yet say so once each
        engine::registerPhysicsComponents();
        engine::registerRenderComponents();
        audio::registerAudioComponents();
        input::registerInputComponents();
        registerFoundationComponents();
        registerGameComponents();
        setDataFolder(std::string(SURVIVOR_SOURCE_DIR) + "/assets/StreamingAssets");
        ConfigManager::InitGameConfig();
        PoolManager::ClearPoolData();
        UIManager::getInstance().reset();
        engine::SeedSource::fix(5);
        engine::Random::InitState(5);
        PlayerControl::invincible = true;
        // The screens' tweens and tickers, as the app runs them after every Update.
        uiHook_ = engine_.addFrameHook(engine::FramePhase::AfterUpdate, [this] {
            root_.update(engine::Time::unscaledDeltaTime(), engine::Time::deltaTime());
        });
        engine_.loadSceneNow("FightScene");
        game_ = GameController::Instance;
        if (!game_) throw std::runtime_error("FightScene has no GameController");

        // The first frame's clock tick starts the wave; the bench keeps its own crowd instead.
        engine_.runFrame(kFrame);
        game_->CancelInvoke("GameTimer");
        game_->stopAllRoutines();

        engine::Vec3 p = game_->Player->transform().position();
        crowd_.player = {p.x, p.y};
        for (int i = 0; i < n; ++i) {
            b2Vec2 at = packedPosition(i, crowd_.player);
            engine::GameObject* obj = game_->spawnEnemyAt(kEnemy, {at.x, at.y});
            auto* enemy = obj->getComponent<NormalEnemy>();
            // Alive for the whole run: hits never kill, and the stay box holds the whole pile.
            enemy->Hp(std::numeric_limits<int32_t>::max() / 2);
            enemy->rangex = enemy->rangey = 1e6f;
            crowd_.starts.push_back(at);
            crowd_.speeds.push_back(enemy->nowspeed);
        }

        // "305" arrives 0.2 s into the battle; then six accessories that it uses.
        for (int i = 0; i < 30 && !PlayerControl::Instance->GetNowWeapon().contains(kWeapon); ++i)
            engine_.runFrame(kFrame);
        for (Peijian p : {Peijian::power, Peijian::number, Peijian::size, Peijian::cdreduce,
                          Peijian::bleeding, Peijian::decelerate})
            PlayerControl::Instance->AddPeijian(kWeapon, p);
    }
    ~Battle() {
        engine_.removeFrameHook(uiHook_);
        PoolManager::ClearPoolData();
        UIManager::getInstance().reset();
        engine::SeedSource::unfix();
        setDataFolder("");
        PlayerControl::invincible = false;
    }
    Battle(const Battle&) = delete;
    Battle& operator=(const Battle&) = delete;

    void frame() { engine_.runFrame(kFrame); }
    const Crowd& crowd() const { return crowd_; }
    int alive() const { return game_->Nowenemynum(); }
    int kills() const { return game_->TotalDestroyEnemy(); }
    int contacts() { return engine_.service<engine::PhysicsWorld>().box2d().GetContactCount(); }
    int accessories() const {
        const Weapon* w = PlayerControl::Instance->GetNowWeapon().find(kWeapon);
        return w ? static_cast<int>(w->peijianlist.size()) : 0;
    }

private:
    engine::Engine engine_;
    ui::GRoot root_;  // the screens' root, as the app has one
    int uiHook_ = 0;
    GameController* game_ = nullptr;
    Crowd crowd_;
};

// ---- bare Box2D -------------------------------------------------------------------------

class BarePhysics {
public:
    explicit BarePhysics(const Crowd& crowd)
        : world_(b2Vec2(0, 0)), target_(crowd.player), speeds_(crowd.speeds) {
        world_.SetAllowSleeping(false);
        // The player: a trigger circle at the point the crowd chases.
        makeBody(crowd.player, kPlayerRadius, true, 0);
        for (b2Vec2 at : crowd.starts) bodies_.push_back(makeBody(at, kRadius, false, kDrag));
        positions_.resize(bodies_.size());
    }

    // One 1/60 s frame: the fixed steps that are due, as the engine's clock runs them.
    void frame() {
        clock_ += kFrame;
        while (stepped_ + kStep <= clock_) {
            step();
            stepped_ += kStep;
        }
    }
    int contacts() const { return world_.GetContactCount(); }

private:
    b2Body* makeBody(b2Vec2 at, float radius, bool sensor, float drag) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = at;
        def.fixedRotation = true;
        def.linearDamping = drag;
        def.allowSleep = false;
        b2Body* body = world_.CreateBody(&def);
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

    void step() {
        for (std::size_t i = 0; i < bodies_.size(); ++i) {
            b2Vec2 d = target_ - bodies_[i]->GetPosition();
            float l = d.Length();
            // The velocity that moves the body speed x step toward the point despite the drag.
            b2Vec2 v = l < 1e-5f ? b2Vec2_zero : (speeds_[i] * (1 + kStep * kDrag) / l) * d;
            bodies_[i]->SetLinearVelocity(v);
        }
        world_.Step(kStep, kVelocityIterations, kPositionIterations);
        for (std::size_t i = 0; i < bodies_.size(); ++i)
            positions_[i] = bodies_[i]->GetPosition();  // what a renderer would read
        benchmark::DoNotOptimize(positions_.data());
    }

    b2World world_;
    b2Vec2 target_;
    std::vector<float> speeds_;
    std::vector<b2Body*> bodies_;
    std::vector<b2Vec2> positions_;
    double clock_ = 0;
    double stepped_ = 0;
};

// ---- the pair, kept between repetitions -------------------------------------------------

// Both worlds of one crowd size, built and warmed up together; a repetition of either side
// runs on from where its last one stopped.
struct Arena {
    int n;
    std::unique_ptr<Battle> battle;
    std::unique_ptr<BarePhysics> bare;
};

// Released by main before the game's singletons go at exit.
std::unique_ptr<Arena> current;

Arena& arena(int n) {
    if (!current || current->n != n) {
        current.reset();  // one engine at a time
        auto a = std::make_unique<Arena>();
        a->n = n;
        a->battle = std::make_unique<Battle>(n);
        a->bare = std::make_unique<BarePhysics>(a->battle->crowd());
        for (int i = 0; i < kWarmUpFrames; ++i) {
            a->battle->frame();
            a->bare->frame();
        }
        current = std::move(a);
    }
    return *current;
}

void BM_BattleFrame(benchmark::State& state) {
    Battle& battle = *arena(static_cast<int>(state.range(0))).battle;
    {
        AllocCount count;
        for (auto _ : state) {
            battle.frame();
            count.frameEnded();
        }
        count.report(state);
    }
    state.counters["alive"] = battle.alive();
    state.counters["kills"] = battle.kills();
    state.counters["accessories"] = battle.accessories();
    state.counters["contacts"] = battle.contacts();
}

void BM_BarePhysics(benchmark::State& state) {
    BarePhysics& bare = *arena(static_cast<int>(state.range(0))).bare;
    {
        AllocCount count;
        for (auto _ : state) {
            bare.frame();
            count.frameEnded();
        }
        count.report(state);
    }
    state.counters["contacts"] = bare.contacts();
}

constexpr int kCrowds[] = {500, 1000, 2000};

void crowdSizes(benchmark::internal::Benchmark* b) {
    for (int n : kCrowds) b->Arg(n);
    b->Iterations(kFramesPerRepetition)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_BattleFrame)->Apply(crowdSizes);
BENCHMARK(BM_BarePhysics)->Apply(crowdSizes);

// The console report, then the battle/bare ratio of the median frame per crowd size.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[std::atoi(run.run_name.args.c_str())][run.run_name.function_name] =
                    run.GetAdjustedRealTime();
    }
    void printRatios() const {
        for (const auto& [args, times] : medians_) {
            auto battle = times.find("BM_BattleFrame");
            auto bare = times.find("BM_BarePhysics");
            if (battle == times.end() || bare == times.end() || bare->second <= 0) continue;
            std::printf("N=%d: battle frame %.3f ms, bare physics %.3f ms, ratio %.2f\n", args,
                        battle->second, bare->second, battle->second / bare->second);
        }
    }

private:
    std::map<int, std::map<std::string, double>> medians_;  // crowd size -> name -> ms
};

}  // namespace

int main(int argc, char** argv) {
    bool ownFlags = false;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).starts_with("--benchmark_")) ownFlags = true;
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=10";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_display_aggregates_only=true";
    if (!ownFlags) {
        args.push_back(repetitions.data());
        args.push_back(interleave.data());
        args.push_back(aggregates.data());
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    RatioReporter reporter;
    if (ownFlags) {
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        // One crowd size at a time, so each size's worlds are built once.
        for (int n : kCrowds)
            benchmark::RunSpecifiedBenchmarks(
                &reporter, "^BM_(BattleFrame|BarePhysics)/" + std::to_string(n) + "/");
    }
    current.reset();
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
