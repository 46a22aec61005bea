/*
 * Shows one role's statistics beside a list of all roles and stores which role goes into battle.
 * ConfigUI runs first and binds the view's children, then Start loads the role table, finds the
 * battle role and fills the list. Two positions are kept apart: _selectIndex is the role being
 * looked at, changed by a click in the list, and _battleRoleId is the role in use, changed by the
 * fight button. Both lead to RefreshUIData for the panel and to RenderListItem, through a list
 * refresh, for the cards.
 */
#include "screens/ChangeCharacterView.h"

#include <any>
#include <cstdio>

#include "foundation/config/RoleConfig.h"
#include "foundation/config/TableText.h"
#include "foundation/config/WeaponConfig.h"
#include "foundation/save/GameData.h"
#include "platform/base/Log.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GList.h"
#include "platform/ui/GLoader.h"
#include "screens/TipsView.h"
#include "screens/UIManager.h"

namespace {

// These numbers are compared with Role::State and written to the role cache through
// updateRoleState, so changing one changes the meaning of states already stored.
enum RoleState { kLocked = 0, kOwned = 1, kBattle = 2 };

}  // namespace

std::string ChangeCharacterView::percentText(float share) {
    float percent = share * 100.0f;
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(percent));
    return std::string(text) + "%";
}

void ChangeCharacterView::ConfigUI() {
    ui::GComponent& v = *view;
    HpText = v.GetChild("hp");
    DefendText = v.GetChild("def");
    MoveSpeedText = v.GetChild("ms");
    SecondRecoveryText = v.GetChild("rec");
    AttackText = v.GetChild("atk");
    CdText = v.GetChild("cd");
    ShootNumText = v.GetChild("shotNum");
    GoldAddText = v.GetChild("goldAdd");
    CostText = v.GetChild("n19");
    WeaponLoader = v.GetChild("n12")->asLoader();
    WeaponText = v.GetChild("n13");
    // The role name and the portrait are optional children: both are tested before use, so a view
    // without them still works.
    RoleNameText = v.FindChild("rolename");
    if (ui::GObject* big = v.FindChild("portrait")) Portrait = big->asLoader();
    UnlockBtn = v.GetChild("n43");
    FightBtn = v.GetChild("n45");
    BackBtn = v.GetChild("n47");
    roleList = v.GetChild("n28")->asList();
    v.GetChild("n33");  // a picture the screen keeps for later use; nothing fills it
    Ctr1 = v.GetController("c1");

    // The handlers capture this, so each is tied to the screen's lifetime.
    auto guard = engine::OwnerGuard::of(this);
    UnlockBtn->onClick.Add([] { TipsView::ShowToast(); }, guard);
    FightBtn->onClick.Add([this] { FightBtnClick(); }, guard);
    BackBtn->onClick.Add([this] { BackBtnClick(); }, guard);
}

void ChangeCharacterView::Start() {
    _roleDatas = RoleConfig::getInstance().GetList();
    engine::Log("_roleDatas count:" + std::to_string(_roleDatas.size()));
    // Leaves the list without a renderer and the panel unfilled; the fight button is already wired
    // by then, which is why its handler tests for an empty table itself.
    if (_roleDatas.empty()) return;
    _battleRoleId = GameData::GetInstance().roleCache.battleId();
    // Position is id minus first id, which holds only while the table is in id order without gaps.
    // With a first id of 1001, battle role 1003 is at index 2. FightBtnClick relies on the same
    // rule.
    _selectIndex = _battleRoleId - firstId();
    if (_selectIndex < 0 || _selectIndex >= static_cast<int32_t>(_roleDatas.size())) {
        // The stored battle role is not in the table (edited data): show the first role.
        engine::LogWarning("ChangeCharacterView: battle role " + std::to_string(_battleRoleId) +
                           " is not in Role.json; showing the first role");
        _selectIndex = 0;
        _battleRoleId = firstId();
    }
    // Set before the list is filled, so the battle role's card is drawn with its mark from the
    // start.
    roleAt(_selectIndex).State = kBattle;
    RefreshUIData(roleAt(_selectIndex), true);

    roleList->SetVirtual();
    // The renderer is in place before the item count is set, so items created for that count can
    // be filled.
    roleList->itemRenderer = [this](int index, ui::GObject* item) { RenderListItem(index, item); };
    roleList->setNumItems(static_cast<int>(_roleDatas.size()));
    roleList->onClickItem.Add(
        [this](ui::EventContext& context) {
            // The data is the int that RenderListItem stored; any other type would make any_cast
            // throw.
            if (context.item) OnClickItem(std::any_cast<int>(context.item->data));
        },
        engine::OwnerGuard::of(this));
}

// With statistics false only the button page changes, which is enough when the same role merely
// gets a new state.
void ChangeCharacterView::RefreshUIData(const Role& role, bool statistics) {
    if (statistics) {
        HpText->setText(std::to_string(role.Hp));
        DefendText->setText(std::to_string(role.DEF));
        MoveSpeedText->setText(std::to_string(role.MSpeed));
        SecondRecoveryText->setText(std::to_string(role.Recovery));
        AttackText->setText(std::to_string(role.ATK));
        CdText->setText(std::to_string(role.CD));
        ShootNumText->setText(std::to_string(role.ShotNum));
        CostText->setText(std::to_string(role.Cost));
        GoldAddText->setText(percentText(role.GoldAdd));
        // One number serves twice: as text it names the weapon's picture in the Assembly package
        // and is the key into the weapon table.
        std::string arms = std::to_string(role.Arms);
        WeaponLoader->setUrl("ui://Assembly/" + arms);
        TableText::weaponName(WeaponConfig::getInstance().GetData(arms)).showOn(*WeaponText);
        if (RoleNameText) TableText::roleName(role).showOn(*RoleNameText);
        if (Portrait) Portrait->setUrl("ui://GHJSJM/" + std::to_string(role.Id));
    }
    switch (role.State) {
        case kBattle:
            Ctr1->setSelectedIndex(0);
            break;
        case kOwned:
            Ctr1->setSelectedIndex(1);
            break;
        case kLocked:
            // Exactly the price is not enough.
            Ctr1->setSelectedIndex(GameData::GetInstance().Gold() <= role.Cost ? 3 : 2);
            break;
        default:
            break;
    }
}

// The list reuses its item objects, so whatever one state switches on the others must switch off
// again; a property set in one branch alone would linger on the next role's card.
void ChangeCharacterView::RenderListItem(int index, ui::GObject* item) {
    item->data = index;
    ui::GComponent* c = item->asCom();
    const Role& role = roleAt(index);
    c->GetChild("n31")->setVisible(index == _selectIndex);
    ui::GObject* portrait = c->GetChild("n27");
    portrait->setIcon("ui://GHJSJM/" + std::to_string(role.Id));
    engine::Log("role.State:" + std::to_string(role.State));
    if (role.State == kBattle || role.State == kOwned) {
        c->GetChild("n25")->setGrayed(false);
        portrait->setGrayed(false);
        c->GetChild("n28")->setVisible(role.State == kBattle);
        c->GetChild("n23")->setVisible(false);
    } else if (role.State == kLocked) {
        c->GetChild("n25")->setGrayed(true);
        portrait->setGrayed(true);
        c->GetChild("n28")->setVisible(false);
        c->GetChild("n23")->setVisible(true);
    }
}

void ChangeCharacterView::OnClickItem(int index) {
    if (index < 0 || index >= static_cast<int>(_roleDatas.size())) return;
    // Set before the refresh, because RenderListItem compares each index with it to move the
    // selection mark. The battle role is not touched here.
    _selectIndex = index;
    roleList->RefreshVirtualList();
    RefreshUIData(roleAt(_selectIndex), true);
}

void ChangeCharacterView::FightBtnClick() {
    if (_roleDatas.empty()) return;  // an empty role table shows nothing to choose
    RoleCache& cache = GameData::GetInstance().roleCache;
    int oldIndex = _battleRoleId - firstId();
    if (oldIndex >= 0 && oldIndex < static_cast<int>(_roleDatas.size())) {
        // The old role steps down before the new one is raised. When both are the same role it
        // ends as kBattle; in the reverse order it would end as kOwned.
        roleAt(oldIndex).State = kOwned;
        cache.updateRoleState(roleAt(oldIndex).Id, kOwned);
    }
    Role& chosen = roleAt(_selectIndex);
    chosen.State = kBattle;
    _battleRoleId = chosen.Id;
    cache.updateRoleState(chosen.Id, kBattle);
    // The cache keeps the role states and the battle role's id separately, so both are written;
    // Start reads the id to find the role again.
    cache.battleId(chosen.Id);
    roleList->RefreshVirtualList();
    // The chosen role's statistics are already on screen from its selection, so only the page is
    // updated.
    RefreshUIData(chosen, false);
}

void ChangeCharacterView::BackBtnClick() {
    // The start screen is opened first, and closeUI comes last because it ends this screen and
    // disposes its view.
    UIManager::getInstance().openUI("StartView");
    UIManager::getInstance().closeUI(className());
}
