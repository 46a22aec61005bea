#include "app/AutoplayBot.h"

#include <cmath>
#include <cstdlib>

#include "app/Game.h"
#include "arsenal/PlayerControl.h"
#include "arsenal/TreasureBox.h"
#include "battle/GameController.h"
#include "enemies/Boss.h"
#include "enemies/EliteEnemy.h"
#include "enemies/EnemyBase.h"
#include "foundation/config/WeaponPartConfig.h"
#include "foundation/pools/PoolManager.h"
#include "foundation/pools/PoolType.h"
#include "foundation/save/GameData.h"
#include "platform/base/Log.h"
#include "platform/base/PortableMath.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/ScreenDirectory.h"
#include "platform/ui/UIDriver.h"
#include "screens/FightView.h"

namespace {

constexpr int kFramesPerSecond = 60;
// Menus that have not led into a battle (or back) after this long mean the bot is lost.
constexpr int kMenuPatienceFrames = 120 * kFramesPerSecond;
// The stick is judged again every few frames (a player's reaction, and cheaper).
constexpr int kSteerEveryFrames = 3;
// Touches are tried again every few frames until the screen takes them.
constexpr int kTouchEveryFrames = 6;
// A settlement is read for half a second before it is closed, as a player would.
constexpr int kSettlementReadFrames = 30;
// A level-up screen still open after this long gets taps on its middle (its weapon was
// complete: the screen closes on any tap).
constexpr int kLevelUpPatienceFrames = 5 * kFramesPerSecond;
constexpr engine::Vec2 kScreenMiddle{667, 375};
// A battle whose clock has stood still this long (a screen that pauses it and never closes for
// the bot's touches: edited UI data, say) is given up: --max-seconds counts battle time, so it
// would never come.
constexpr int kStillBattlePatienceFrames = 120 * kFramesPerSecond;
constexpr int kLogEverySeconds = 60;
// The middle card of the chapter carousel.
constexpr engine::Vec2 kMiddleChapter{667, 370};
constexpr const char* kSections[] = {"n19", "n4", "n20", "n21"};
constexpr const char* kFittedParts[] = {"n37", "n38", "n39"};
constexpr const char* kWeaponCards[] = {"n13", "n19", "n20"};
constexpr const char* kAssemblyPrefix = "ui://Assembly/";
// The battle's screens that stop its clock and wait for the player.
constexpr const char* kPausingScreens[] = {"SettlementView", "LevelUpView", "TreasureView",
                                           "SettingView", "BoxAniView"};

ui::GComponent* screen(const char* name) {
    return ui::ScreenDirectory::current().view(name);
}

ui::GObject* child(ui::GComponent& from, const char* path) {
    return ui::UIDriver::find(from, path);
}

bool shown(ui::GComponent& from, const char* path) {
    ui::GObject* o = child(from, path);
    return o && o->internalVisible();
}

int page(const ui::GObject* o) {
    auto* com = dynamic_cast<const ui::GComponent*>(o);
    const ui::Controller* c1 = com ? com->FindController("c1") : nullptr;
    return c1 ? c1->selectedIndex() : -1;
}

// The id an icon names ("ui://Assembly/5003" -> 5003), or -1.
int iconId(const ui::GObject* o) {
    if (!o) return -1;
    std::string url = o->icon();
    if (url.rfind(kAssemblyPrefix, 0) != 0) return -1;
    std::string id = url.substr(std::string(kAssemblyPrefix).size());
    if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos || id.size() > 9)
        return -1;
    return std::atoi(id.c_str());
}

int partAttribute(int partId) {
    try {
        return WeaponPartConfig::getInstance().GetData(std::to_string(partId)).Attribute;
    } catch (const std::exception&) {
        return -1;
    }
}

// Battle seconds as the results keep them: to the hundredth.
double roundedSeconds(double seconds) {
    return std::round(seconds * 100) / 100;
}

engine::GameObject* poolNode(std::string_view name) {
    return engine::GameObject::Find("PoolManager/" + std::string(name));
}

}  // namespace

AutoplayBot::AutoplayBot(Game& game, std::optional<double> maxSeconds, BotStyle style)
    : game_(game), maxSeconds_(maxSeconds), style_(style) {}

void AutoplayBot::beforeFrame() {
    ++frame_;
    ++stageFrame_;
    switch (stage_) {
        case Stage::Menu:
            menu();
            break;
        case Stage::Battle:
            battle();
            break;
        case Stage::Returning:
            returning();
            break;
        case Stage::Done:
            break;
    }
}

bool AutoplayBot::click(const std::string& path) {
    auto slash = path.find('/');
    ui::GComponent* view = ui::ScreenDirectory::current().view(path.substr(0, slash));
    if (!view) return false;
    ui::GObject* target =
        slash == std::string::npos ? view : ui::UIDriver::find(*view, path.substr(slash + 1));
    return target && !game_.clickUi(*target);
}

bool AutoplayBot::ready(const ui::GComponent* view, int everyFrames) {
    if (view != screen_) {
        screen_ = view;
        screenFrame_ = 0;
        screenStep_ = 0;
        chosen_.clear();
    }
    ++screenFrame_;
    return screenFrame_ % everyFrames == 0;
}

void AutoplayBot::menu() {
    if (GameController::Instance() && game_.engine().sceneName() == "FightScene") {
        stage_ = Stage::Battle;
        stageFrame_ = 0;
        battleStart_ = game_.engine().time();
        lastBattleTime_ = -1;
        stillFrames_ = 0;
        nextSample_ = 0;
        healthLow_ = 1;
        settlementRead_ = false;
        heldDirection_ = -1;
        return;
    }
    if (stageFrame_ > kMenuPatienceFrames) {
        failure_ = "the menus did not lead into a battle within " +
                   std::to_string(kMenuPatienceFrames / kFramesPerSecond) + " s";
        stage_ = Stage::Done;
        return;
    }
    if (ui::GComponent* levels = screen("LevelsView")) {
        if (ready(levels, kTouchEveryFrames * 3)) click("LevelsView/n4/level1");
    } else if (ui::GComponent* chapters = screen("ChapterView")) {
        if (ready(chapters, kTouchEveryFrames * 3)) game_.tapUi(kMiddleChapter);
    } else if (ui::GComponent* start = screen("StartView")) {
        if (ready(start, kTouchEveryFrames * 3)) click("StartView/n32");
    }
}

void AutoplayBot::battle() {
    GameController* controller = GameController::Instance();
    if (!controller) {
        // The battle ended without a settlement the bot saw (a scene load): count what it had.
        finish("lost");
        return;
    }
    const double now = game_.engine().time();
    if (now != lastBattleTime_) {
        lastBattleTime_ = now;
        stillFrames_ = 0;
    } else if (++stillFrames_ > kStillBattlePatienceFrames) {
        failure_ = "the battle stood still for " +
                   std::to_string(kStillBattlePatienceFrames / kFramesPerSecond) +
                   " s: a screen that pauses it did not close (" + pausingScreen() + ")";
        stage_ = Stage::Done;
        return;
    }
    double elapsed = now - battleStart_;
    watch(elapsed);
    if (maxSeconds_ && elapsed >= *maxSeconds_) {
        readBattle();
        sample(true);
        finish("timeout");
        return;
    }
    sample(false);
    ui::GComponent* settled = screen("SettlementView");
    if (settled) readSettlement(*settled);
    // Two screens can open in one frame (a level-up and a box, the character's fall and
    // either): the one on top takes every touch, so it is answered first, as a player would.
    const std::string top = topPausingScreen();
    if (top == "SettlementView") return settlement(*settled);
    if (top == "LevelUpView") return levelUp(*screen("LevelUpView"));
    if (top == "TreasureView") return treasure(*screen("TreasureView"));
    if (top == "SettingView") {
        if (ready(screen("SettingView"), kTouchEveryFrames)) click("SettingView/n5");
        return;
    }
    if (top == "BoxAniView") return;
    screen_ = nullptr;
    if (style_ == BotStyle::Default && stageFrame_ % kSteerEveryFrames == 0) steer();
}

std::string AutoplayBot::pausingScreen() {
    std::string open;
    for (const char* name : kPausingScreens)
        if (screen(name)) open += (open.empty() ? "" : ", ") + std::string(name);
    return open.empty() ? "no screen the bot knows is open" : open;
}

std::string AutoplayBot::topPausingScreen() {
    const ui::GRoot& root = ui::GRoot::inst();
    std::string top;
    int topIndex = -1;
    for (const char* name : kPausingScreens) {
        ui::GComponent* v = screen(name);
        int index = v ? root.GetChildIndex(v) : -1;
        if (index > topIndex) {
            topIndex = index;
            top = name;
        }
    }
    return top;
}

void AutoplayBot::steer() {
    PlayerControl* player = PlayerControl::Instance();
    if (!player || player->isdead) return;
    engine::Vec3 p3 = player->transform().position();
    engine::Vec2 at{p3.x, p3.y};

    std::vector<BotSteering::Threat> threats;
    if (engine::GameObject* enemies = PoolManager::getInstance().EnemyNodeParent()) {
        for (engine::GameObject* o : enemies->children()) {
            if (!o->activeSelf() || o->destroyRequested()) continue;
            EnemyBase* enemy = o->getComponent<EnemyBase>();
            if (!enemy || enemy->isdead) continue;
            engine::Vec3 e = o->transform().position();
            float weight = dynamic_cast<Boss*>(enemy)         ? 4.0f
                           : dynamic_cast<EliteEnemy*>(enemy) ? 2.0f
                                                              : 1.0f;
            threats.push_back({{e.x, e.y}, enemy->nowspeed, weight});
        }
    }
    std::optional<engine::Vec2> box;
    float nearest = 1e30f;
    if (engine::GameObject* rewards = poolNode(PoolTypeNodePrarentName::reward)) {
        for (engine::GameObject* o : rewards->children()) {
            if (!o->activeSelf() || o->destroyRequested()) continue;
            TreasureBox* treasure = o->getComponent<TreasureBox>();
            if (!treasure || !treasure->canpickup) continue;
            engine::Vec3 b = o->transform().position();
            float d = engine::Vec2::distance(at, {b.x, b.y});
            if (d < nearest) {
                nearest = d;
                box = engine::Vec2{b.x, b.y};
            }
        }
    }
    engine::Vec2 direction = steering_.choose(at, player->player_speed, threats, box);
    float angle = engine::portable::atan2(direction.y, direction.x);
    int index = static_cast<int>(std::lround(angle / 6.2831853f * BotSteering::kDirections));
    index =
        (index % BotSteering::kDirections + BotSteering::kDirections) % BotSteering::kDirections;
    if (index == heldDirection_) return;
    heldDirection_ = index;
    try {
        game_.moveStick(direction);
    } catch (const std::exception&) {
        heldDirection_ = -1;  // no joystick in this scene (yet)
    }
}

// Sections worth most first: an accessory that works on the weapon, a part of the attribute
// already fitted (the way to an attribute's super weapon), any part, an accessory that does
// nothing for this weapon.
void AutoplayBot::levelUp(ui::GComponent& view) {
    if (!ready(&view, kTouchEveryFrames)) return;
    if (screenFrame_ > kLevelUpPatienceFrames) {
        game_.tapUi(kScreenMiddle);
        return;
    }
    if (screenStep_ == 0 && chosen_.empty()) {
        int fittedAttribute = -1;
        for (const char* fitted : kFittedParts) {
            auto* com = dynamic_cast<ui::GComponent*>(child(view, fitted));
            if (!com || !com->internalVisible()) continue;
            fittedAttribute = partAttribute(iconId(child(*com, "n37")));
            break;
        }
        double best = -1;
        for (const char* section : kSections) {
            auto* look =
                dynamic_cast<ui::GComponent*>(child(view, (std::string(section) + "/n3").c_str()));
            if (!look) continue;
            int id = iconId(child(*look, "n26"));
            if (id < 0) continue;
            double score;
            if (page(look) == 0) {
                score = shown(*look, "n28") ? 0.5 : 3;
            } else {
                int attribute = partAttribute(id);
                score = fittedAttribute < 0 ? 2.5 : attribute == fittedAttribute ? 4 : 1.5;
            }
            if (score > best) {
                best = score;
                chosen_ = section;
            }
        }
        if (chosen_.empty()) {
            // Nothing offered: every weapon is complete and any tap closes the screen.
            game_.tapUi(kScreenMiddle);
            return;
        }
    }
    // The first touch selects the section, the second takes it.
    if (click("LevelUpView/" + chosen_)) ++screenStep_;
}

void AutoplayBot::treasure(ui::GComponent& view) {
    if (!ready(&view, kTouchEveryFrames)) return;
    if (page(&view) == 1) {
        // New weapons: any card (they come in random order), then its take button.
        if (screenStep_ == 0) {
            for (const char* card : kWeaponCards) {
                if (!shown(view, (std::string("n10/") + card).c_str())) continue;
                if (click(std::string("TreasureView/n10/") + card)) ++screenStep_;
                return;
            }
            ++screenStep_;  // no card: the take button closes the screen anyway
        }
        if (shown(view, "n10/n25")) click("TreasureView/n10/n25");
        return;
    }
    // A composition or a bag of gold. Automatic gold, when offered, spares later screens.
    if (screenStep_ == 0 && shown(view, "n22")) {
        if (click("TreasureView/n22")) ++screenStep_;
        return;
    }
    screenStep_ = 1;
    click("TreasureView/n2/n9");
}

void AutoplayBot::readSettlement(ui::GComponent& view) {
    if (settlementRead_) return;
    settlementRead_ = true;
    readBattle();
    sample(true);
    result_.result = page(&view) == 0 ? "won" : "lost";
    if (result_.result == "won" && result_.bossArrival >= 0)
        result_.bossFight =
            roundedSeconds(game_.engine().time() - battleStart_) - result_.bossArrival;
}

void AutoplayBot::settlement(ui::GComponent& view) {
    ready(&view, 1);
    if (screenFrame_ < kSettlementReadFrames || screenFrame_ % kTouchEveryFrames != 0) return;
    if (click("SettlementView/n7")) {
        stage_ = Stage::Returning;
        stageFrame_ = 0;
    }
}

void AutoplayBot::returning() {
    if (screen("StartView")) {
        result_.profileGold = GameData::GetInstance().Gold();
        result_.frames = game_.engine().frameCount();
        stage_ = Stage::Done;
        return;
    }
    if (stageFrame_ > kMenuPatienceFrames) {
        failure_ = "the settlement did not lead back to the main menu";
        stage_ = Stage::Done;
    }
}

void AutoplayBot::readBattle() {
    const GameController* controller = GameController::Instance();
    if (!controller) return;
    result_.seconds =
        FightView::Instance() ? FightView::Instance()->timervalue : controller->timervalue;
    result_.kills = controller->TotalDestroyEnemy();
    result_.gold = controller->TotalGetGold();
    result_.level = controller->Lv();
    result_.wave = controller->spawner.wavenumber + 1;
    result_.weapons.clear();
    if (const PlayerControl* player = PlayerControl::Instance())
        for (const auto& [id, weapon] : player->NowWeaponDic.inOrder())
            result_.weapons.push_back(id);
    result_.frames = game_.engine().frameCount();
}

void AutoplayBot::watch(double elapsed) {
    if (const PlayerControl* player = PlayerControl::Instance(); player && player->playermaxhp > 0)
        healthLow_ = std::min(healthLow_, double(player->hp) / player->playermaxhp);
    if (result_.firstSuper < 0 && PlayerControl::Instance()) {
        for (const auto& [id, weapon] : PlayerControl::Instance()->NowWeaponDic.inOrder())
            if (weapon->issuperweapon) result_.firstSuper = roundedSeconds(elapsed);
    }
    if (result_.bossArrival < 0 && FightView::Instance()) {
        ui::GComponent* hud = screen("FightView");
        if (hud && shown(*hud, "bosshpgroup")) result_.bossArrival = roundedSeconds(elapsed);
    }
}

void AutoplayBot::sample(bool force) {
    const GameController* controller = GameController::Instance();
    if (!controller) return;
    double elapsed = game_.engine().time() - battleStart_;
    if (!force && elapsed + 1e-9 < nextSample_) return;
    AutoplaySample s;
    s.seconds = roundedSeconds(force ? elapsed : nextSample_);
    s.level = controller->Lv();
    s.wave = controller->spawner.wavenumber + 1;
    s.health = healthLow_;
    if (engine::GameObject* node = PoolManager::getInstance().EnemyNodeParent()) {
        for (const engine::GameObject* o : node->children()) {
            if (!o->activeSelf() || o->destroyRequested()) continue;
            ++s.enemies;
            if (const EnemyBase* enemy = o->getComponent<EnemyBase>(); enemy && !enemy->isdead) {
                s.attack += enemy->attack;
                s.hp += std::max(0, enemy->Hp());
            }
        }
    }
    result_.timeline.push_back(s);
    healthLow_ = 1;  // the next frame's watch starts the next interval
    if (force) return;
    // A line a battle minute in the log, for whoever watches a long run (scripts/soak reads it).
    long mark = std::lround(nextSample_);
    if (mark % kLogEverySeconds == 0)
        engine::Log("autoplay: " + std::to_string(mark) + " s of battle, level " +
                    std::to_string(controller->Lv()) + ", " + std::to_string(s.enemies) +
                    " enemies, wave " + std::to_string(controller->spawner.wavenumber + 1));
    nextSample_ += AutoplayResult::kSampleSeconds;
}

void AutoplayBot::finish(const std::string& result) {
    result_.result = result;
    result_.profileGold = GameData::GetInstance().Gold();
    result_.frames = game_.engine().frameCount();
    stage_ = Stage::Done;
}
