#include "app/StateDump.h"

#include <cmath>
#include <map>
#include <string>

#include "app/Game.h"
#include "arsenal/PlayerControl.h"
#include "battle/GameController.h"
#include "enemies/DeathPuff.h"
#include "foundation/pools/EnemyPool.h"
#include "foundation/pools/PoolManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/json/Json.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/GObject.h"
#include "platform/ui/ScreenDirectory.h"
#include "screens/FightView.h"

namespace {

// Clock values to the millisecond; whole numbers print without a fraction ("timeScale": 1).
json::Value rounded(double v) {
    double r = std::round(v * 1000.0) / 1000.0;
    if (r == std::floor(r) && std::fabs(r) < 1e15) return static_cast<int64_t>(r);
    return r;
}

// Every key of the store with its stored value (strings as stored).
json::Value prefsJson(const store::SettingsStore& prefs) {
    json::Value v = json::Value::object();
    for (const std::string& key : prefs.keys()) {
        switch (prefs.kindOf(key)) {
            case store::SettingsStore::Kind::Int:
                v[key] = prefs.GetInt(key);
                break;
            case store::SettingsStore::Kind::Float:
                v[key] = prefs.GetFloat(key);
                break;
            case store::SettingsStore::Kind::String:
                v[key] = prefs.GetString(key);
                break;
            case store::SettingsStore::Kind::None:
                break;
        }
    }
    return v;
}

// Active objects directly under a pool node ("PoolManager/EnemyNodeParent", ...); 0 without it.
// The death puffs share the weapons' pool kind and node but are no weapon objects: not counted.
int activeChildren(const engine::GameObject* node) {
    int n = 0;
    if (node)
        for (const engine::GameObject* c : node->children())
            if (c->activeSelf() && !c->destroyRequested() && !c->getComponent<DeathPuff>()) ++n;
    return n;
}

// The battle controller's state; null outside a battle.
json::Value battleJson() {
    const GameController* game = GameController::Instance();
    if (!game) return nullptr;
    json::Value v = json::Value::object();
    v["timervalue"] = game->timervalue;
    v["Lv"] = game->Lv();
    v["Exp"] = game->Exp();
    v["levelupneedexpnow"] = game->levelupneedexpnow;
    v["TotalDestroyEnemy"] = game->TotalDestroyEnemy();
    v["TotalGetGold"] = game->TotalGetGold();
    v["TotalCreateEnemy"] = game->TotalCreateEnemy();
    v["Nowenemynum"] = game->Nowenemynum();
    v["wavenumber"] = game->spawner.wavenumber;
    v["nowenemystrengthenadd"] = rounded(game->spawner.nowenemystrengthenadd);
    v["autopickgold"] = game->autopickgold;
    v["limittreasurebox"] = game->limittreasurebox();
    v["canlevelupopenview"] = game->canlevelupopenview;
    v["activeEnemies"] = activeChildren(PoolManager::getInstance().EnemyNodeParent());
    v["activeWeaponObjects"] =
        activeChildren(engine::GameObject::Find("PoolManager/ZiDanNodeParent"));
    // What each enemy pool keeps waiting: they stand where they left the field and count in the
    // spawner's choice of quarter, so the pools' capacity shows here.
    // In the order of the pools' names: the table's own order differs between standard
    // libraries, and a replay's final state must read the same on each.
    std::map<std::string, int> idleByName;
    for (const auto& [name, pool] : PoolManager::getInstance().poolDic)
        if (dynamic_cast<const EnemyPool*>(pool.get())) idleByName[name] = pool->idleCount();
    json::Value idle = json::Value::object();
    for (const auto& [name, count] : idleByName) idle[name] = count;
    v["idleEnemies"] = idle;
    return v;
}

// The character's state and its weapons in slot order; null outside a battle.
json::Value playerJson() {
    const PlayerControl* player = PlayerControl::Instance();
    if (!player) return nullptr;
    json::Value v = json::Value::object();
    v["hp"] = player->hp;
    v["playermaxhp"] = player->playermaxhp;
    v["player_speed"] = rounded(player->player_speed);
    v["player_defend"] = player->player_defend;
    v["player_recoveryhp"] = player->player_recoveryhp;
    v["isdead"] = player->isdead;
    engine::Vec3 p = player->transform().position();
    v["x"] = rounded(p.x);
    v["y"] = rounded(p.y);
    json::Value weapons = json::Value::array();
    for (const auto& [id, weapon] : player->NowWeaponDic.inOrder()) {
        json::Value w = json::Value::object();
        w["id"] = id;
        json::Value peijian = json::Value::array();
        for (Peijian kind : weapon->peijianlist) peijian.push_back(static_cast<int>(kind));
        w["peijianlist"] = peijian;
        json::Value parts = json::Value::array();
        for (const Weapon::WeaponPart& part : weapon->weaponParts) {
            json::Value pv = json::Value::object();
            pv["attribute"] = static_cast<int>(part.attribute);
            pv["partid"] = part.partid;
            parts.push_back(pv);
        }
        w["weaponParts"] = parts;
        w["issuperweapon"] = weapon->issuperweapon;
        w["ispeijianfull"] = weapon->ispeijianfull;
        w["isblessingfull"] = weapon->isblessingfull;
        weapons.push_back(w);
    }
    v["weapons"] = weapons;
    return v;
}

// The battle HUD's clock and level; null outside a battle.
json::Value hudJson() {
    const FightView* hud = FightView::Instance();
    if (!hud || !GameController::Instance() || !hud->timetext || !hud->lvtext) return nullptr;
    json::Value v = json::Value::object();
    v["timervalue"] = hud->timervalue;
    v["timetext"] = hud->timetext->text();
    v["lvtext"] = hud->lvtext->text();
    return v;
}

// Every sound source of the scene objects, depth first: its object's name, the volume in force,
// its clip and whether that clip plays (one-shots over it are not counted: when they end depends
// on the sound device's clock, and a replay's dump must come out as the recorded one).
void addAudioSources(const engine::GameObject& object, json::Value& out) {
    for (const auto& component : object.components()) {
        const auto* source = dynamic_cast<const audio::AudioSource*>(component.get());
        if (!source) continue;
        json::Value v = json::Value::object();
        v["source"] = object.name();
        v["volume"] = rounded(source->volume());
        v["clip"] = source->clip() ? json::Value(source->clip()->name()) : json::Value();
        v["playing"] = source->isPlaying();
        out.push_back(v);
    }
    for (const engine::GameObject* child : object.children()) addAudioSources(*child, out);
}

json::Value audioJson(const engine::Engine& engine) {
    json::Value sources = json::Value::array();
    for (const engine::GameObject* root : engine.roots()) addAudioSources(*root, sources);
    return sources;
}

}  // namespace

std::string dumpState(Game& game) {
    engine::Engine& engine = game.engine();
    json::Value v = json::Value::object();
    v["frame"] = engine.frameCount();
    v["time"] = rounded(engine.time());
    v["unscaledTime"] = rounded(engine.unscaledTime());
    v["timeScale"] = rounded(engine.timeScale());
    v["scene"] = engine.sceneName().empty() ? json::Value() : json::Value(engine.sceneName());
    json::Value screens = json::Value::array();
    for (const std::string& s : ui::ScreenDirectory::current().openScreens()) screens.push_back(s);
    v["screens"] = screens;
    v["battle"] = battleJson();
    v["player"] = playerJson();
    v["hud"] = hudJson();
    v["prefs"] = prefsJson(game.store());
    v["audio"] = audioJson(engine);
    return json::write(v);
}
