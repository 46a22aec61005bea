/*
 * Fills the weapon gallery from the config tables and the save, then keeps it in step with clicks.
 * ConfigUI runs first: it resolves the view's children, builds the list of normal weapons, finds
 * the battle role's weapon and fills the lists and slots from it. List positions tie the parts
 * together: an index from a click is looked up in allnormalweaponidlist, supercomlist or
 * _partsData, so those vectors must keep the order in which the items were rendered. A weapon
 * click changes the shown weapon and the super weapon slots, while the accessories stay those of
 * _nowWeaponId.
 */
#include "screens/WeaponView.h"

#include <algorithm>
#include <any>
#include <memory>

#include "foundation/config/RoleConfig.h"
#include "foundation/config/TableText.h"
#include "foundation/config/WeaponConfig.h"
#include "foundation/config/WeaponPeijianConfig.h"
#include "foundation/save/GameData.h"
#include "foundation/save/LocalDataName.h"
#include "foundation/save/LocalSave.h"
#include "platform/base/Log.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GList.h"
#include "platform/ui/GLoader.h"
#include "platform/ui/UIPackage.h"
#include "screens/UIManager.h"

namespace {

constexpr int kPicked = 1, kNotPicked = 0;        // a weapon item's "c1"
constexpr int kSlotSelected = 2, kSlotOther = 1;  // a super weapon slot's "c1"
constexpr int kGalleryPage = 2;                   // an accessory item's "c1"

// Weapons, super weapons and accessories all take their pictures from the one package, so the id
// alone picks the image.
std::string icon(const std::string& id) {
    return "ui://Assembly/" + id;
}

// Precondition: the component has a controller "c1". What its pages mean depends on the component,
// hence the separate constants above.
ui::Controller& c1(ui::GComponent& c) {
    return *c.GetController("c1");
}

}  // namespace

void WeaponView::ConfigUI() {
    ui::GComponent& v = *view;
    WeaponList = v.GetChild("n24")->asList();
    PartsList = v.GetChild("n18")->asList();
    WeaponIcon = v.GetChild("n31")->asLoader();
    weaponnametext = v.GetChild("n36");
    weapondesctext = v.GetChild("n33");
    superweaponnametext = v.GetChild("n46");
    superweaponcombinetext = v.GetChild("n35");
    superweapondesctext = v.GetChild("n37");
    backBtn = v.GetChild("n50");

    // Must come before the role lookup: both the fallback weapon and the search for the starting
    // index read the id list built here.
    InitAllWeaponList();

    int battleRole = GameData::GetInstance().roleCache.battleId();
    auto& roles = RoleConfig::getInstance().GetDic();
    auto role = roles.find(battleRole);
    if (role != roles.end()) {
        // Arms is a number while the config is keyed by text, so 305 becomes "305" before it is
        // compared or looked up.
        _nowWeaponId = std::to_string(role->second->Arms);
    } else {
        // A stored battle role the table does not know: the first normal weapon stands in.
        engine::LogWarning("WeaponView: battle role " + std::to_string(battleRole) +
                           " is not in Role.json");
        if (!allnormalweaponidlist.empty()) _nowWeaponId = allnormalweaponidlist.front();
    }
    // When the weapon is not in the list, _selectNorIdx keeps its value, and WeaponListSkip
    // notices that the id at that index differs.
    auto found =
        std::find(allnormalweaponidlist.begin(), allnormalweaponidlist.end(), _nowWeaponId);
    if (found != allnormalweaponidlist.end())
        _selectNorIdx = static_cast<int32_t>(found - allnormalweaponidlist.begin());
    SelectWeaponShow(_nowWeaponId);
    WeaponListSkip();
    SuperweaponcomInit();

    auto guard = engine::OwnerGuard::of(this);
    backBtn->onClick.Add([this] { BackBtnClick(); }, guard);

    // Emptied first, so a failed lookup leaves no accessories: the list then gets 0 items and the
    // rest of the screen still works.
    _partsData.clear();
    try {
        _partsData = WeaponConfig::getInstance().GetData(_nowWeaponId).Parts;
    } catch (const std::exception& e) {
        engine::LogError(std::string("WeaponView: ") + e.what());
    }
    PartsList->itemRenderer = [this](int index, ui::GObject* item) {
        RenderPartsListItem(index, item);
    };
    PartsList->setNumItems(static_cast<int>(_partsData.size()));
}

// Keeps the ids of Type 0 in the order the config yields them. The ids are collected before the
// item count is set, because the renderer reads them by item index.
void WeaponView::InitAllWeaponList() {
    allnormalweaponidlist.clear();
    const json::Value& weapons = WeaponConfig::getInstance().JsonObject();
    for (auto it = weapons.begin(); it != weapons.end(); ++it)
        if (WeaponConfig::getInstance().GetData(it.key()).Type == 0)
            allnormalweaponidlist.push_back(it.key());
    WeaponList->itemRenderer = [this](int index, ui::GObject* item) {
        item->asCom()->GetChild("n24")->setIcon(
            icon(allnormalweaponidlist[static_cast<std::size_t>(index)]));
    };
    WeaponList->setNumItems(static_cast<int>(allnormalweaponidlist.size()));
    WeaponList->onClickItem.Add(
        [this](ui::EventContext& context) {
            if (context.item) OnClickWeaponItem(WeaponList->GetChildIndex(context.item));
        },
        engine::OwnerGuard::of(this));
}

// A failed lookup is logged rather than thrown on, so a caller such as OnClickWeaponItem still
// goes on to refresh the super weapon slots.
void WeaponView::SelectWeaponShow(const std::string& weaponId) {
    WeaponIcon->setUrl(icon(weaponId));
    try {
        WeaponData record = WeaponConfig::getInstance().GetData(weaponId);
        TableText::weaponName(record).showOn(*weaponnametext);
        TableText::weaponText(record).showOn(*weapondesctext);
    } catch (const std::exception& e) {
        engine::LogError(std::string("WeaponView: ") + e.what());
    }
}

void WeaponView::WeaponListSkip() {
    // Set-up put the starting weapon's index in _selectNorIdx when it is a normal weapon.
    std::size_t index = static_cast<std::size_t>(_selectNorIdx);
    // The size test comes first, so an empty list (0 >= 0) returns here without reading an
    // element.
    if (index >= allnormalweaponidlist.size() || allnormalweaponidlist[index] != _nowWeaponId) {
        engine::LogWarning("WeaponView: starting weapon '" + _nowWeaponId +
                           "' is not a normal weapon of Weapon.json");
        return;
    }
    WeaponList->ScrollToView(_selectNorIdx);
    c1(*WeaponList->GetChildAt(_selectNorIdx)->asCom()).setSelectedIndex(kPicked);
}

// The order of the names fixes the slot numbers: "n4" is slot 0 and "n30" is slot 5.
void WeaponView::SuperweaponcomInit() {
    supercomlist.clear();
    for (const char* name : {"n4", "n25", "n26", "n28", "n29", "n30"})
        supercomlist.emplace_back(view->GetChild(name)->asCom());
    refreshSuperList(_nowWeaponId);
}

// The result is empty when no store runs, when nothing was saved under the key, or when the save
// has no entry for this weapon. The key is tested before loading.
std::vector<std::string> WeaponView::GetSuperWeaponLockCondition(
    const std::string& weaponId) const {
    const char* key = LocalDataName::NowUnlockSuperWeapon;
    store::SettingsStore* store = store::SettingsStore::currentOrNull();
    if (!store || !store->HasKey(key)) return {};
    SuperWeaponUnlockMap unlocked = LocalSave::LoadData<SuperWeaponUnlockMap>(key);
    auto it = unlocked.find(weaponId);
    return it == unlocked.end() ? std::vector<std::string>{} : it->second;
}

// All slots are blanked before filling. Going from a weapon with three super weapons to one with a
// single entry would otherwise leave slots 1 and 2 with the old icons and click handlers.
void WeaponView::refreshSuperList(const std::string& weaponId) {
    for (auto& slot : supercomlist) {
        slot->GetChild("n6")->setIcon("");
        slot->data.reset();
        slot->onClick.Clear();
        c1(*slot).setSelectedIndex(kSlotOther);
    }
    std::vector<std::string> unlocked = GetSuperWeaponLockCondition(weaponId);
    auto guard = engine::OwnerGuard::of(this);
    // Stops at the shorter of the two lists, so saved entries beyond the last slot are not shown.
    for (std::size_t i = 0; i < unlocked.size() && i < supercomlist.size(); ++i) {
        ui::GComponent& slot = *supercomlist[i];
        int index = static_cast<int>(i);
        slot.GetChild("n6")->setIcon(icon(unlocked[i]));
        slot.data = index;
        slot.onClick.Set([this, index] { OnClickSuperItem(index); }, guard);
        c1(slot).setSelectedIndex(index == _selectSupIdx ? kSlotSelected : kSlotOther);
    }
}

void WeaponView::OnClickWeaponItem(int index) {
    if (index < 0 || index >= static_cast<int>(allnormalweaponidlist.size())) return;
    // The old item is unmarked before the new one is marked. Clicking the picked item again
    // therefore sets 0 and then 1, and it stays picked; the reverse order would leave it unmarked.
    if (ui::GObject* old = WeaponList->GetChildAt(_selectNorIdx))
        c1(*old->asCom()).setSelectedIndex(kNotPicked);
    _selectNorIdx = index;
    c1(*WeaponList->GetChildAt(index)->asCom()).setSelectedIndex(kPicked);
    const std::string& id = allnormalweaponidlist[static_cast<std::size_t>(index)];
    SelectWeaponShow(id);
    refreshSuperList(id);
}

// Same order as for weapons: unmark, store, mark, so a second click on the selected slot keeps it
// selected.
void WeaponView::OnClickSuperItem(int slot) {
    c1(*supercomlist[static_cast<std::size_t>(_selectSupIdx)]).setSelectedIndex(kSlotOther);
    _selectSupIdx = slot;
    c1(*supercomlist[static_cast<std::size_t>(slot)]).setSelectedIndex(kSlotSelected);
}

void WeaponView::RenderPartsListItem(int index, ui::GObject* item) {
    ui::GComponent& c = *item->asCom();
    PeijianData record = WeaponPeijianConfig::getInstance().GetData(
        std::to_string(_partsData[static_cast<std::size_t>(index)]));
    c1(c).setSelectedIndex(kGalleryPage);
    c.GetChild("n16")->setIcon(icon(std::to_string(record.ID)));
    TableText::peijianName(record).showOn(*c.GetChild("n17"));
    TableText::peijianText(record).showOn(*c.GetChild("n18"));
    c.GetChild("n12")->setText(std::to_string(record.Cost));
    auto guard = engine::OwnerGuard::of(this);
    for (const char* name : {"n22", "n23"}) c.GetChild(name)->data = index;
    // Set replaces the handler where Add would stack another one if the item is rendered again,
    // and one press would then act twice.
    c.GetChild("n22")->onClick.Set([this, index] { OnClickPartsUnlockBtn(index); }, guard);
    c.GetChild("n23")->onClick.Set([this, index] { OnClickPartsUseBtn(index); }, guard);
}

void WeaponView::OnClickPartsUnlockBtn(int index) {
    engine::Log("OnClickPartsUnlockBtn index:" + std::to_string(index));
    std::unique_ptr<ui::GObject> made =
        ui::UIPackage::CreateObject(pkgName(), "WQJM_Component_pjjs");
    // The plain pointer is taken before the move, since made is empty afterwards and the view's
    // child tree owns the popup.
    ui::GComponent* popup = made->asCom();
    view->AddChild(std::move(made));
    popup->SetXY(view->width() / 2, view->height() / 2);
    ui::Ref<ui::GComponent> ref = popup;
    // Holds a Ref and tests it, so a press that comes when the popup is already gone does nothing.
    auto close = [ref] {
        if (ui::GComponent* p = ref.get()) p->Dispose();
    };
    auto guard = engine::OwnerGuard::of(this);
    popup->GetChild("n3")->onClick.Add(close, guard);
    popup->GetChild("n10")->onClick.Add(close, guard);
    PeijianData record = WeaponPeijianConfig::getInstance().GetData(
        std::to_string(_partsData[static_cast<std::size_t>(index)]));
    popup->GetChild("n17")->setIcon(icon(std::to_string(record.ID)));
    c1(*popup).setSelectedIndex(GameData::GetInstance().Gold() > record.Cost ? 1 : 0);
    popup->GetChild("n14")->setText(std::to_string(record.Cost));
    TableText::peijianName(record).showOn(*popup->GetChild("n15"));
    TableText::peijianText(record).showOn(*popup->GetChild("n16"));
    // These two buttons also do no more than close the popup, like "n3" and "n10".
    popup->GetChild("n8")->onClick.Add(close, guard);
    popup->GetChild("n19")->onClick.Add(close, guard);
}

void WeaponView::OnClickPartsUseBtn(int index) {
    engine::Log("OnClickPartsUseBtn index:" + std::to_string(index));
}

// closeUI looks the screen up under className(), so that name must match the one it was registered
// with. The gallery is closed before the start screen is opened.
void WeaponView::BackBtnClick() {
    UIManager::getInstance().closeUI(className());
    UIManager::getInstance().openUI("StartView");
}
