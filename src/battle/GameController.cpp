#include "battle/GameController.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <utility>

#include "arsenal/PlayerControl.h"
#include "battle/BattleEnding.h"
#include "enemies/EnemyBase.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/config/DataBounds.h"
#include "foundation/config/LevelDataConfig.h"
#include "foundation/config/PlayerLevelUpConfig.h"
#include "foundation/events/EventNamePath.h"
#include "foundation/events/EventUtil.h"
#include "foundation/pools/PoolManager.h"
#include "platform/base/Error.h"
#include "platform/base/HeldInt.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "screens/UIManager.h"

namespace {

constexpr const char* kPlayerTemplate = "Prefab/Player";
constexpr const char* kLevelTableEnd = "等级达到上限 无法查询到下一等级需要的经验值";

// An enemy id of the wave table as its pool name: whole numbers without a decimal point.
std::string enemyIdText(float id) {
    if (std::floor(id) == id && std::fabs(id) < 1e9f)
        return std::to_string(static_cast<long long>(id));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(id));
    return buf;
}

std::string waveName(int wavenumber, int level) {
    return "Level.json: wave " + std::to_string(wavenumber + 1) + " of level " +
           std::to_string(level);
}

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
    nowenemystrengthenadd = 1;
    canlevelupopenview = true;
    limittreasurebox = false;
    autopickgold = false;
    levelupneedexpnow = PlayerLevelUpConfig::getInstance().GetData("1").fitexp;

    TotalCreateEnemy(0);
    TotalDestroyEnemy(0);
    Nowenemynum(0);
    wavenumber = 0;
    timervalue = 0;
    _exp = 0;
    _TotalGetGold = 0;

    randomintobject = engine::Rng();
    enemycreatedic.clear();
    leveldatalist.clear();
    waveruletimelist.clear();
    for (const Level& wave : LevelDataConfig::getInstance().GetLevelData()) {
        if (wave.LevelID != nowlevel) continue;
        leveldatalist.push_back(wave);
        waveruletimelist.push_back(wave.Time);
    }
    AreaEnemyList = {{EnemyCreatArea::rightup, 0},
                     {EnemyCreatArea::rightdown, 0},
                     {EnemyCreatArea::leftdown, 0},
                     {EnemyCreatArea::leftup, 0}};
    addenemyaround = 1.8f;
    enemyexpandbycamera = 2.8f;
    LevelRuleUpdate();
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
    CreateRule();
    int waves = static_cast<int>(leveldatalist.size());
    if (wavenumber < waves - 1 && timervalue >= waveruletimelist[wavenumber + 1]) {
        ++wavenumber;
        LevelRuleUpdate();
    }
    ++timervalue;
}

void GameController::LevelRuleUpdate() {
    engine::Log("现在是第" + std::to_string(wavenumber + 1) + "波");
    if (wavenumber < 0 || wavenumber >= static_cast<int>(leveldatalist.size()))
        throw engine::Error(waveName(wavenumber, nowlevel) + ": no such wave in the level");
    nowleveldata = leveldatalist[wavenumber];
    minenemynumber = nowleveldata.numMin;
    maxenemynumber = nowleveldata.numMax;
    nowenemystrengthenadd = nowleveldata.MonsterAdd;

    if (!nowleveldata.Monster.empty()) {
        // Checked whole before the old mix goes, so a bad wave leaves the last good mix.
        for (std::size_t i = 0; i < nowleveldata.Monster.size(); ++i) {
            const auto& pair = nowleveldata.Monster[i];
            if (pair.size() < 2)
                throw engine::Error(waveName(wavenumber, nowlevel) + ": Monster[" +
                                    std::to_string(i) + "]: expected [enemy id, probability]");
            for (std::size_t j = 0; j < i; ++j)
                if (nowleveldata.Monster[j][0] == pair[0])
                    throw engine::Error(waveName(wavenumber, nowlevel) + ": Monster[" +
                                        std::to_string(i) + "]: enemy id " + enemyIdText(pair[0]) +
                                        " is already in the mix");
        }
        enemycreatedic.clear();
        for (const auto& pair : nowleveldata.Monster) enemycreatedic.emplace_back(pair[0], pair[1]);
    }

    for (std::size_t k = 0; k < nowleveldata.BigMonster.size(); ++k) {
        const auto& entry = nowleveldata.BigMonster[k];
        if (entry.size() < 2)
            throw engine::Error(waveName(wavenumber, nowlevel) + ": BigMonster[" +
                                std::to_string(k) + "]: expected [enemy id, count]");
        startRoutine(specialSpawnRoutine(static_cast<int>(k), enemyIdText(entry[0]), entry[1]));
    }
}

engine::Routine GameController::specialSpawnRoutine(int k, std::string enemyid, float count) {
    co_await engine::WaitForSeconds(20.0f * static_cast<float>(k));
    // The data check holds a level's copies to the bound; so does this loop, so that no count
    // can make it run past an int or start a routine per unit of 1e30.
    for (int j = 0; static_cast<float>(j) < count && j < DataBounds::kMaxSpecialSpawns; ++j)
        startRoutine(copyRoutine(j, enemyid));
}

engine::Routine GameController::copyRoutine(int j, std::string enemyid) {
    co_await engine::WaitForSeconds(10.0f * static_cast<float>(j));
    GetInitEnemeyPrefab(EnemyCreatArea::rightup, enemyid);
}

void GameController::CreateRule() {
    if (Nowenemynum() < minenemynumber) {
        int d = engine::subtractHeld(maxenemynumber, minenemynumber);
        int low = static_cast<int>(std::ceil(d * 0.5));
        int a = randomintobject.Next(low, d);
        int batches = wavenumber + 1 >= 3 ? 3 : 2;
        int batchsize = static_cast<int>(
            std::ceil(static_cast<double>(a + minenemynumber - Nowenemynum()) / batches));
        startRoutine(refillRoutine(batches, batchsize));
    }
    if (timervalue % 2 != 0) return;
    if (minenemynumber == maxenemynumber) return;
    if (minenemynumber <= Nowenemynum() && Nowenemynum() < maxenemynumber) {
        int n =
            static_cast<int>(std::ceil(static_cast<float>(maxenemynumber - Nowenemynum()) / 5.0f));
        CreateEnemyControl(n, GetAreaByNowEnemyDistribution(1));
    }
}

engine::Routine GameController::refillRoutine(int batches, int batchsize) {
    for (int i = 0; i < batches; ++i) {
        co_await engine::WaitForSeconds(0.5f);
        CreateEnemyControl(batchsize, GetAreaByNowEnemyDistribution(1));
    }
}

void GameController::CreateEnemyControl(int number, EnemyCreatArea area) {
    startRoutine(batchRoutine(number, area));
}

engine::Routine GameController::batchRoutine(int number, EnemyCreatArea area) {
    for (int i = 0; i < number; ++i) {
        co_await engine::WaitForSeconds(0.02f);
        float r = engine::Random::value();
        float total = 0;
        for (std::size_t m = 0; m < enemycreatedic.size(); ++m) {
            total += enemycreatedic[m].second;
            if (total >= r) {
                // An id's text fits the short-string buffer: no allocation per spawn.
                GetInitEnemeyPrefab(area, enemyIdText(enemycreatedic[m].first));
                break;
            }
        }
    }
}

engine::Vec2 GameController::GetPositionByArea(EnemyCreatArea createarea) {
    float w = addenemyaround * scenewidth;
    float h = sceneheight * addenemyaround;
    float x = engine::Random::Range(0.0f, w);
    float y = std::sqrt((w * w * h * h - x * x * h * h) / (w * w));
    engine::Vec3 c = transform().position();
    switch (createarea) {
        case EnemyCreatArea::rightup:
            return {c.x + x, c.y + y};
        case EnemyCreatArea::rightdown:
            return {c.x + x, c.y - y};
        case EnemyCreatArea::leftdown:
            return {c.x - x, c.y - y};
        case EnemyCreatArea::leftup:
            return {c.x - x, c.y + y};
    }
    return {0, 0};
}

engine::GameObject* GameController::GetInitEnemeyPrefab(EnemyCreatArea createarea,
                                                        const std::string& enemyname) {
    return spawnEnemyAt(enemyname, GetPositionByArea(createarea));
}

engine::GameObject* GameController::spawnEnemyAt(const std::string& enemyname, engine::Vec2 pos) {
    PoolManager& pools = PoolManager::getInstance();
    engine::GameObject* obj = pools.GetPoolObj(PoolType::enemy, enemyname, pos);
    // Spawns on an occupied point step aside: a crowd stacked on one point would cost the
    // physics each with each, and memory with it, until it had pushed itself apart.
    if (auto* body = obj ? obj->getComponent<engine::Rigidbody2D>() : nullptr)
        engine::Engine::current().service<engine::PhysicsWorld>().placeApart(*body);
    refreshEnemyAreaParent();
    auto* enemy = obj ? obj->getComponent<EnemyBase>() : nullptr;
    if (!enemy)
        throw engine::Error("Prefab/Enemy/" + enemyname + ": the template has no enemy behaviour");
    enemy->Init(Player.get(), enemyname, nowenemystrengthenadd);
    return obj;
}

void GameController::refreshEnemyAreaParent() {
    if (!EnemyAreaParent || EnemyAreaParent->destroyRequested())
        EnemyAreaParent = PoolManager::getInstance().EnemyNodeParent();
}

EnemyCreatArea GameController::GetAreaByNowEnemyDistribution(int order) {
    refreshEnemyAreaParent();
    if (engine::GameObject* parent = EnemyAreaParent.get()) {
        for (const engine::GameObject* enemy : parent->children()) {
            engine::Vec3 p = enemy->transform().position();
            AreaEnemyList[GetAreaByPosition({p.x, p.y}) - 1].areanumber += 1;
        }
    }
    // A stable insertion sort: equal counts keep the areaid order, and nothing is allocated.
    for (std::size_t i = 1; i < AreaEnemyList.size(); ++i)
        for (std::size_t j = i;
             j > 0 && AreaEnemyList[j].areanumber * order < AreaEnemyList[j - 1].areanumber * order;
             --j)
            std::swap(AreaEnemyList[j], AreaEnemyList[j - 1]);
    int first = AreaEnemyList[0].areanumber;
    int k = 1;
    if (first == AreaEnemyList[3].areanumber)
        k = 4;
    else if (first == AreaEnemyList[2].areanumber)
        k = 3;
    else if (first == AreaEnemyList[1].areanumber)
        k = 2;
    engine::Rng fresh;  // a new clock-seeded generator per call
    EnemyCreatArea result = AreaEnemyList[fresh.Next(0, k)].areaid;
    for (std::size_t i = 0; i < AreaEnemyList.size(); ++i)
        AreaEnemyList[i] = AreaEnemy(static_cast<EnemyCreatArea>(i), 0);
    return result;
}

int GameController::GetAreaByPosition(engine::Vec2 enemypos) const {
    engine::Vec3 c = transform().position();
    if (enemypos.x >= c.x) return enemypos.y > c.y ? 1 : 2;
    return enemypos.y > c.y ? 4 : 3;
}
