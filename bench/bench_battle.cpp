// What a battle frame costs next to the physics it cannot avoid. BM_BattleFrame/N: the real
// game (headless engine, shipped data and templates, "FightScene") with N ordinary enemies alive
// and chasing the player, who carries a full hand: "302", "308", "313" and "316", six
// accessories each, every weapon firing on its own schedule; one iteration is one 1/60 s engine
// frame (everything but drawing). BM_BattleFrame305/N: the same battle with the character's
// starting weapon "305" alone, six accessories. BM_BarePhysics/N: the same N circles (same
// radius, drag, starting points and speeds) chasing the same point in a b2World of their own,
// stepped with the engine's fixed 0.02 s clock under the same 1/60 s frames.
//
// Each battle is measured interleaved with the bare world: repetitions of the two run in random
// order (one crowd size and one battle at a time, each world kept between its repetitions), so
// drift on a shared machine hits both. One engine lives at a time: the second battle of a crowd
// size replaces the first (built and warmed up anew), and the bare world runs on beside it.
// Each repetition also counts operator new calls over its steady frames ("allocs") and the
// warnings and errors the game logged meanwhile ("logged"). Given no flags it runs 10
// repetitions per benchmark and prints each battle's ratio to the bare world, medians; any
// --benchmark_* flag given replaces those defaults.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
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

// Counts the warnings and errors the game logs, and keeps each distinct line once for the end
// of the run. Keeping a line allocates; that is not charged to the frame's count.
class LoggedLines {
public:
    LoggedLines() {
        sink_ = engine::logging::addSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Info) return;
            ++count_;
            bool counting = gCounting;
            gCounting = false;
            if (lines_.size() < 40) lines_.emplace(line);
            gCounting = counting;
        });
    }
    ~LoggedLines() { engine::logging::removeSink(sink_); }
    LoggedLines(const LoggedLines&) = delete;
    LoggedLines& operator=(const LoggedLines&) = delete;

    long count() const { return count_; }
    void print() const {
        if (lines_.empty()) return;
        std::printf("The game logged %ld warnings and errors, setting up included:\n", count_);
        for (const std::string& line : lines_) std::printf("  %s\n", line.c_str());
    }

private:
    int sink_ = 0;
    long count_ = 0;
    std::set<std::string> lines_;
};

// Listening from the first battle on.
std::unique_ptr<LoggedLines> logged;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = engine::Time::kFixedDeltaTime;
constexpr int kFramesPerRepetition = 300;  // 5 s of battle: two or three cooldowns a weapon
constexpr int kWarmUpFrames = 240;
constexpr const char* kEnemy = "1001";

// What the player carries: weapons, each with six accessories from its table record's Parts.
struct Armed {
    const char* weapon;
    std::array<Peijian, 6> accessories;
};
enum class Loadout { FullHand, Starting305 };
using P = Peijian;
// Four weapons fill the character's slots. Where a weapon uses fewer than six kinds the repeat
// is power, which only raises the damage.
constexpr Armed kFullHand[] = {
    {"302", {P::power, P::number, P::size, P::cdreduce, P::bleeding, P::repel}},    // missiles
    {"308", {P::power, P::number, P::size, P::cdreduce, P::decelerate, P::power}},  // black holes
    {"313", {P::power, P::number, P::size, P::cdreduce, P::repel, P::power}},       // strikes
    {"316", {P::power, P::number, P::size, P::cdreduce, P::bleeding, P::decelerate}},  // slashes
};
static_assert(std::size(kFullHand) == PlayerControl::kWeaponSlots);
constexpr Armed kStarting305[] = {
    {"305", {P::power, P::number, P::size, P::cdreduce, P::bleeding, P::decelerate}},
};
constexpr const char* kStartingWeapon = "305";  // the character's own, 0.2 s into the battle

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
    Battle(int n, Loadout loadout)
        : loadout_(loadout),
          engine_(engine::EngineConfig{std::string(SURVIVOR_SOURCE_DIR) + "/assets", {1334, 750}}) {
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

        PlayerControl* player = PlayerControl::Instance;
        if (loadout == Loadout::FullHand) {
            // Four weapons of the bench's choosing. The starting weapon is still on its way
            // (the character's routine waits 0.2 s) and is called off: AddWeapon would take it
            // as a fifth, since only the screens offering weapons keep to the four slots.
            player->stopAllRoutines();
        } else {
            // Wait for it; adding it again below then only fits the accessories.
            for (int i = 0; i < 30 && !player->GetNowWeapon().contains(kStartingWeapon); ++i)
                engine_.runFrame(kFrame);
        }
        for (const Armed& armed : arms()) {
            player->AddWeapon(armed.weapon, false, nullptr);
            for (Peijian p : armed.accessories) {
                if (!player->WeaponPeijianUseful(armed.weapon, static_cast<int>(p)))
                    throw std::logic_error(std::string("weapon ") + armed.weapon +
                                           " has no use for accessory " +
                                           std::to_string(static_cast<int>(p)));
                player->AddPeijian(armed.weapon, p);
            }
        }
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
    Loadout loadout() const { return loadout_; }
    int weapons() const { return PlayerControl::Instance->GetNowWeapon().size(); }
    int accessories() const {
        int n = 0;
        for (const auto& [id, weapon] : PlayerControl::Instance->GetNowWeapon().inOrder())
            n += static_cast<int>(weapon->peijianlist.size());
        return n;
    }
    // Throws unless the player owns exactly the loadout's weapons, each with its accessories.
    void checkLoadout() const {
        WeaponSlots& owned = PlayerControl::Instance->GetNowWeapon();
        bool exact = owned.size() == static_cast<int>(arms().size());
        for (const Armed& armed : arms()) {
            const Weapon* w = owned.find(armed.weapon);
            exact = exact && w && w->peijianlist.size() == armed.accessories.size();
        }
        if (!exact) throw std::logic_error("the player does not own the bench's loadout");
    }

private:
    std::span<const Armed> arms() const {
        if (loadout_ == Loadout::FullHand) return kFullHand;
        return kStarting305;
    }

    Loadout loadout_;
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
        : crowd_(crowd), world_(b2Vec2(0, 0)), target_(crowd.player), speeds_(crowd.speeds) {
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
    const Crowd& crowd() const { return crowd_; }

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

    Crowd crowd_;  // what it was built from
    b2World world_;
    b2Vec2 target_;
    std::vector<float> speeds_;
    std::vector<b2Body*> bodies_;
    std::vector<b2Vec2> positions_;
    double clock_ = 0;
    double stepped_ = 0;
};

// ---- the worlds, kept between repetitions ----------------------------------------------

// The worlds of one crowd size: the bare one, built and warmed up with the first battle, and
// the battle of the loadout last measured. A repetition runs on from where the last one of its
// world stopped.
struct Arena {
    int n;
    std::unique_ptr<Battle> battle;
    std::unique_ptr<BarePhysics> bare;
};

// Released by main before the game's singletons go at exit.
std::unique_ptr<Arena> current;

bool sameCrowd(const Crowd& a, const Crowd& b) {
    auto same = [](b2Vec2 p, b2Vec2 q) { return p.x == q.x && p.y == q.y; };
    if (!same(a.player, b.player) || a.starts.size() != b.starts.size()) return false;
    for (std::size_t i = 0; i < a.starts.size(); ++i)
        if (!same(a.starts[i], b.starts[i]) || a.speeds[i] != b.speeds[i]) return false;
    return true;
}

std::unique_ptr<Battle> warmBattle(int n, Loadout loadout) {
    auto battle = std::make_unique<Battle>(n, loadout);
    for (int i = 0; i < kWarmUpFrames; ++i) battle->frame();
    battle->checkLoadout();
    return battle;
}

// The worlds of crowd size n, made when the size is new (the battle then of the loadout given).
Arena& arena(int n, Loadout loadout) {
    if (!logged) logged = std::make_unique<LoggedLines>();
    if (!current || current->n != n) {
        current.reset();  // one engine at a time
        auto a = std::make_unique<Arena>();
        a->n = n;
        a->battle = std::make_unique<Battle>(n, loadout);
        a->bare = std::make_unique<BarePhysics>(a->battle->crowd());
        for (int i = 0; i < kWarmUpFrames; ++i) {
            a->battle->frame();
            a->bare->frame();
        }
        a->battle->checkLoadout();
        current = std::move(a);
    }
    return *current;
}

// The battle of crowd size n and that loadout: the one kept, or a new one in its place.
Battle& battleOf(int n, Loadout loadout) {
    Arena& a = arena(n, loadout);
    if (a.battle->loadout() != loadout) {
        a.battle.reset();  // one engine at a time
        a.battle = warmBattle(n, loadout);
        if (!sameCrowd(a.battle->crowd(), a.bare->crowd()))
            throw std::logic_error("the two loadouts' battles start from different crowds");
    }
    return *a.battle;
}

void runBattle(benchmark::State& state, Loadout loadout) {
    Battle& battle = battleOf(static_cast<int>(state.range(0)), loadout);
    long loggedBefore = logged->count();
    {
        AllocCount count;
        for (auto _ : state) {
            battle.frame();
            count.frameEnded();
        }
        count.report(state);
    }
    state.counters["logged"] = static_cast<double>(logged->count() - loggedBefore);
    state.counters["alive"] = battle.alive();
    state.counters["kills"] = battle.kills();
    state.counters["weapons"] = battle.weapons();
    state.counters["accessories"] = battle.accessories();
    state.counters["contacts"] = battle.contacts();
}

void BM_BattleFrame(benchmark::State& state) {
    runBattle(state, Loadout::FullHand);
}

void BM_BattleFrame305(benchmark::State& state) {
    runBattle(state, Loadout::Starting305);
}

void BM_BarePhysics(benchmark::State& state) {
    // Any battle will do: the bare world is the same beside either.
    BarePhysics& bare = *arena(static_cast<int>(state.range(0)), Loadout::FullHand).bare;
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
BENCHMARK(BM_BattleFrame305)->Apply(crowdSizes);
BENCHMARK(BM_BarePhysics)->Apply(crowdSizes);

// The console report, then each battle's ratio to the bare world, medians, per crowd size and
// pass (a battle is set beside the bare repetitions it was interleaved with).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void beginPass() { ++pass_; }
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[{std::atoi(run.run_name.args.c_str()), pass_}]
                        [run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    void printRatios() const {
        for (const auto& [key, times] : medians_) {
            auto bare = times.find("BM_BarePhysics");
            if (bare == times.end() || bare->second <= 0) continue;
            for (const char* name : {"BM_BattleFrame", "BM_BattleFrame305"}) {
                auto battle = times.find(name);
                if (battle == times.end()) continue;
                std::printf("N=%d: %s %.3f ms, bare physics %.3f ms, ratio %.2f\n", key.first, name,
                            battle->second, bare->second, battle->second / bare->second);
            }
        }
    }

private:
    int pass_ = 0;
    // (crowd size, pass) -> name -> ms
    std::map<std::pair<int, int>, std::map<std::string, double>> medians_;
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
        // One crowd size at a time, so each size's bare world is built once, and one battle
        // at a time beside it, so each battle is built once and runs on through all its
        // repetitions.
        for (int n : kCrowds) {
            for (const char* battle : {"BattleFrame", "BattleFrame305"}) {
                reporter.beginPass();
                benchmark::RunSpecifiedBenchmarks(
                    &reporter,
                    std::string("^BM_(") + battle + "|BarePhysics)/" + std::to_string(n) + "/");
            }
        }
    }
    current.reset();
    reporter.printRatios();
    if (logged) logged->print();
    logged.reset();
    benchmark::Shutdown();
    return 0;
}
