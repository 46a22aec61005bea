#include "battle/GameController.h"

#include <exception>
#include <string>

#include "arsenal/PlayerControl.h"
#include "battle/BattleEnding.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/config/PlayerLevelUpConfig.h"
#include "foundation/events/EventNamePath.h"
#include "foundation/events/EventUtil.h"
#include "platform/base/Error.h"
#include "platform/base/HeldInt.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "screens/UIManager.h"

namespace {

constexpr const char* kPlayerTemplate = "Prefab/Player";
constexpr const char* kLevelTableEnd = "等级达到上限 无法查询到下一等级需要的经验值";

}  // namespace

GameController::~GameController() {
    engine::LiveInstance<GameController>::release(this);
}

void GameController::Awake() {
    // Scene data cannot name a template, so the fight scene's character is made here, first,
    // before the battle screen and everything else look for it.
    if (!engine::GameObject::Find("Player")) {
        auto prefab = engine::Resources::LoadPrefab(kPlayerTemplate);
        if (!prefab)
            throw engine::Error(std::string("GameController: no character template Resources/") +
                                kPlayerTemplate + ".json");
        engine::GameObject::Instantiate(*prefab)->setName("Player");
    }
    engine::LiveInstance<GameController>::claim(this);
    // Scene content, there before the battle screen opens: hidden until that screen shows it.
    hpwarning = gameObject().findChild("hpwarning");
    registerOperation("GameTimer", &GameController::GameTimer);
    // Enemies turned into triggers (pulled, frozen, knocked back) mean nothing to each other;
    // paired they would cost each with each when a black hole piles them up.
    engine::Engine::current().service<engine::PhysicsWorld>().ignoreTriggerPairsWithin("Enemy");
    EventUtil::AddListener(EventNamePath::LevelUpViewCloseUpdate,
                           EventHandler::of(this, &GameController::LevelUpViewClose));
    UIManager::getInstance().openUI("FightView");
    if (AudioManager* audio = AudioManager::Instance()) audio->playbgm(kBattleMusic);

    GameCamera = gameObject().getComponent<engine::Camera>();
    if (!GameCamera)
        throw engine::Error("GameController on '" + gameObject().name() +
                            "': needs a Camera on its own object");
    sceneheight = GameCamera->orthographicSize();
    scenewidth = sceneheight * GameCamera->aspect();

    Player = engine::GameObject::Find("Player");
    BgObj = engine::GameObject::Find("Bg");
    if (!Player) throw engine::Error("GameController: the scene has no object named 'Player'");
    if (auto* player = Player->getComponent<PlayerControl>()) player->initplayer(1000, 3.5f, 0, 10);

    nowlevel = 101;
    Lv(1);
    canlevelupopenview = true;
    limittreasurebox_ = false;
    autopickgold = false;
    levelupneedexpnow = PlayerLevelUpConfig::getInstance().GetData("1").fitexp;

    TotalCreateEnemy(0);
    TotalDestroyEnemy(0);
    Nowenemynum(0);
    timervalue = 0;
    _exp = 0;
    _TotalGetGold = 0;

    randomintobject = engine::Rng();
    enemyexpandbycamera = 2.8f;
    spawner.begin();
}

void GameController::Start() {
    // The battle clock: a tick at once on the first frame, then every second of game time.
    InvokeRepeating("GameTimer", 0, 1);
}

void GameController::Update() {
    engine::GameObject* bg = BgObj.get();
    engine::GameObject* player = Player.get();
    if (bg && player) bg->transform().setPosition(player->transform().position());
}

void GameController::OnDestroy() {
    EventUtil::RemoveListener(EventNamePath::LevelUpViewCloseUpdate,
                              EventHandler::of(this, &GameController::LevelUpViewClose));
    engine::LiveInstance<GameController>::release(this);
}

void GameController::Exp(int value) {
    _exp = value;
    EventUtil::SendMessage(EventNamePath::PlayerExpUIUpdate, value);
    LevelUp();
}

void GameController::TotalDestroyEnemy(int value) {
    _TotalDestroyEnemy = value;
    EventUtil::SendMessage(EventNamePath::DefeteNumUpate, value);
}

void GameController::TotalGetGold(int value) {
    _TotalGetGold = value;
    EventUtil::SendMessage(EventNamePath::GetGoldUpdate, value);
}

bool GameController::battleEnded() const {
    return BattleEnding::Instance() && BattleEnding::Instance()->ending();
}

bool GameController::takeTreasureBoxLock() {
    if (limittreasurebox_) return false;
    limittreasurebox_ = true;
    return true;
}

void GameController::LevelUp() {
    if (_exp < levelupneedexpnow || !canlevelupopenview) return;
    // An offer taken after the last blow would set the game running again behind the
    // settlement.
    if (battleEnded()) return;
    canlevelupopenview = false;
    bool autoGold = false;
    if (JudgeLevelUpAllWeaponStrengthen()) {
        UIManager::getInstance().openUI("LevelUpView");
    } else if (autopickgold) {
        TotalGetGold(engine::addHeld(TotalGetGold(), randomintobject.Next(100, 261)));
        autoGold = true;
    } else {
        UIManager::getInstance().openUI("TreasureView", Boxed(true));
    }
    applyLevel();
    EventUtil::SendMessage(EventNamePath::LevelUpUIUpdate, levelupneedexpnow);
    if (autoGold) EventUtil::SendMessage(EventNamePath::LevelUpViewCloseUpdate, false);
}

void GameController::applyLevel() {
    _lv += 1;
    Exp(engine::subtractHeld(
        _exp, levelupneedexpnow));  // its LevelUp returns at once: the latch is closed
    try {
        levelupneedexpnow = PlayerLevelUpConfig::getInstance().GetData(std::to_string(_lv)).fitexp;
    } catch (const std::exception& e) {
        engine::LogWarning(std::string(kLevelTableEnd) + e.what());
    }
}

// True as soon as one owned weapon lacks either full mark. No player, no PlayerControl or no
// weapons gives false.
bool GameController::JudgeLevelUpAllWeaponStrengthen() const {
    engine::GameObject* player = Player.get();
    PlayerControl* control = player ? player->getComponent<PlayerControl>() : nullptr;
    if (!control) return false;
    for (const auto& [id, weapon] : control->GetNowWeapon().inOrder())
        if (!(weapon->isblessingfull && weapon->ispeijianfull)) return true;
    return false;
}

void GameController::LevelUpViewClose(const std::optional<bool>& data) {
    bool flag = data.value_or(true);
    // A close sent from inside this handler (several levels applied without screens) is handled
    // by this loop instead of one nested call per level, so a huge gain cannot exhaust the stack.
    if (closing_) {
        closeQueued_ = true;
        queuedFlag_ = flag;
        return;
    }
    closing_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{closing_};
    closeQueued_ = true;
    queuedFlag_ = flag;
    while (closeQueued_) {
        closeQueued_ = false;
        applyPendingLevel(queuedFlag_);
    }
}

void GameController::applyPendingLevel(bool openScreen) {
    if (_exp < levelupneedexpnow) {
        canlevelupopenview = true;
        return;
    }
    applyLevel();
    EventUtil::SendMessage(EventNamePath::LevelUpUIUpdate, levelupneedexpnow);
    if (openScreen)
        UIManager::getInstance().openUI("LevelUpView");
    else
        EventUtil::SendMessage(EventNamePath::LevelUpViewCloseUpdate, false);
}

void GameController::GameTimer() {
    spawner.CreateRule();
    spawner.beginNextWaveWhenDue();
    ++timervalue;
}
