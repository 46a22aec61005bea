// What a battle frame costs next to the physics it cannot avoid, and what drawing it costs.
//
// BM_BattleFrame/N: the real game (headless engine, shipped data and templates, "FightScene")
// with N ordinary enemies alive and chasing the player, kept at N as the spawner would: each one
// that dies or is culled out of the stay box is replaced on the spawn ellipse. The player
// carries the hand the slots allow: the starting weapon "305" and the super weapons "302",
// "313" and "316", six accessories each, every weapon firing on its own schedule. Crowds the
// shipped view cannot hold get the stress setting: the view zoomed out until the crowd's
// starting disc fits the stay box (see viewScale). One iteration is one 1/60 s engine frame
// (everything but drawing) plus the spawns that keep the crowd at N; outside the timed part,
// the same crowd in bare Box2D (Mirror: the fight scene's solver settings, and Box2D's
// defaults) follows the battle's births and deaths and runs the same frame, timed on its own.
// Counters: p99_ms, bare_ms, bare_p99_ms, defaults_ms, peak_mb, allocations, the contacts of
// both worlds (bare_*), the overlap of both, alive, kills, spawned, view_scale.
// BM_BattleFrameBlackHoles/N: "308" in the place of "305", against a crowd that cannot die: the
// holes pile up enemies by the hundred.
// BM_SpawnPile/N/1 and /N/0: N enemies spawned through the controller in one frame on one point,
// or spread out, then 60 frames; a battle of its own without weapons.
// BM_RenderFrame/N: the battle's frame drawn (world pass, UI, software renderer at 1334 x 750);
// the battle advances one frame between two draws, untimed. Counters: draw_calls, and the
// distinct textures of the world in view beside the UI's own calls.
//
// By default it runs 10 repetitions of each, one crowd size at a time (BattleFrame and
// RenderFrame interleaved at random; each size's worlds are built once and kept between
// repetitions), the piles after N = 2,000, then prints the targets' ratios to standard error.
// Flags of one's own override those defaults; a --benchmark_filter runs what it names in one
// pass (name one crowd size: the worlds are built again whenever the size changes).
// --benchmark_out=FILE (console or json) gets the same report as the screen.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "arsenal/PlayerControl.h"
#include "arsenal/WeaponInventory.h"
#include "battle/GameController.h"
#include "enemies/EnemyBase.h"
#include "enemies/NormalEnemy.h"
#include "foundation/FoundationComponents.h"
#include "foundation/config/ConfigManager.h"
#include "foundation/config/DataFolder.h"
#include "foundation/config/Peijian.h"
#include "foundation/pools/PoolManager.h"
#include "platform/audio/AudioComponents.h"
#include "platform/backends/sdl/FontLibrary.h"
#include "platform/backends/sdl/ImageCache.h"
#include "platform/backends/sdl/SoftwareCanvas.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/input/InputComponents.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/WorldPass.h"
#include "platform/ui/GRoot.h"
#include "screens/GameComponents.h"
#include "screens/UIManager.h"

// ---- allocation count -------------------------------------------------------------------

namespace {
bool gCounting = false;
long gNews = 0;
// BATTLE_BENCH_TRAP_ALLOCS=1 stops a debugger at every counted allocation (SIGTRAP), for
// finding where a measured frame allocates: gdb -ex run -ex bt ... bench/battle_bench.
const bool gTrapAllocs = std::getenv("BATTLE_BENCH_TRAP_ALLOCS") != nullptr;
}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
    if (gCounting) {
        ++gNews;
        if (gTrapAllocs) std::raise(SIGTRAP);
    }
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
    // Stops counting first: the counters' own entries are the bench's, not the frames'.
    void report(benchmark::State& state) {
        gCounting = false;
        const long news = gNews - start_;
        state.counters["allocs"] = static_cast<double>(news);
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
        std::fprintf(stderr, "The game logged %ld warnings and errors, setting up included:\n",
                     count_);
        for (const std::string& line : lines_) std::fprintf(stderr, "  %s\n", line.c_str());
    }

private:
    int sink_ = 0;
    long count_ = 0;
    std::set<std::string> lines_;
};

// Listening from the first battle on.
std::unique_ptr<LoggedLines> logged;

// ---- frame times and memory -------------------------------------------------------------

using Clock = std::chrono::steady_clock;

// The frames of one repetition, each timed on its own, for the 99th percentile.
class FrameTimes {
public:
    explicit FrameTimes(std::size_t frames) { ms_.reserve(frames); }
    void add(Clock::time_point start) {
        ms_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    double mean() const {
        double sum = 0;
        for (double ms : ms_) sum += ms;
        return ms_.empty() ? 0 : sum / static_cast<double>(ms_.size());
    }
    // Nearest rank: the smallest time that at least 99% of the frames do not exceed.
    double p99() {
        if (ms_.empty()) return 0;
        std::sort(ms_.begin(), ms_.end());
        auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(ms_.size())));
        return ms_[std::max<std::size_t>(rank, 1) - 1];
    }

private:
    std::vector<double> ms_;
};

// The process's peak resident memory (VmHWM) in MB, or 0 when the system does not say.
double peakResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmHWM:")) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// Starts the peak over from what is resident now, after giving freed memory back, so that a
// crowd size's peak is its own and not an earlier, larger world's. Where the system refuses,
// the peak stays the process's whole-run peak.
void restartPeak() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// ---- the scene --------------------------------------------------------------------------

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = engine::Time::kFixedDeltaTime;
constexpr int kFramesPerRepetition = 300;  // 5 s of battle: two or three cooldowns a weapon
constexpr int kDrawnFramesPerRepetition = 60;
constexpr int kWarmUpFrames = 240;
constexpr int kOverlapEvery = 10;  // frames between two samples of the crowd's overlap
constexpr const char* kEnemy = "1001";
constexpr int kCanvasWidth = 1334;
constexpr int kCanvasHeight = 750;

// What the player carries: weapons, each with six accessories from its table record's Parts.
struct Armed {
    const char* weapon;
    std::array<Peijian, 6> accessories;
};
// The battles: the hand a player can hold against the crowd the spawner makes (the table's
// statistics, so enemies die and are replaced), and a hand with the black hole against a crowd
// that cannot die, whose members pile up in the holes by the hundred; and none at all, for the
// crowd alone.
enum class Loadout { FullHand, BlackHoles, Unarmed };
using P = Peijian;
// The character's own "305" and one super weapon of each other family: a super weapon replaces
// its base weapon, so "308" (from "305") cannot stand beside it. Where a weapon uses fewer than
// six kinds the repeat is power, which only raises the damage.
constexpr Armed kFullHand[] = {
    {"305", {P::power, P::number, P::size, P::cdreduce, P::bleeding, P::decelerate}},  // bursts
    {"302", {P::power, P::number, P::size, P::cdreduce, P::bleeding, P::repel}},       // missiles
    {"313", {P::power, P::number, P::size, P::cdreduce, P::repel, P::power}},          // strikes
    {"316", {P::power, P::number, P::size, P::cdreduce, P::bleeding, P::decelerate}},  // slashes
};
static_assert(std::size(kFullHand) == WeaponInventory::kWeaponSlots);
// "305" composed into its black hole "308".
constexpr Armed kBlackHoles[] = {
    {"308", {P::power, P::number, P::size, P::cdreduce, P::decelerate, P::power}},  // black holes
    {"302", {P::power, P::number, P::size, P::cdreduce, P::bleeding, P::repel}},
    {"313", {P::power, P::number, P::size, P::cdreduce, P::repel, P::power}},
    {"316", {P::power, P::number, P::size, P::cdreduce, P::bleeding, P::decelerate}},
};
static_assert(std::size(kBlackHoles) == WeaponInventory::kWeaponSlots);
constexpr const char* kStartingWeapon = "305";  // the character's own, 0.2 s into the battle

// The crowd starts packed round the player (a sunflower disc, about one enemy per 0.33 square
// units), so that it settles within the warm-up; the dead are replaced just outside the disc.
constexpr float kPackSpacing = 0.326f;
// Template "Prefab/Enemy/1001": circle radius and linear drag; the player's trigger circle.
constexpr float kRadius = 0.3f;
constexpr float kDrag = 8;
constexpr float kPlayerRadius = 0.35f;

float packRadius(int i) {
    return kPackSpacing * std::sqrt(static_cast<float>(i) + 0.5f) + 0.8f;
}

// The game culls an ordinary enemy that strays out of its stay box (the view and 2.8 units each
// way) once its first 2 s are over, and places new ones on an ellipse 1.8 times the half-view.
// The shipped view holds a crowd of about 1,000; for a larger one the bench zooms the view out
// until the crowd's starting disc fits the stay box, with the box's margin and the enemies' 2 s
// grown in step, so that the field is the game's own scaled up (the stress setting).
constexpr float kBornProtection = 2;  // NormalEnemy's seconds before it may be culled
float viewScale(int n, float boxHalfHeight) {
    return std::max(1.0f, (packRadius(n) + kRadius) / boxHalfHeight);
}

b2Vec2 packedPosition(int i, b2Vec2 centre) {
    constexpr float kGoldenAngle = 2.39996323f;
    float r = packRadius(i);
    float a = kGoldenAngle * static_cast<float>(i);
    return {centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
}

// The mean depth by which touching solid circles of the crowd overlap, over the contacts the
// world holds now: what a looser solver gives away. `member` tells a crowd fixture.
template <class Member>
std::pair<double, int> crowdOverlap(b2World& world, Member member) {
    double sum = 0;
    int n = 0;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        b2Fixture* a = c->GetFixtureA();
        b2Fixture* b = c->GetFixtureB();
        if (!c->IsTouching() || a->IsSensor() || b->IsSensor()) continue;
        if (a->GetType() != b2Shape::e_circle || b->GetType() != b2Shape::e_circle) continue;
        if (!member(a) || !member(b)) continue;
        auto* ca = static_cast<b2CircleShape*>(a->GetShape());
        auto* cb = static_cast<b2CircleShape*>(b->GetShape());
        b2Vec2 pa = b2Mul(a->GetBody()->GetTransform(), ca->m_p);
        b2Vec2 pb = b2Mul(b->GetBody()->GetTransform(), cb->m_p);
        sum += std::max(0.0f, ca->m_radius + cb->m_radius - b2Distance(pa, pb));
        ++n;
    }
    return {sum, n};
}

// The world's contacts by kind: touching solid pairs (what the solver works on), touching pairs
// with a trigger, and pairs whose boxes meet but whose shapes do not (yet).
void countContacts(benchmark::State& state, b2World& world, const std::string& prefix = "") {
    int solid = 0, trigger = 0, apart = 0;
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching())
            ++apart;
        else if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor())
            ++trigger;
        else
            ++solid;
    }
    state.counters[prefix + "contacts"] = world.GetContactCount();
    state.counters[prefix + "solid_contacts"] = solid;
    state.counters[prefix + "trigger_contacts"] = trigger;
    state.counters[prefix + "apart_contacts"] = apart;
}

// Sums overlap samples over a repetition.
struct OverlapSamples {
    double sum = 0;
    long contacts = 0;
    void add(std::pair<double, int> sample) {
        sum += sample.first;
        contacts += sample.second;
    }
    double mean() const { return contacts ? sum / static_cast<double>(contacts) : 0; }
};

// The drawing side of the bench: the real font (so the UI lays out as in the game) and the
// software canvas.
struct Drawing {
    std::unique_ptr<backends::FontLibrary> fonts = backends::FontLibrary::open();
    std::unique_ptr<backends::SoftwareCanvas> canvas;
    Drawing() {
        if (fonts) render::setTextMetrics(fonts.get());
    }
    ~Drawing() {
        canvas.reset();
        if (fonts) render::setTextMetrics(nullptr);
    }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;
};
std::unique_ptr<Drawing> drawing;

// ---- the battle -------------------------------------------------------------------------

class Battle {
public:
    Battle(int n, Loadout loadout)
        : loadout_(loadout),
          n_(n),
          engine_(engine::EngineConfig{std::string(SURVIVOR_SOURCE_DIR) + "/assets",
                                       {kCanvasWidth, kCanvasHeight}}) {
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
        root_.setOutputSize(kCanvasWidth, kCanvasHeight);
        engine::RenderWorld::current().setOutputSize({kCanvasWidth, kCanvasHeight});
        // The screens' tweens and tickers, as the app runs them after every Update.
        uiHook_ = engine_.addFrameHook(engine::FramePhase::AfterUpdate, [this] {
            root_.update(engine::Time::unscaledDeltaTime(), engine::Time::deltaTime());
        });
        engine_.loadSceneNow("FightScene");
        game_ = GameController::Instance();
        if (!game_) throw std::runtime_error("FightScene has no GameController");

        // The first frame's clock tick starts the wave; the bench keeps its own crowd instead.
        engine_.runFrame(kFrame);
        game_->CancelInvoke("GameTimer");
        game_->stopAllRoutines();
        // Kills give experience, but no level-up offer stops the battle.
        game_->canlevelupopenview = false;

        // The character's own weapon arrives 0.2 s in; the crowd comes after it.
        PlayerControl* player = PlayerControl::Instance();
        if (loadout == Loadout::FullHand) {
            for (int i = 0; i < 30 && !player->GetNowWeapon().contains(kStartingWeapon); ++i)
                engine_.runFrame(kFrame);
            if (!player->GetNowWeapon().contains(kStartingWeapon))
                throw std::logic_error("the character's starting weapon did not arrive");
        } else {
            player->stopAllRoutines();  // "305" is called off on its way
        }
        zoomFor(n);

        engine::Vec3 p = game_->Player->transform().position();
        player_ = {p.x, p.y};
        for (int i = 0; i < n; ++i) {
            b2Vec2 at = packedPosition(i, player_);
            prepare(game_->spawner.spawnEnemyAt(kEnemy, {at.x, at.y}));
        }

        // Adding an owned weapon again only fits the accessories below.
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

    // One measured frame (kept out of line so that a profiler can be told to look at these
    // only): the engine's frame, then a new enemy for each one that died in it.
    [[gnu::noinline]] void frame() { advance(); }
    // The same, for warming up.
    void advance() {
        engine_.runFrame(kFrame);
        refill();
    }

    // The frame as the app draws it: the world pass and the UI, through the software renderer.
    struct Drawn {
        int calls, worldCalls, uiCalls;
    };
    [[gnu::noinline]] Drawn draw(backends::SoftwareCanvas& canvas) {
        world_.clear();
        ui_.clear();
        engine::renderWorld(world_);
        root_.render(ui_);
        backends::SdlRenderer& r = canvas.renderer();
        r.clear({0, 0, 0, 1});
        r.draw(world_);
        int worldCalls = r.geometryCalls();
        r.draw(ui_);
        int uiCalls = r.geometryCalls();
        return {worldCalls + uiCalls, worldCalls, uiCalls};
    }
    // The distinct textures the world list of the last draw needs (art at the raster size the
    // renderer makes of it, flashes apart, shapes as one), and its images.
    std::pair<int, int> worldTextures() const {
        std::set<std::tuple<std::string, int, int, bool>> seen;
        int images = 0;
        for (const render::DrawCommand& c : world_.commands) {
            if (c.kind != render::DrawKind::Image) {
                seen.emplace("", 0, 0, false);
                continue;
            }
            ++images;
            seen.emplace(c.image, backends::ImageCache::quantize(c.rect.w),
                         backends::ImageCache::quantize(c.rect.h), c.white);
        }
        return {static_cast<int>(seen.size()), images};
    }

    b2Vec2 player() const { return player_; }
    int alive() const { return game_->Nowenemynum(); }
    int kills() const { return game_->TotalDestroyEnemy(); }
    int spawned() const { return spawned_; }
    b2World& box2d() { return engine_.service<engine::PhysicsWorld>().box2d(); }
    std::pair<double, int> overlap() {
        return crowdOverlap(box2d(), [](b2Fixture* f) {
            auto* c = reinterpret_cast<engine::Collider2D*>(f->GetUserData().pointer);
            return c && c->gameObject().compareTag("Enemy");
        });
    }
    engine::PhysicsWorld::Solver solver() {
        return engine_.service<engine::PhysicsWorld>().solver();
    }
    Loadout loadout() const { return loadout_; }
    int weapons() const { return PlayerControl::Instance()->GetNowWeapon().size(); }
    int accessories() const {
        int n = 0;
        for (const auto& [id, weapon] : PlayerControl::Instance()->GetNowWeapon().inOrder())
            n += static_cast<int>(weapon->peijianlist.size());
        return n;
    }
    // Throws unless the player owns exactly the loadout's weapons, each with its accessories.
    void checkLoadout() const {
        WeaponSlots& owned = PlayerControl::Instance()->GetNowWeapon();
        bool exact = owned.size() == static_cast<int>(arms().size());
        for (const Armed& armed : arms()) {
            const Weapon* w = owned.find(armed.weapon);
            exact = exact && w && w->peijianlist.size() == armed.accessories.size();
        }
        if (!exact) throw std::logic_error("the player does not own the bench's loadout");
    }

    // N enemies spawned through the controller in the frame's time, on one point or spread as the
    // crowd starts; no crowd is kept up.
    void spawnAt(int n, bool onePoint) {
        n_ = 0;
        for (int i = 0; i < n; ++i) {
            b2Vec2 at = onePoint ? player_ + b2Vec2(2, 0) : packedPosition(i, player_);
            prepare(game_->spawner.spawnEnemyAt(kEnemy, {at.x, at.y}));
        }
    }
    float scale() const { return scale_; }

    // The enemies made since the last call: where, and at what speed they chase.
    struct Birth {
        engine::ObjectRef object;
        b2Vec2 at;
        float speed;
    };
    const std::vector<Birth>& births() const { return births_; }
    void clearBirths() { births_.clear(); }  // keeps the room: the frames allocate nothing for it

private:
    std::span<const Armed> arms() const {
        if (loadout_ == Loadout::BlackHoles) return kBlackHoles;
        if (loadout_ == Loadout::Unarmed) return {};
        return kFullHand;
    }

    // The stress setting for a crowd the shipped view cannot hold: before any enemy exists.
    void zoomFor(int n) {
        engine::Camera* camera = game_->GameCamera;
        float view = camera->orthographicSize();
        scale_ = viewScale(n, view + game_->enemyexpandbycamera);
        if (scale_ == 1) return;
        camera->setOrthographicSize(view * scale_);
        game_->sceneheight = camera->orthographicSize();
        game_->scenewidth = game_->sceneheight * camera->aspect();
        game_->enemyexpandbycamera *= scale_;
    }

    // An enemy the controller has just made: its protection grown with the view, and for the
    // black holes' crowd, hits that never kill.
    NormalEnemy* prepare(engine::GameObject* obj) {
        auto* enemy = obj->getComponent<NormalEnemy>();
        if (scale_ != 1) {
            enemy->CancelInvoke("cantdisappearborn");
            enemy->Invoke("cantdisappearborn", kBornProtection * scale_);
        }
        if (loadout_ == Loadout::BlackHoles) enemy->Hp(std::numeric_limits<int32_t>::max() / 2);
        ++spawned_;
        engine::Vec3 p = obj->transform().position();
        births_.push_back({engine::ObjectRef(obj), {p.x, p.y}, enemy->nowspeed});
        return enemy;
    }
    // The spawner's way: a point of the ellipse in the quarter with the fewest enemies for each
    // enemy that died or was culled in the frame, the quarter chosen again once a second of
    // battle, as the battle clock starts its batches.
    void refill() {
        int missing = n_ - game_->Nowenemynum();
        if (missing <= 0) return;
        if (engine::Time::time() >= nextAreaChoice_) {
            area_ = game_->GetAreaByNowEnemyDistribution(1);
            nextAreaChoice_ = engine::Time::time() + 1;
        }
        for (int i = 0; i < missing; ++i)
            prepare(game_->spawner.GetInitEnemeyPrefab(area_, kEnemy));
    }

    Loadout loadout_;
    int n_;
    engine::Engine engine_;
    ui::GRoot root_;  // the screens' root, as the app has one
    int uiHook_ = 0;
    GameController* game_ = nullptr;
    b2Vec2 player_{0, 0};  // where the player stands, and the crowd starts round
    float scale_ = 1;      // the view's, beside the shipped one
    EnemyCreatArea area_ = EnemyCreatArea::rightup;  // where the replacements come from
    std::vector<Birth> births_;
    float nextAreaChoice_ = 0;
    int spawned_ = 0;
    render::DrawList world_, ui_;  // kept: a frame's lists reuse their room
};

// ---- bare Box2D -------------------------------------------------------------------------

class BarePhysics {
public:
    BarePhysics(b2Vec2 player, engine::PhysicsWorld::Solver solver)
        : solver_(solver), world_(b2Vec2(0, 0)), target_(player) {
        world_.SetAllowSleeping(false);
        world_.SetContinuousPhysics(solver.continuous);
        // The player: a trigger circle at the point the crowd chases.
        makeBody(player, kPlayerRadius, true, 0);
    }

    // A circle of the crowd (radius 0.3, drag 8, mass 1) at `at`, chasing at `speed`.
    b2Body* add(b2Vec2 at, float speed) {
        b2Body* body = makeBody(at, kRadius, false, kDrag);
        body->GetUserData().pointer = bodies_.size();
        bodies_.push_back(body);
        speeds_.push_back(speed);
        positions_.emplace_back();
        return body;
    }
    void remove(b2Body* body) {
        std::size_t i = body->GetUserData().pointer;
        bodies_[i] = bodies_.back();
        speeds_[i] = speeds_.back();
        bodies_[i]->GetUserData().pointer = i;
        bodies_.pop_back();
        speeds_.pop_back();
        positions_.pop_back();
        world_.DestroyBody(body);
    }

    // One 1/60 s frame: the fixed steps that are due, as the engine's clock runs them.
    [[gnu::noinline]] void frame() {
        clock_ += kFrame;
        while (stepped_ + kStep <= clock_) {
            step();
            stepped_ += kStep;
        }
    }
    b2World& world() { return world_; }
    std::pair<double, int> overlap() {
        return crowdOverlap(world_, [](b2Fixture*) { return true; });
    }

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
        world_.Step(kStep, solver_.velocityIterations, solver_.positionIterations);
        for (std::size_t i = 0; i < bodies_.size(); ++i)
            positions_[i] = bodies_[i]->GetPosition();  // what a renderer would read
        benchmark::DoNotOptimize(positions_.data());
    }

    engine::PhysicsWorld::Solver solver_;
    b2World world_;
    b2Vec2 target_;
    std::vector<b2Body*> bodies_;  // the crowd; each body's user data is its index here
    std::vector<float> speeds_;
    std::vector<b2Vec2> positions_;
    double clock_ = 0;
    double stepped_ = 0;
};

// The battle's crowd in bare Box2D, twice (the battle's solver settings, and Box2D's
// defaults): a body for each live enemy, made where and when the enemy was made, at its speed,
// and removed in the frame the enemy left (killed or culled). So both worlds hold the crowd the
// weapons thinned and the same churn; what the weapons do to the enemies they do not kill
// (pushes, pulls, slows) is not repeated.
class Mirror {
public:
    Mirror(b2Vec2 player, engine::PhysicsWorld::Solver battleSolver)
        : fair_(player, battleSolver), defaults_(player, engine::PhysicsWorld::Solver{}) {}

    // The enemies that left since the last call go, the ones born come.
    void follow(Battle& battle);
    // One frame of each world, timed apart.
    void frame(FrameTimes& fairTimes, FrameTimes& defaultsTimes) {
        Clock::time_point start = Clock::now();
        fair_.frame();
        fairTimes.add(start);
        start = Clock::now();
        defaults_.frame();
        defaultsTimes.add(start);
    }
    void frame() {
        fair_.frame();
        defaults_.frame();
    }
    BarePhysics& fair() { return fair_; }
    BarePhysics& defaults() { return defaults_; }

private:
    struct Member {
        engine::ObjectRef object;
        std::string name;  // a pooled object comes back under a new one
        b2Body* fair;
        b2Body* defaults;
    };
    BarePhysics fair_;
    BarePhysics defaults_;
    std::vector<Member> members_;
};

void Mirror::follow(Battle& battle) {
    for (std::size_t i = 0; i < members_.size();) {
        const engine::GameObject* o = members_[i].object.get();
        if (o && o->activeSelf() && !o->destroyRequested() && o->name() == members_[i].name) {
            ++i;
            continue;
        }
        fair_.remove(members_[i].fair);
        defaults_.remove(members_[i].defaults);
        members_[i] = std::move(members_.back());
        members_.pop_back();
    }
    for (const Battle::Birth& b : battle.births())
        members_.push_back(
            {b.object, b.object->name(), fair_.add(b.at, b.speed), defaults_.add(b.at, b.speed)});
    battle.clearBirths();
}

// ---- the worlds, kept between repetitions ----------------------------------------------

// The battle of one crowd size and loadout with its mirror in bare Box2D, built and warmed up
// together. A repetition runs on from where the last one stopped.
struct Arena {
    Arena(int n, Loadout loadout)
        : n(n),
          battle(std::make_unique<Battle>(n, loadout)),
          mirror(std::make_unique<Mirror>(battle->player(), battle->solver())) {
        mirror->follow(*battle);
        for (int i = 0; i < kWarmUpFrames; ++i) advance();
        battle->checkLoadout();
    }
    // One frame of all three, untimed.
    void advance() {
        battle->advance();
        mirror->follow(*battle);
        mirror->frame();
    }
    int n;
    std::unique_ptr<Battle> battle;
    std::unique_ptr<Mirror> mirror;
};

// Released by main before the game's singletons go at exit.
std::unique_ptr<Arena> current;

// The worlds of crowd size n and that loadout: the ones kept, or new ones in their place.
Arena& arena(int n, Loadout loadout) {
    if (!logged) logged = std::make_unique<LoggedLines>();
    if (!drawing) drawing = std::make_unique<Drawing>();
    if (!current || current->n != n || current->battle->loadout() != loadout) {
        current.reset();  // one engine at a time
        restartPeak();
        current = std::make_unique<Arena>(n, loadout);
    }
    return *current;
}

// Each iteration is one battle frame (the benchmark's time), then, outside it, the mirror
// follows and each bare world runs the same frame, timed on its own: the three are interleaved
// frame by frame, so that a neighbour's burst falls on all of them alike.
void runBattle(benchmark::State& state, Loadout loadout) {
    if (gTrapAllocs) std::fprintf(stderr, "REPETITION\n");
    Arena& worlds = arena(static_cast<int>(state.range(0)), loadout);
    Battle& battle = *worlds.battle;
    Mirror& mirror = *worlds.mirror;
    long loggedBefore = logged->count();
    int killsBefore = battle.kills();
    int spawnedBefore = battle.spawned();
    int mostContacts = 0;  // sampled with the overlap: where piles show
    FrameTimes times(kFramesPerRepetition), fairTimes(kFramesPerRepetition),
        defaultsTimes(kFramesPerRepetition);
    OverlapSamples overlap, fairOverlap, defaultsOverlap;
    {
        AllocCount count;
        int frames = 0;
        for (auto _ : state) {
            Clock::time_point start = Clock::now();
            battle.frame();
            times.add(start);
            count.frameEnded();
            state.PauseTiming();
            bool counting = gCounting;
            gCounting = false;
            mirror.follow(battle);
            mirror.frame(fairTimes, defaultsTimes);
            if (++frames % kOverlapEvery == 0) {
                mostContacts = std::max(mostContacts, battle.box2d().GetContactCount());
                overlap.add(battle.overlap());
                fairOverlap.add(mirror.fair().overlap());
                defaultsOverlap.add(mirror.defaults().overlap());
            }
            gCounting = counting;
            state.ResumeTiming();
        }
        count.report(state);
    }
    state.counters["p99_ms"] = times.p99();
    state.counters["bare_ms"] = fairTimes.mean();
    state.counters["bare_p99_ms"] = fairTimes.p99();
    state.counters["defaults_ms"] = defaultsTimes.mean();
    state.counters["peak_mb"] = peakResidentMb();
    state.counters["logged"] = static_cast<double>(logged->count() - loggedBefore);
    state.counters["alive"] = battle.alive();
    state.counters["kills"] = battle.kills() - killsBefore;
    state.counters["spawned"] = battle.spawned() - spawnedBefore;
    state.counters["most_contacts"] = mostContacts;
    state.counters["weapons"] = battle.weapons();
    state.counters["accessories"] = battle.accessories();
    state.counters["view_scale"] = battle.scale();
    countContacts(state, battle.box2d());
    countContacts(state, mirror.fair().world(), "bare_");
    state.counters["overlap"] = overlap.mean();
    state.counters["bare_overlap"] = fairOverlap.mean();
    state.counters["defaults_overlap"] = defaultsOverlap.mean();
}

void BM_BattleFrame(benchmark::State& state) {
    runBattle(state, Loadout::FullHand);
}

void BM_BattleFrameBlackHoles(benchmark::State& state) {
    runBattle(state, Loadout::BlackHoles);
}

// What a pile costs: N enemies spawned in one frame on one point (range 1 = 1) or spread as the
// crowd starts (0), then 60 frames, in a battle of its own without weapons, so that nothing dies.
// One iteration is the whole: the spawns and the 60 frames.
constexpr int kPileFrames = 60;
constexpr int kPileCrowd = 2000;
void BM_SpawnPile(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool onePoint = state.range(1) != 0;
    if (!logged) logged = std::make_unique<LoggedLines>();
    current.reset();  // one engine at a time
    restartPeak();
    FrameTimes times(kPileFrames * static_cast<std::size_t>(state.max_iterations));
    int contacts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto battle = std::make_unique<Battle>(0, Loadout::Unarmed);
        state.ResumeTiming();
        battle->spawnAt(n, onePoint);
        for (int i = 0; i < kPileFrames; ++i) {
            Clock::time_point start = Clock::now();
            battle->frame();
            times.add(start);
        }
        state.PauseTiming();
        contacts = battle->box2d().GetContactCount();
        battle.reset();
        state.ResumeTiming();
    }
    state.counters["p99_ms"] = times.p99();
    state.counters["peak_mb"] = peakResidentMb();
    state.counters["contacts"] = contacts;
}

void runBare(benchmark::State& state, BarePhysics& bare) {
    OverlapSamples overlap;
    {
        AllocCount count;
        int frames = 0;
        for (auto _ : state) {
            bare.frame();
            count.frameEnded();
            if (++frames % kOverlapEvery == 0) {
                state.PauseTiming();
                overlap.add(bare.overlap());
                state.ResumeTiming();
            }
        }
        count.report(state);
    }
    countContacts(state, bare.world());
    state.counters["overlap"] = overlap.mean();
}

// The crowd alone under chosen solver settings (N, velocity iterations, position iterations,
// continuous collision 0/1), for choosing the battle's: its cost and its overlap beside the
// defaults'. The crowd starts as the battle's does, with speeds of its own drawing. Each
// setting keeps its world between its repetitions. Not in the default run: run it with a filter,
// e.g. --benchmark_filter='^BM_CrowdSolver/2000/' --benchmark_repetitions=6
// --benchmark_enable_random_interleaving=true.
void BM_CrowdSolver(benchmark::State& state) {
    static std::map<std::vector<int64_t>, std::unique_ptr<BarePhysics>> worlds;
    const std::vector<int64_t> key{state.range(0), state.range(1), state.range(2), state.range(3)};
    std::unique_ptr<BarePhysics>& world = worlds[key];
    if (!world) {
        engine::PhysicsWorld::Solver solver{static_cast<int>(state.range(1)),
                                            static_cast<int>(state.range(2)), state.range(3) != 0};
        world = std::make_unique<BarePhysics>(b2Vec2(0, 0), solver);
        engine::Rng speeds(5);
        for (int i = 0; i < state.range(0); ++i)
            world->add(packedPosition(i, {0, 0}),
                       0.7f + 0.8f * static_cast<float>(speeds.NextDouble()));
        for (int i = 0; i < kWarmUpFrames; ++i) world->frame();
    }
    runBare(state, *world);
}

void BM_RenderFrame(benchmark::State& state) {
    Arena& worlds = arena(static_cast<int>(state.range(0)), Loadout::FullHand);
    Battle& battle = *worlds.battle;
    if (!drawing->canvas)
        drawing->canvas = std::make_unique<backends::SoftwareCanvas>(kCanvasWidth, kCanvasHeight,
                                                                     drawing->fonts.get());
    Battle::Drawn last{};
    long calls = 0;
    for (auto _ : state) {
        last = battle.draw(*drawing->canvas);
        calls += last.calls;
        state.PauseTiming();
        worlds.advance();
        state.ResumeTiming();
    }
    auto [textures, sprites] = battle.worldTextures();
    state.counters["draw_calls"] =
        static_cast<double>(calls) / static_cast<double>(state.iterations());
    state.counters["world_calls"] = last.worldCalls;
    state.counters["world_textures"] = textures;
    state.counters["ui_calls"] = last.uiCalls;
    state.counters["images"] = sprites;
}

constexpr int kCrowds[] = {500, 1000, 2000, 4000, 10000};

void crowdSizes(benchmark::internal::Benchmark* b) {
    for (int n : kCrowds) b->Arg(n);
    b->Iterations(kFramesPerRepetition)->Unit(benchmark::kMillisecond);
}

// Drawing costs ten times a simulated frame and varies little: fewer frames a repetition.
void drawnCrowdSizes(benchmark::internal::Benchmark* b) {
    for (int n : kCrowds) b->Arg(n);
    b->Iterations(kDrawnFramesPerRepetition)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_BattleFrame)->Apply(crowdSizes);
BENCHMARK(BM_BattleFrameBlackHoles)->Apply(crowdSizes);
BENCHMARK(BM_RenderFrame)->Apply(drawnCrowdSizes);
BENCHMARK(BM_SpawnPile)
    ->ArgsProduct({{kPileCrowd}, {1, 0}})
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrowdSolver)
    ->ArgsProduct({{500, 2000, 4000}, {8, 7, 6, 4}, {3, 2}, {1, 0}})
    ->Iterations(kFramesPerRepetition)
    ->Unit(benchmark::kMillisecond);

// ---- reporting --------------------------------------------------------------------------

// Passes every run on to the reporter of the format asked for, under the names tools pair
// ("BM_BattleFrame/2000": the fixed frame count is left out), as one report however many
// passes the run makes; keeps the medians for the ratios printed at the end.
// A second reporter, for --benchmark_out, writes to a file of its own the same way (the
// library's own would start the file again on every pass).
class PairingReporter : public benchmark::BenchmarkReporter {
public:
    PairingReporter(std::unique_ptr<benchmark::BenchmarkReporter> out,
                    std::unique_ptr<benchmark::BenchmarkReporter> file)
        : out_(std::move(out)), file_(std::move(file)) {}

    bool ReportContext(const Context& context) override {
        if (contextDone_) return true;
        contextDone_ = true;
        if (file_ && !file_->ReportContext(context)) return false;
        return out_->ReportContext(context);
    }
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> renamed = runs;
        for (Run& run : renamed) {
            run.run_name.iterations.clear();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                // "2000" or "2000/1": the crowd size, then what else the run was given.
                const std::string& args = run.run_name.args;
                int n = std::atoi(args.c_str());
                std::size_t rest = args.find('/');
                std::string name = run.run_name.function_name;
                if (rest != std::string::npos) name += args.substr(rest);
                medians_[n][name] = run;
            }
        }
        out_->ReportRuns(renamed);
        if (file_) file_->ReportRuns(renamed);
    }
    void Finalize() override {}  // once, at the very end: finish()
    void finish() {
        out_->Finalize();
        if (file_) file_->Finalize();
    }

    // The targets' figures from the medians: each battle beside the bare world with the battle's
    // own solver (and with Box2D's defaults), the touching pairs of both, the growth from the
    // smallest to the largest crowd beside the bare world's, the 99th percentile beside the mean,
    // peak memory, the draw calls beside the textures in view, and what a pile costs.
    void printTargets() const {
        auto time = [this](int n, const std::string& name) -> double {
            auto size = medians_.find(n);
            if (size == medians_.end()) return 0;
            auto run = size->second.find(name);
            return run == size->second.end() ? 0 : run->second.GetAdjustedRealTime();
        };
        auto counter = [this](int n, const std::string& name, const char* counter) -> double {
            auto size = medians_.find(n);
            if (size == medians_.end()) return -1;
            auto run = size->second.find(name);
            if (run == size->second.end()) return -1;
            auto c = run->second.counters.find(counter);
            return c == run->second.counters.end() ? -1 : static_cast<double>(c->second);
        };
        int smallest = 0, largest = 0;
        for (const auto& [n, runs] : medians_) {
            for (const char* name : {"BM_BattleFrame", "BM_BattleFrameBlackHoles"}) {
                double battle = time(n, name), bare = counter(n, name, "bare_ms");
                if (battle <= 0 || bare <= 0) continue;
                if (std::string(name) == "BM_BattleFrame") {
                    if (!smallest) smallest = n;
                    largest = n;
                }
                double p99 = counter(n, name, "p99_ms");
                double defaults = counter(n, name, "defaults_ms");
                std::fprintf(
                    stderr,
                    "N=%d: %s %.3f ms (p99 %.3f ms, %.2f x the mean), bare world %.3f ms: "
                    "ratio %.2f (Box2D's defaults %.3f ms: %.2f); touching solid pairs "
                    "%.0f / %.0f; overlap %.4f / %.4f (%+.1f%%); %.0f alive, view x%.2f\n",
                    n, name, battle, p99, p99 / battle, bare, battle / bare, defaults,
                    battle / defaults, counter(n, name, "solid_contacts"),
                    counter(n, name, "bare_solid_contacts"), counter(n, name, "overlap"),
                    counter(n, name, "bare_overlap"),
                    100 * (counter(n, name, "overlap") / counter(n, name, "bare_overlap") - 1),
                    counter(n, name, "alive"), counter(n, name, "view_scale"));
            }
            double calls = counter(n, "BM_RenderFrame", "draw_calls");
            if (calls >= 0)
                std::fprintf(stderr,
                             "N=%d: drawing %.3f ms, %.0f draw calls for %.0f images of %.0f "
                             "distinct textures and the UI's %.0f calls\n",
                             n, time(n, "BM_RenderFrame"), calls,
                             counter(n, "BM_RenderFrame", "images"),
                             counter(n, "BM_RenderFrame", "world_textures"),
                             counter(n, "BM_RenderFrame", "ui_calls"));
            double piled = time(n, "BM_SpawnPile/1"), spread = time(n, "BM_SpawnPile/0");
            if (piled > 0 && spread > 0)
                std::fprintf(stderr,
                             "N=%d spawned on one point: %.1f ms for the spawns and %d frames "
                             "(p99 %.2f ms, %.0f contacts, peak %.0f MB); spread out %.1f ms "
                             "(%.0f contacts): %.2f times\n",
                             n, piled, kPileFrames, counter(n, "BM_SpawnPile/1", "p99_ms"),
                             counter(n, "BM_SpawnPile/1", "contacts"),
                             counter(n, "BM_SpawnPile/1", "peak_mb"), spread,
                             counter(n, "BM_SpawnPile/0", "contacts"), piled / spread);
        }
        if (smallest && largest > smallest) {
            double g = time(largest, "BM_BattleFrame") / time(smallest, "BM_BattleFrame");
            double b = counter(largest, "BM_BattleFrame", "bare_ms") /
                       counter(smallest, "BM_BattleFrame", "bare_ms");
            if (b > 0)
                std::fprintf(stderr,
                             "Growth N=%d to N=%d: battle %.2fx, bare world %.2fx, %.2f times the "
                             "bare world's\n",
                             smallest, largest, g, b, g / b);
        }
        if (largest) {
            std::fprintf(stderr, "N=%d: frame %.3f ms against a 60 Hz frame's 16.7 ms\n", largest,
                         time(largest, "BM_BattleFrame"));
            double peak = counter(largest, "BM_BattleFrame", "peak_mb");
            if (peak >= 0) std::fprintf(stderr, "Peak memory at N=%d: %.1f MB\n", largest, peak);
        }
    }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> out_;
    std::unique_ptr<benchmark::BenchmarkReporter> file_;
    bool contextDone_ = false;
    // crowd size -> benchmark name -> median run
    std::map<int, std::map<std::string, Run>> medians_;
};

std::unique_ptr<benchmark::BenchmarkReporter> reporterFor(const std::string& format) {
    if (format == "json") return std::make_unique<benchmark::JSONReporter>();
    return std::make_unique<benchmark::ConsoleReporter>(
        isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults
                              : benchmark::ConsoleReporter::OO_Tabular);
}

}  // namespace

int main(int argc, char** argv) {
    // The defaults go first, so that flags of one's own override them; flags that choose what
    // runs also replace the one-crowd-size-at-a-time passes with a single pass of their own.
    bool ownSelection = false;
    std::string format = "console";
    std::string outPath, outFormat = "json";
    std::vector<char*> args{argv[0]};
    std::string repetitions = "--benchmark_repetitions=10";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_display_aggregates_only=true";
    args.push_back(repetitions.data());
    args.push_back(interleave.data());
    args.push_back(aggregates.data());
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&arg] { return std::string(arg.substr(arg.find('=') + 1)); };
        if (arg.starts_with("--benchmark_out_format=")) {
            outFormat = value();
            continue;  // the file is written here, not by the library
        }
        if (arg.starts_with("--benchmark_out=")) {
            outPath = value();
            continue;
        }
        if (arg.starts_with("--benchmark_format=")) {
            format = value();
        } else if (arg.starts_with("--benchmark_filter=")) {
            ownSelection = true;
        }
        args.push_back(argv[i]);
    }
    for (const std::string& f : {format, outFormat}) {
        if (f != "console" && f != "json") {
            std::fprintf(stderr, "battle_bench: format '%s': expected console or json\n",
                         f.c_str());
            return 1;
        }
    }
    std::ofstream outFile;
    std::unique_ptr<benchmark::BenchmarkReporter> fileReporter;
    if (!outPath.empty()) {
        outFile.open(outPath);
        if (!outFile) {
            std::fprintf(stderr, "battle_bench: cannot write '%s'\n", outPath.c_str());
            return 1;
        }
        if (outFormat == "json")
            fileReporter = std::make_unique<benchmark::JSONReporter>();
        else
            fileReporter = std::make_unique<benchmark::ConsoleReporter>(
                benchmark::ConsoleReporter::OO_Tabular);
        fileReporter->SetOutputStream(&outFile);
        fileReporter->SetErrorStream(&std::cerr);
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    PairingReporter reporter(reporterFor(format), std::move(fileReporter));
    if (ownSelection) {
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        // One crowd size at a time, so each size's worlds are built once, and one battle at a
        // time beside them, so each battle is built once and runs on through its repetitions.
        // BATTLE_BENCH_CROWDS="2000,4000" runs only those sizes, in that order.
        std::vector<int> crowds(std::begin(kCrowds), std::end(kCrowds));
        if (const char* only = std::getenv("BATTLE_BENCH_CROWDS")) {
            crowds.clear();
            for (const char* p = only; *p;) {
                char* end = nullptr;
                long n = std::strtol(p, &end, 10);
                if (end == p) break;
                if (std::find(std::begin(kCrowds), std::end(kCrowds), n) != std::end(kCrowds))
                    crowds.push_back(static_cast<int>(n));
                p = *end ? end + 1 : end;
            }
        }
        for (int n : crowds) {
            std::string size = ")/" + std::to_string(n) + "/";
            benchmark::RunSpecifiedBenchmarks(&reporter, "^BM_(BattleFrame|RenderFrame" + size);
            // The piles at N = 2,000, after its crowd: the black holes' battle, then the spawned
            // piles.
            if (n == kPileCrowd) {
                benchmark::RunSpecifiedBenchmarks(&reporter, "^BM_(BattleFrameBlackHoles" + size);
                benchmark::RunSpecifiedBenchmarks(&reporter, "^BM_(SpawnPile" + size);
            }
        }
    }
    reporter.finish();
    current.reset();
    drawing.reset();
    reporter.printTargets();
    if (logged) logged->print();
    logged.reset();
    benchmark::Shutdown();
    return 0;
}
