#include "screens/FightView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "arsenal/PlayerControl.h"
#include "battle/GameController.h"
#include "foundation/config/PlayerLevelUpConfig.h"
#include "foundation/config/TableText.h"
#include "foundation/events/EventNamePath.h"
#include "foundation/events/EventUtil.h"
#include "foundation/events/MemberListener.h"
#include "platform/base/Error.h"
#include "platform/base/Log.h"
#include "platform/base/PortableMath.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GProgressBar.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIPackage.h"
#include "platform/ui/WorldPoint.h"
#include "screens/DamageNumbers.h"
#include "screens/UIManager.h"

namespace {

constexpr const char* kAssembly = "ui://Assembly/";
constexpr float kHurtWarningPause = 3;  // seconds of game time between two warnings
constexpr engine::Vec2 kTipPosition{1065, 464};
const char* const kAccessoryLoaders[] = {"n19", "n20", "n21", "n22", "n23", "n24"};
const char* const kPartTexts[] = {"n27", "n25", "n28"};
const char* const kPartMarks[] = {"m27", "m25", "m28"};  // pictures under the part texts
constexpr const char* kDamageLayer = "damagelayer";
// Children of the view that belong to the field rather than the HUD's panels: damage numbers
// may show over them.
const std::string_view kFieldMarks[] = {kDamageLayer, "n25", "endflash"};

// The thirteen listeners, in the order they are registered.
const MemberListener<FightView> kListeners[] = {
    {EventNamePath::EnemyHurtDamageTextShow, &FightView::DamageTextShow},
    {EventNamePath::PlayerHpChange, &FightView::HpSliderChange},
    {EventNamePath::TreasureBoxDropAddTipsList, &FightView::TreasureBoxAdd},
    {EventNamePath::DefeteNumUpate, &FightView::DefeatNumTextChange},
    {EventNamePath::GetGoldUpdate, &FightView::GoldNumTextChange},
    {EventNamePath::PickUpTreasureBoxUpdate, &FightView::TreasureboxPickUpUpdate},
    {EventNamePath::PlayerExpUIUpdate, &FightView::ExpBarUpdate},
    {EventNamePath::LevelUpUIUpdate, &FightView::LevelUpUpdateUi},
    {EventNamePath::WeaponUpdateToUI, &FightView::UpdateWeaponUI},
    {EventNamePath::WeaponGetToUI, &FightView::GetWeaponUpdateUI},
    {EventNamePath::UpdateUIHpBarMax, &FightView::UpdatePlayerMaxHp},
    {EventNamePath::InitBossHpBar, &FightView::BossHpSliderInit},
    {EventNamePath::BossHpChange, &FightView::BossHpChange},
};

}  // namespace

FightView::~FightView() {
    if (awoken())  // a HUD never attached registered nothing
        for (const auto& l : kListeners) l.remove(this);
    engine::LiveInstance<FightView>::release(this);
}

void FightView::ClassAwake() {
    engine::LiveInstance<FightView>::claim(this);
    for (const auto& l : kListeners) l.add(this);
    registerOperation("TimeTextTimer", &FightView::TimeTextTimer);
    registerOperation("Hurtanidelaytimer", &FightView::Hurtanidelaytimer);

    game = GameController::Instance();
    timervalue = game ? game->timervalue : 0;
    canloopplayhurtani = true;
    maincamera = engine::Camera::main();
}

void FightView::ConfigUI() {
    // Stretched before anything is placed, so world points land where the full view shows them.
    view->MakeFullScreen();
    ui::GComponent& v = *view;
    timetext = v.GetChild("n35");
    SettingBtn = v.GetChild("n44");
    WeaponUIlist.clear();
    for (const char* name : {"n4", "n18", "n19", "n20"})
        WeaponUIlist.emplace_back(v.GetChild(name)->asCom());
    expbar = v.GetChild("n23")->asProgress();
    lvtext = v.GetChild("n24");
    DefeatNumText = v.GetChild("n30")->asCom()->GetChild("n38");
    GoldNumText = v.GetChild("n29")->asCom()->GetChild("n33");
    playerhpbar = v.GetChild("n25")->asProgress();
    BossGroup = v.GetChild("bosshpgroup");
    BossHpbar = v.GetChild("n26")->asProgress();

    // The numbers go on their own layer under the panels, and keep off them.
    std::vector<ui::Ref<ui::GObject>> panels;
    for (int i = 0; i < v.numChildren(); ++i) {
        ui::GObject* child = v.GetChildAt(i);
        if (std::find(std::begin(kFieldMarks), std::end(kFieldMarks), child->name) ==
            std::end(kFieldMarks))
            panels.emplace_back(child);
    }
    damageNumbers_ = std::make_unique<DamageNumbers>(
        *v.GetChild(kDamageLayer)->asCom(), std::move(panels), pkgName(),
        DamageNumbers::Settings::from(*ui::UIPackage::GetByName(pkgName())),
        [this](engine::Vec3 world) { return uiPosition(world); });

    expbar->setValue(0);
    lvtext->setText("Lv.1");
    BossGroup->setVisible(false);
    if (game) hurtwarnobj = game->hpwarning;

    try {
        SettingBtn->onClick.Add(
            [] {
                engine::Time::setTimeScale(0);
                UIManager::getInstance().openUI("SettingView");
            },
            engine::OwnerGuard::of(this));
    } catch (const std::exception& e) {
        engine::LogError(std::string("fightview出错") + e.what());
    }
    UIdataInit();
}

void FightView::UIdataInit() {
    InvokeRepeating("TimeTextTimer", 0, 1);
    PlayerObj = engine::GameObject::Find("Player");
    // Starting maximum, in force until an UpdateUIHpBarMax event brings another.
    playerhpbar->setMax(1000);
    // The experience needed at level 1; each level-up event replaces it.
    expbar->setMax(PlayerLevelUpConfig::getInstance().GetData("1").fitexp);
    DefeatNumText->setText("0");
    GoldNumText->setText("0");
    // Placed once: the camera follows the player, so the bar stays by the character.
    if (engine::GameObject* player = PlayerObj.get())
        if (engine::GameObject* node = player->findChild("hpnode"))
            if (maincamera) playerhpbar->SetXY(uiPosition(node->transform().position()));
}

void FightView::PlayEndFlash() {
    if (ui::GComponent* v = view.get()) v->GetTransition("endflash")->Play();
}

void FightView::Update() {
    TreasureBoxTipsShow();
    if (damageNumbers_) damageNumbers_->follow();
}

engine::Vec2 FightView::uiPosition(engine::Vec3 world) const {
    return ui::worldToLocal(world, *view);
}

// The clock.

std::string FightView::clockText(int32_t seconds) {
    // Hours are worked out only to be taken off the minutes: 3725 seconds give h = 1, m = 2 and s
    // = 5, shown as "02:05". The minutes start again from 00 after an hour.
    float t = static_cast<float>(seconds);
    float h = std::floor(t / 3600.0f);
    float m = std::floor(t / 60.0f - h * 60.0f);
    float s = std::floor(t - m * 60.0f - h * 3600.0f);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(m), static_cast<int>(s));
    return text;
}

void FightView::TimeTextTimer() {
    // The survival time stops at the last blow: the settlement shows the same.
    if (GameController::Instance() && GameController::Instance()->battleEnded()) return;
    timervalue += 1;
    if (ui::GObject* t = timetext.get()) t->setText(clockText(timervalue));
}

// HP and the hurt warning.

void FightView::HpSliderChange(int32_t hp) {
    if (!uiinitover) return;  // the view never loaded: nothing to show it on
    double old = playerhpbar->value();
    playerhpbar->setValue(hp);
    if (old < hp || !canloopplayhurtani) return;
    canloopplayhurtani = false;
    if (!hurtwarnobj && game) hurtwarnobj = game->hpwarning;  // the controller finds it after us
    if (engine::GameObject* warning = hurtwarnobj.get()) {
        warning->SetActive(false);
        warning->SetActive(true);  // starts its animation over
    }
    if (!IsInvoking("Hurtanidelaytimer")) Invoke("Hurtanidelaytimer", kHurtWarningPause);
}

void FightView::Hurtanidelaytimer() {
    canloopplayhurtani = true;
}

void FightView::UpdatePlayerMaxHp(int32_t maxHp) {
    if (!uiinitover) return;  // the view never loaded: nothing to show it on
    playerhpbar->setMax(maxHp);
}

// Experience and level.

void FightView::ExpBarUpdate(int32_t exp) {
    if (!uiinitover) return;  // the view never loaded: nothing to show it on
    expbar->setValue(exp);
}

void FightView::LevelUpUpdateUi(int32_t expNeeded) {
    if (!uiinitover) return;  // the view never loaded: nothing to show it on
    lvtext->setText("Lv." + std::to_string(game ? game->Lv() : 1));
    expbar->setMax(expNeeded);
}

// Counters and the boss.

void FightView::DefeatNumTextChange(int32_t kills) {
    if (!uiinitover) return;  // the view never loaded: nothing to show it on
    DefeatNumText->setText(std::to_string(kills));
}

void FightView::GoldNumTextChange(int32_t gold) {
    if (!uiinitover) return;  // the view never loaded: nothing to show it on
    GoldNumText->setText(std::to_string(gold));
}

void FightView::BossHpSliderInit(int32_t hp) {
    if (!uiinitover) return;  // the view never loaded: nothing to show it on
    BossGroup->setVisible(true);
    BossHpbar->setValue(hp);
    BossHpbar->setMax(hp);
}

void FightView::BossHpChange(int32_t hp) {
    if (!uiinitover) return;  // the view never loaded: nothing to show it on
    BossHpbar->setValue(hp);
}

// Weapon slots.

const WeaponSlots* FightView::WeaponDic() const {
    engine::GameObject* player = PlayerObj.get();
    // Looks the player up again when the stored reference is empty, for instance if the player did
    // not exist yet when UIdataInit ran. The result points into the player's component, so callers
    // use it at once and don't keep it.
    if (!player) player = engine::GameObject::Find("Player");
    PlayerControl* control = player ? player->getComponent<PlayerControl>() : nullptr;
    return control ? &control->GetNowWeapon() : nullptr;
}

ui::GComponent& FightView::slot(int index) const {
    // Turns a bad index or a slot whose component is gone into an error that names the slot,
    // instead of reading past the list.
    if (index < 0 || index >= static_cast<int>(WeaponUIlist.size()) || !WeaponUIlist[index])
        throw engine::Error("FightView: weapon slot " + std::to_string(index) +
                            " is outside slots 0 to 3");
    return *WeaponUIlist[index];
}

void FightView::GetWeaponUpdateUI(int32_t index) {
    if (!uiinitover) return;  // the view never loaded: nothing to show it on
    const WeaponSlots* weapons = WeaponDic();
    auto owned = weapons ? weapons->inOrder() : decltype(weapons->inOrder()){};
    if (index < 0 || index >= static_cast<int>(owned.size()))
        throw engine::Error("FightView: WeaponGetToUI for slot " + std::to_string(index) +
                            ", the player owns " + std::to_string(owned.size()) + " weapon(s)");
    slot(index).GetChild("n18")->setIcon(kAssembly + owned[index].first);
}

void FightView::UpdateWeaponUI(const WeaponSlotUpdate& update) {
    if (!uiinitover) return;  // the view never loaded: nothing to show it on
    const int32_t index = update.slot;
    const bool showComplete = update.showComplete;
    GetWeaponUpdateUI(index);
    const Weapon& w = *WeaponDic()->inOrder()[index].second;
    ui::GComponent& s = slot(index);
    for (int k = 0; k < 6; ++k) {
        std::string url;
        if (k < static_cast<int>(w.peijianlist.size()))
            url = kAssembly + std::to_string(static_cast<int>(w.peijianlist[k]));
        s.GetChild(kAccessoryLoaders[k])->setIcon(url);
    }
    for (std::size_t k = 0; k < w.weaponParts.size() && k < 3; ++k) {
        const std::string attribute = std::to_string(static_cast<int>(w.weaponParts[k].attribute));
        s.GetChild(kPartTexts[k])->setText(attribute);
        // The attribute's badge under the number, so the slot reads at a glance.
        s.GetChild(kPartMarks[k])->setIcon(kAssembly + ("attr_" + attribute));
    }
    if (!showComplete || !w.ispeijianfull || !w.isblessingfull) return;
    s.GetController("c1")->setSelectedIndex(1);
    int badge = 5;
    if (w.weaponParts.size() >= 3 && w.weaponParts[0].attribute == w.weaponParts[1].attribute &&
        w.weaponParts[1].attribute == w.weaponParts[2].attribute)
        badge = static_cast<int>(w.weaponParts[0].attribute);
    s.GetChild("n14")->asCom()->GetController("c1")->setSelectedIndex(badge);
}

// Damage numbers.

void FightView::DamageTextShow(const EnemyHit& hit) {
    if (!uiinitover || !damageNumbers_) return;  // the view never loaded: nothing to show it on
    damageNumbers_->show(hit.damage, hit.position, hit.enemy, hit.overTime);
}

// Treasure box tips.

void FightView::TreasureBoxAdd(const engine::ObjectRef& box) {
    if (!uiinitover) return;  // the view never loaded: nothing to show it on
    std::unique_ptr<ui::GObject> made = ui::UIPackage::CreateObject(pkgName(), "Component_bxdi02");
    ui::GComponent* tip = made->asCom();
    tip->SetXY(kTipPosition);
    tip->setVisible(false);
    view->AddChild(std::move(made));
    TreasureBoxTipsDic.push_back({box, tip, tip->GetChild("n53"), tip->GetChild("n55")});
}

void FightView::TreasureboxPickUpUpdate(const engine::ObjectRef& box) {
    for (auto it = TreasureBoxTipsDic.begin(); it != TreasureBoxTipsDic.end(); ++it)
        if (it->box == box) {
            TreasureBoxTipsDic.erase(it);
            return;
        }
}

float FightView::arrowAngle(engine::Vec3 player, engine::Vec3 box) {
    float dx = player.x - box.x;
    float dy = player.y - box.y;
    float length = std::sqrt(dx * dx + dy * dy);
    if (length < 1e-5f) return 0;
    // The unsigned angle to the downward unit vector (0, -1).
    float cosine = std::fmax(-1.0f, std::fmin(1.0f, -dy / length));
    float degrees = engine::portable::acos(cosine) * 180.0f / 3.14159265f;
    return dx > 0 ? -degrees : degrees;
}

void FightView::TreasureBoxTipsShow() {
    if ((TreasureBoxTipsDic.empty() && !bossTip.tip) || !game) return;
    engine::GameObject* player = PlayerObj.get();
    if (!player) return;
    engine::Vec3 p = player->transform().position();
    for (TreasureBoxTip& entry : TreasureBoxTipsDic) pointTo(entry, p);
    if (!bossTip.tip) return;
    pointTo(bossTip, p);
    // The boss's pointer stands at the edge of the field on the boss's side, inside the
    // package's margins ("bossTipMargin", "bossTipTop" below the HUD's panels).
    ui::GComponent* tip = bossTip.tip.get();
    engine::GameObject* boss = bossTip.box.get();
    if (!tip || !boss || !tip->visible()) return;
    const ui::UIPackage* package = ui::UIPackage::GetByName(pkgName());
    float margin = package->value("bossTipMargin"), top = package->value("bossTipTop");
    engine::Vec2 at = uiPosition(boss->transform().position());
    engine::Vec2 centre{view->width() / 2, (top + view->height() - margin) / 2};
    engine::Vec2 half{view->width() / 2 - margin, (view->height() - margin - top) / 2};
    engine::Vec2 d = at - centre;
    float t = 1;
    if (std::fabs(d.x) > half.x) t = std::min(t, half.x / std::fabs(d.x));
    if (std::fabs(d.y) > half.y) t = std::min(t, half.y / std::fabs(d.y));
    engine::Vec2 edge = centre + d * t;
    tip->SetXY(edge.x - tip->width() / 2, edge.y - tip->height() / 2);
}

void FightView::pointTo(TreasureBoxTip& entry, engine::Vec3 p) const {
    ui::GComponent* tip = entry.tip.get();
    if (!tip) return;
    engine::GameObject* box = entry.box.get();
    if (!box) {
        tip->setVisible(false);  // gone without being picked up
        return;
    }
    float h = game->sceneheight;
    float w = game->scenewidth;
    engine::Vec3 b = box->transform().position();
    if (b.y <= p.y + h && b.y >= p.y - h && b.x <= p.x + w && b.x >= p.x - w) {
        tip->setVisible(false);
        return;
    }
    tip->setVisible(true);
    float dx = p.x - b.x, dy = p.y - b.y, dz = p.z - b.z;
    int meters = static_cast<int>(std::floor(std::sqrt(dx * dx + dy * dy + dz * dz)));
    if (meters != entry.meters && entry.distance) {
        entry.meters = meters;
        entry.distance->setText(std::to_string(meters) + "m");
    }
    if (entry.arrow) entry.arrow->setRotation(arrowAngle(p, b));
}

// The boss.

void FightView::BossArrive(const engine::GameObject& boss, const TableText& name) {
    if (!uiinitover || !view) return;
    ui::GComponent& v = *view;
    name.showOn(*v.GetChild("bossname"));
    name.showOn(*v.GetChild("bossbanner")->asCom()->GetChild("name"));
    v.GetTransition("bossarrive")->Play();
    ui::GComponent* tip = v.GetChild("bosstip")->asCom();
    bossTip = {engine::ObjectRef(&boss), tip, tip->GetChild("n53"), tip->GetChild("n55")};
}
