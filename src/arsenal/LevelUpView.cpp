/*
 * Draws one owned weapon that still has room, offers up to four accessories or parts for it and
 * fits the one the player confirms. ClassAwake makes the draw before the widgets are bound;
 * ConfigUI binds them and lets CreateRewards fill the sections. Each offer is recorded in
 * rewardcomdic under its section, where SelectReward finds it again. ChangeWeapon clears that
 * state and repeats the draw for another weapon. Time stands still from ClassAwake until
 * FinishSelectRewardClose.
 */
#include "arsenal/LevelUpView.h"

#include <algorithm>
#include <charconv>
#include <exception>

#include "arsenal/PlayerControl.h"
#include "arsenal/Weapon.h"
#include "arsenal/WeaponSlots.h"
#include "arsenal/YaoGan.h"
#include "battle/BattleSounds.h"
#include "battle/GameController.h"
#include "foundation/config/TableText.h"
#include "foundation/config/WeaponConfig.h"
#include "foundation/config/WeaponPartConfig.h"
#include "foundation/config/WeaponPeijianConfig.h"
#include "foundation/events/EventNamePath.h"
#include "foundation/events/EventUtil.h"
#include "platform/base/HeldInt.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/Transition.h"
#include "screens/UIManager.h"

namespace {

constexpr const char* kAssembly = "ui://Assembly/";
constexpr int kMaxPeijians = 6;
constexpr int kMaxParts = 3;
constexpr int kCandidatesPerPart = 5;  // part ids of `Position` per number of fitted parts

// The full set stays constant: Allpeijians starts as a copy and shrinks as offers are drawn,
// ChangeWeapon copies it afresh, and SelectReward checks a chosen number against it.
const std::vector<Peijian> kAllPeijians = {
    Peijian::power,    Peijian::number,   Peijian::range,      Peijian::size,
    Peijian::cdreduce, Peijian::bleeding, Peijian::decelerate, Peijian::repel,
};

// The children of a section's two looks, in the order: weapon icon, reward icon, name,
// description, accessory image, "does not apply" image.
struct Look {
    const char* name;
    const char* weaponIcon;
    const char* rewardIcon;
    const char* title;
    const char* text;
    const char* accessory;
    const char* notApplicable;
};
constexpr Look kNormal{"n3", "n23", "n26", "n24", "n25", "n27", "n28"};
constexpr Look kSelected{"n4", "n5", "n9", "n7", "n8", "n17", "n18"};

ui::GComponent& lookOf(ui::GComponent& section, const Look& look) {
    return *section.GetChild(look.name)->asCom();
}

int partAttribute(int32_t partId) {
    return WeaponPartConfig::getInstance().GetData(std::to_string(partId)).Attribute;
}

}  // namespace

void LevelUpView::ClassAwake() {
    PlayerObj = PlayerControl::find();
    randomintobject = engine::Rng();
    LevelupWeaponPartlist.clear();
    weaponselectpartlist.clear();
    engine::Time::setTimeScale(0);
    createweaponpartbyrule = true;
    // Empty means no weapon is barred from the first draw; ChangeWeapon later stores the weapon it
    // leaves here.
    AlreadyChangeWeaponId.clear();
    Allpeijians = kAllPeijians;
    rewardcomdic.clear();
    // Must come before RemoveSinglePeijians, which reads the accessories of the weapon drawn here.
    WeaponDraw();
    RemoveSinglePeijians();
}

void LevelUpView::WeaponDraw() {
    NowWeaponId.clear();
    WeaponSlots* weapons = WeaponDic();
    if (!weapons) return;
    auto owned = weapons->inOrder();
    // Appends to nowweaponIdlist without clearing it, which is why ChangeWeapon empties the list
    // before it draws again. A weapon qualifies while either its accessories or its parts are
    // unfinished.
    for (const auto& [id, weapon] : owned)
        if (!(weapon->isblessingfull && weapon->ispeijianfull)) nowweaponIdlist.push_back(id);
    // Takes out the weapon the player has just changed away from, so the new draw cannot return
    // it.
    std::erase(nowweaponIdlist, AlreadyChangeWeaponId);
    if (!nowweaponIdlist.empty()) {
        int k = randomintobject.Next(0, static_cast<int>(nowweaponIdlist.size()));
        NowWeaponId = nowweaponIdlist[k];
        // Remembers the weapon's place in the order of ownership; SelectReward sends that index to
        // tell the HUD which slot changed.
        for (std::size_t i = 0; i < owned.size(); ++i)
            if (owned[i].first == NowWeaponId) NowSelectWeaponIndex = static_cast<int32_t>(i);
    } else if (!owned.empty()) {
        // Every weapon is complete: the screen shows the first and closes on a tap.
        NowWeaponId = owned.front().first;
        NowSelectWeaponIndex = 0;
    }
}

WeaponSlots* LevelUpView::WeaponDic() const {
    PlayerControl* player = PlayerObj.get();
    return player ? &player->GetNowWeapon() : nullptr;
}

// Looks the weapon up by id on each call instead of keeping a pointer, so it gives null once the
// player is gone or when no weapon was drawn.
Weapon* LevelUpView::NowWeapon() const {
    WeaponSlots* weapons = WeaponDic();
    return weapons && !NowWeaponId.empty() ? weapons->find(NowWeaponId) : nullptr;
}

void LevelUpView::RemoveSinglePeijians() {
    const Weapon* weapon = NowWeapon();
    if (!weapon) return;
    for (Peijian fitted : weapon->peijianlist) {
        const std::string key = std::to_string(static_cast<int>(fitted));
        // An accessory whose record has num 1 is not offered again once the weapon carries it.
        // Kinds with another num stay in the draw even when already fitted.
        if (WeaponPeijianConfig::getInstance().GetData(key).num == 1)
            std::erase(Allpeijians, fitted);
    }
}

void LevelUpView::ConfigUI() {
    if (YaoGan::Instance()) YaoGan::Instance()->UIStopYaogan();

    ui::GComponent& v = *view;
    RewardSection1 = v.GetChild("n19")->asCom();
    RewardSection2 = v.GetChild("n4")->asCom();
    RewardSection3 = v.GetChild("n20")->asCom();
    RewardSection4 = v.GetChild("n21")->asCom();
    ChangeWeaponBtn = v.GetChild("n33");
    WeaponPartDesc = v.GetChild("n24");
    WeaponPartIconCom = v.GetChild("n35")->asCom();
    WeaponPartIcon = WeaponPartIconCom->GetChild("n23");
    WeaponPartCom1 = v.GetChild("n37")->asCom();
    WeaponPartCom2 = v.GetChild("n38")->asCom();
    WeaponPartCom3 = v.GetChild("n39")->asCom();
    ChangeWeaponBtn->onClick.Add([this] { ChangeWeapon(); }, engine::OwnerGuard::of(this));

    if (openedWithData()) {
        // A boolean picks page 1 for true and 0 for false; any other data is read as the page
        // number itself.
        int page = data.is(Boxed::Kind::Bool) ? (data.asBool() ? 1 : 0) : data.asInt();
        v.GetController("c1")->setSelectedIndex(page);
    }
    // Touch stays off until the opening transition ends, so a tap meant for the battle cannot pick
    // a reward while the screen is coming in.
    v.setTouchable(false);
    // With a single candidate there is no other weapon to change to, so the button would have
    // nothing to offer.
    ChangeWeaponBtn->setVisible(nowweaponIdlist.size() > 1);
    CreateRewards();
    ShowWeapon();
    // The callback holds only the view and not this object, so it needs no owner guard.
    ui::Ref<ui::GComponent> self = view;
    v.GetTransition("t0")->Play([self] {
        if (self) self->setTouchable(true);
    });
}

bool LevelUpView::weaponComplete() const {
    const Weapon* weapon = NowWeapon();
    // Having no weapon counts as complete. CreateRewards relies on that: it leaves its loop before
    // using the weapon pointer, which would be null.
    return !weapon || (weapon->isblessingfull && weapon->ispeijianfull);
}

void LevelUpView::CreateRewards() {
    weaponselectpartlist.clear();
    const Weapon* weapon = NowWeapon();
    if (weapon) {
        // The number of fitted parts selects the block of five candidates: none gives positions 0
        // to 4, one gives 5 to 9, two gives 10 to 14. A shorter Position list simply yields fewer
        // candidates.
        int p = static_cast<int>(weapon->weaponParts.size());
        if (p < kMaxParts) {
            std::vector<int32_t> position;
            try {
                position = WeaponConfig::getInstance().GetData(NowWeaponId).Position;
            } catch (const std::exception& e) {
                // A failed lookup is only logged; position stays empty, so no part candidates are
                // collected.
                engine::LogError("LevelUpView: " + std::string(e.what()));
            }
            for (int i = p * kCandidatesPerPart;
                 i < (p + 1) * kCandidatesPerPart && i < static_cast<int>(position.size()); ++i)
                weaponselectpartlist.push_back(position[i]);
        }
    }
    LevelupWeaponPartlist = {RewardSection1, RewardSection2, RewardSection3, RewardSection4};
    bool anyOffer = false;
    for (int i = 0; i < 4; ++i) {
        ui::GComponent& section = *LevelupWeaponPartlist[i];
        section.setVisible(true);
        lookOf(section, kNormal).GetChild(kNormal.weaponIcon)->setIcon(kAssembly + NowWeaponId);
        lookOf(section, kSelected).GetChild(kSelected.weaponIcon)->setIcon(kAssembly + NowWeaponId);
        // Nothing in this loop changes the weapon, so a complete one is caught on the first pass
        // and all four sections are hidden at once.
        if (weaponComplete()) {
            for (int j = i; j < 4; ++j) clearSection(*LevelupWeaponPartlist[j]);
            break;
        }
        bool roomForPeijian = static_cast<int>(weapon->peijianlist.size()) < kMaxPeijians;
        bool roomForPart = static_cast<int>(weapon->weaponParts.size()) < kMaxParts;
        // The first two sections prefer accessories and the last two prefer parts, as long as
        // there is room. A weapon with 6 accessories and 1 part tries parts in all four; one with
        // 3 parts and 2 accessories tries accessories in all four.
        bool peijianFirst = i < 2 ? roomForPeijian : !roomForPart;
        // When the wanted kind has nothing left to offer, the other kind fills the section.
        bool made = peijianFirst ? PeijianReward(section) : PartReward(section);
        // The second try checks for room itself, since candidates may remain for a kind the weapon
        // can no longer take. With a single part candidate, the third section uses it and the
        // fourth falls back to an accessory.
        if (!made)
            made = peijianFirst ? roomForPart && PartReward(section)
                                : roomForPeijian && PeijianReward(section);
        if (!made) {
            clearSection(section);
            continue;
        }
        anyOffer = true;
        ui::Ref<ui::GComponent> ref = &section;
        section.onClick.Add(
            [this, ref] {
                if (ref) SelectReward(*ref);
            },
            engine::OwnerGuard::of(this));
    }
    // No offers (a complete weapon, or nothing left to offer): a tap anywhere closes the
    // screen without a reward, so the battle never stays paused behind it.
    if (!anyOffer)
        view->onClick.Add([this] { FinishSelectRewardClose(); }, engine::OwnerGuard::of(this));
}

void LevelUpView::clearSection(ui::GComponent& section) {
    section.setVisible(false);  // nothing to offer: an empty place, nothing to tap
}

bool LevelUpView::PeijianReward(ui::GComponent& section) {
    if (Allpeijians.empty()) return false;
    int k = randomintobject.Next(0, static_cast<int>(Allpeijians.size()));
    Peijian kind = Allpeijians[k];
    // Removing the drawn kind keeps two sections from offering the same accessory.
    Allpeijians.erase(Allpeijians.begin() + k);
    const std::string number = std::to_string(static_cast<int>(kind));
    PeijianData record = WeaponPeijianConfig::getInstance().GetData(number);
    std::vector<int32_t> acting = WeaponConfig::getInstance().GetData(NowWeaponId).Parts;
    // Decides only whether the "does not apply" image shows; the accessory can still be chosen and
    // fitted.
    bool applies = std::find(acting.begin(), acting.end(), static_cast<int>(kind)) != acting.end();
    // Both looks are filled now because SelectReward only switches the section's controller and
    // sets no contents.
    for (const Look* look : {&kNormal, &kSelected}) {
        ui::GComponent& l = lookOf(section, *look);
        l.GetController("c1")->setSelectedIndex(0);
        l.GetChild(look->accessory)->setVisible(true);
        l.GetChild(look->notApplicable)->setVisible(!applies);
        l.GetChild(look->rewardIcon)->setIcon(kAssembly + number);
        TableText::peijianName(record).showOn(*l.GetChild(look->title));
        TableText::peijianText(record).showOn(*l.GetChild(look->text));
    }
    rewardcomdic[&section] = RewardCom{rewardtype::peijian, number};
    return true;
}

bool LevelUpView::PartReward(ui::GComponent& section) {
    if (weaponselectpartlist.empty()) return false;
    // Dereferenced without a check, so this may be called only while a weapon is drawn;
    // CreateRewards makes sure of that.
    const auto& parts = NowWeapon()->weaponParts;
    int index = -1;
    // With one part fitted, or two sharing an attribute, the first part offered is steered towards
    // that attribute. The size test comes first, so parts[1] is read only when there are at least
    // two. The flag drops even when no candidate matches, so at most one offer per draw is
    // steered.
    if (createweaponpartbyrule && !parts.empty() &&
        (parts.size() == 1 || parts[0].attribute == parts[1].attribute)) {
        createweaponpartbyrule = false;
        int wanted = partAttribute(parts[0].partid);
        int32_t found = 0;
        bool any = false;
        // The search goes on after a match, so the last one wins: with attributes 1, 2, 1 and 1
        // wanted, the third candidate is offered.
        for (int32_t id : weaponselectpartlist)
            if (partAttribute(id) == wanted) {
                found = id;
                any = true;
            }
        // No candidate of that attribute: the offer is drawn like the others.
        if (any)
            index = static_cast<int>(
                std::find(weaponselectpartlist.begin(), weaponselectpartlist.end(), found) -
                weaponselectpartlist.begin());
    }
    if (index < 0) index = randomintobject.Next(0, static_cast<int>(weaponselectpartlist.size()));
    int32_t partId = weaponselectpartlist[index];
    // An offered part leaves the candidates, so the next section cannot draw the same entry.
    weaponselectpartlist.erase(weaponselectpartlist.begin() + index);

    const std::string id = std::to_string(partId);
    PartData record = WeaponPartConfig::getInstance().GetData(id);
    for (const Look* look : {&kNormal, &kSelected}) {
        ui::GComponent& l = lookOf(section, *look);
        l.GetController("c1")->setSelectedIndex(1);
        l.GetChild(look->accessory)->setVisible(false);
        l.GetChild(look->notApplicable)->setVisible(false);
        l.GetChild(look->rewardIcon)->setIcon(kAssembly + id);
        TableText::partName(record).showOn(*l.GetChild(look->title));
        TableText::partText(record).showOn(*l.GetChild(look->text));
    }
    rewardcomdic[&section] = RewardCom{rewardtype::part, id};
    return true;
}

void LevelUpView::ShowWeapon() {
    ui::GComponent* fitted[] = {WeaponPartCom1.get(), WeaponPartCom2.get(), WeaponPartCom3.get()};
    // Hiding all three first keeps parts of the previous weapon from staying on screen after a
    // change to one with fewer.
    for (ui::GComponent* c : fitted) c->setVisible(false);
    WeaponPartIcon->setIcon(NowWeaponId.empty() ? "" : kAssembly + NowWeaponId);
    const Weapon* weapon = NowWeapon();
    if (!weapon) {
        WeaponPartDesc->setText("");
        return;
    }
    TableText::weaponName(WeaponConfig::getInstance().GetData(NowWeaponId)).showOn(*WeaponPartDesc);
    for (std::size_t i = 0; i < weapon->weaponParts.size() && i < 3; ++i) {
        const Weapon::WeaponPart& part = weapon->weaponParts[i];
        const std::string id = std::to_string(part.partid);
        fitted[i]->GetChild("n37")->setIcon(kAssembly + id);
        fitted[i]->GetChild("n34")->setText(std::to_string(static_cast<int>(part.attribute)));
        TableText::partName(WeaponPartConfig::getInstance().GetData(id))
            .showOn(*fitted[i]->GetChild("n38"));
        fitted[i]->setVisible(true);
    }
}

void LevelUpView::ChangeWeapon() {
    createweaponpartbyrule = true;
    Allpeijians = kAllPeijians;
    nowweaponIdlist.clear();
    rewardcomdic.clear();
    for (ui::Ref<ui::GComponent>& s : LevelupWeaponPartlist) {
        if (!s) continue;
        // CreateRewards adds a handler again. With the old one still attached, a single tap would
        // run SelectReward twice, selecting the reward and confirming it at once.
        s->onClick.Clear();
        s->GetController("c1")->setSelectedIndex(0);
    }
    LevelupWeaponPartlist.clear();
    // Has to be stored before WeaponDraw, which overwrites NowWeaponId and uses this value to
    // leave the old weapon out.
    AlreadyChangeWeaponId = NowWeaponId;
    WeaponDraw();
    RemoveSinglePeijians();
    ChangeWeaponBtn->setVisible(nowweaponIdlist.size() > 1);
    CreateRewards();
    ShowWeapon();
    // Overrides the visibility set above, so the weapon can be changed only once while the screen
    // is open.
    ChangeWeaponBtn->setVisible(false);
}

void LevelUpView::SelectReward(ui::GComponent& section) {
    ui::Controller* c1 = section.GetController("c1");
    // Choosing takes two taps. The first puts this section on page 1 and the others back on 0; a
    // tap on the section already on page 1 goes on to fit the reward.
    if (c1->selectedIndex() == 0) {
        for (ui::Ref<ui::GComponent>& s : LevelupWeaponPartlist)
            if (s) s->GetController("c1")->setSelectedIndex(0);
        c1->setSelectedIndex(1);
        return;
    }
    auto it = rewardcomdic.find(&section);
    PlayerControl* control = PlayerObj.get();
    // Without a recorded offer or a living player nothing is fitted and the screen stays open.
    if (it == rewardcomdic.end() || !control) return;
    const std::string& typeId = it->second.typeid_;
    int value = 0;
    auto [end, error] = std::from_chars(typeId.data(), typeId.data() + typeId.size(), value);
    // The whole text has to be a number: from_chars would accept the leading digits of "12x", so
    // the end position is checked too.
    if (error != std::errc() || end != typeId.data() + typeId.size()) return;
    if (it->second.type == rewardtype::peijian) {
        auto match =
            std::find(kAllPeijians.begin(), kAllPeijians.end(), static_cast<Peijian>(value));
        if (match == kAllPeijians.end()) return;  // no such accessory: nothing fitted, stay open
        control->AddPeijian(NowWeaponId, *match);
    } else {
        int attribute = 0;
        try {
            // The attribute is looked up before anything is fitted, so a failure leaves the weapon
            // as it was.
            attribute = partAttribute(value);
        } catch (const std::exception& e) {
            engine::LogError("LevelUpView: " + std::string(e.what()));
            return;
        }
        control->AddWeaponPartAttribute(NowWeaponId, static_cast<WeaponPartAttribute>(attribute),
                                        value);
    }
    // Sent after the fitting, so listeners that look at the weapon find the new accessory or part.
    EventUtil::SendMessage(EventNamePath::WeaponUpdateToUI,
                           WeaponSlotUpdate{NowSelectWeaponIndex, false});
    BattleSounds::play(BattleSounds::kRewardTaken);
    FinishSelectRewardClose();
}

void LevelUpView::FinishSelectRewardClose() {
    if (closed_) return;  // a second tap in the same frame
    closed_ = true;
    // Only a screen opened with data adds gold on closing, and it does so whether or not a reward
    // was taken.
    if (openedWithData())
        if (GameController* game = GameController::Instance())
            game->TotalGetGold(
                engine::addHeld(game->TotalGetGold(), randomintobject.Next(100, 261)));
    if (YaoGan::Instance() && YaoGan::Instance()->L_joystick)
        YaoGan::Instance()->L_joystick->setControlEnabled(true);
    // No member is used from here on, so the remaining steps do not depend on the view outliving
    // its closing. The closing message goes last, when time is running again.
    UIManager::getInstance().closeUI("LevelUpView");
    engine::Time::setTimeScale(1);
    EventUtil::SendMessage(EventNamePath::LevelUpViewCloseUpdate);
}
