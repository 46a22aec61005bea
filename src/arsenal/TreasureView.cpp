/*
 * Shows the reward of a level-up or a treasure box while the battle is paused, and pays it on the
 * player's tap. ConfigUI chooses the path from the opening data: a gold bag for a level-up,
 * otherwise a composition, a new weapon or gold, in that order of preference. What is offered is
 * drawn as the screen opens and kept for the tap handlers. The ways out meet in close(), which
 * marks the screen closed, restarts time and gives the joystick back.
 */
#include "arsenal/TreasureView.h"

#include <algorithm>
#include <exception>

#include "arsenal/PlayerControl.h"
#include "arsenal/Weapon.h"
#include "arsenal/WeaponInventory.h"
#include "arsenal/WeaponSlots.h"
#include "arsenal/YaoGan.h"
#include "battle/BattleSounds.h"
#include "battle/GameController.h"
#include "foundation/config/TableText.h"
#include "foundation/config/WeaponConfig.h"
#include "foundation/config/WeaponPartConfig.h"
#include "foundation/config/WeaponTraits.h"
#include "foundation/events/EventNamePath.h"
#include "foundation/events/EventUtil.h"
#include "platform/base/Error.h"
#include "platform/base/HeldInt.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/OwnerGuard.h"
#include "platform/engine/Time.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GButton.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIPackage.h"
#include "screens/UIManager.h"

namespace {

// An icon's address is this prefix followed by the decimal id of the weapon or part.
constexpr const char* kAssembly = "ui://Assembly/";
constexpr int kWeaponSlots = WeaponInventory::kWeaponSlots;

// Where the cards stand when fewer than three are offered, in the 1334 x 750 layout.
constexpr float kCardY = 108;
constexpr float kOneCardX = 510;
constexpr float kTwoCardsX[] = {342, 661};

// A text of the battle's package by its name ("texts" of YXJM.json), shown on an object.
void showPackageText(ui::GObject& object, const std::string& name) {
    const ui::UIPackage* pkg = ui::UIPackage::GetByName("YXJM");
    if (!pkg) throw engine::Error("TreasureView: package 'YXJM' is not added");
    object.setKeyedText(pkg->textKey(name), pkg->text(name));
}

// The attribute as the player reads it ("attribute0" to "attribute4"): it decides the super
// weapon.
void showAttribute(ui::GObject& object, WeaponPartAttribute a) {
    // Only 0 to 4 have a text in the package; any other value clears the object, so that no
    // earlier caption stays on it.
    int i = static_cast<int>(a);
    if (i >= 0 && i < 5)
        showPackageText(object, "attribute" + std::to_string(i));
    else
        object.setText("");
}

bool complete(const Weapon& w) {
    return w.isblessingfull && w.ispeijianfull;
}

}  // namespace

// Pauses the battle before anything is drawn. close() is the counterpart that sets the time scale
// back to 1.
void TreasureView::ClassAwake() {
    engine::Time::setTimeScale(0);
    PlayerObj = PlayerControl::find();
    randomintobject = engine::Rng();
    rewardcomdic.clear();
    allweaponids.clear();
}

WeaponSlots* TreasureView::WeaponDic() const {
    PlayerControl* player = PlayerObj.get();
    return player ? &player->GetNowWeapon() : nullptr;
}

// Only a boxed Bool that is true counts as a level-up; no data, a false or a value of another kind
// leads to the treasure rewards.
bool TreasureView::openedForLevelUp() const {
    return data.is(Boxed::Kind::Bool) && data.asBool();
}

int TreasureView::drawGold() {
    // The upper bound is exclusive, as in the index draws below, so the amount is 100 to 260.
    return randomintobject.Next(100, 261);
}

void TreasureView::ConfigUI() {
    if (YaoGan::Instance()) YaoGan::Instance()->UIStopYaogan();

    ui::GComponent& v = *view;
    panel_ = v.GetChild("n2")->asCom();
    Rewardcom = v.GetChild("n10")->asCom();
    Refreshbtn = Rewardcom->GetChild("n26");
    refreshtext = Refreshbtn->asCom()->GetChild("n1");
    AutoPickBtn = v.GetChild("n22")->asButton();
    takeBtn_ = Rewardcom->GetChild("n25");
    Refreshbtn->setVisible(false);
    AutoPickBtn->setVisible(false);
    refreshtext->setText("(0/" + std::to_string(maxrefreshtimes) + ")");
    v.GetController("c1")->setSelectedIndex(1);

    if (openedForLevelUp())
        LevelUpGold();
    else
        TreasureRewards();

    // Taps are shut out until the opening transition ends, so a reward cannot be taken while the
    // panel is still moving in. The callback holds a reference to the view and tests it, since the
    // view may be gone by then.
    v.setTouchable(false);
    ui::Ref<ui::GComponent> self = view;
    v.GetTransition("t0")->Play([self] {
        if (self) self->setTouchable(true);
    });
}

void TreasureView::showGoldBag(int gold) {
    panel_->GetController("c1")->setSelectedIndex(1);
    panel_->GetChild("n8")->setText(std::to_string(gold));
    showPackageText(*panel_->GetChild("n5"), "goldCaption");
    // An empty id hides the three part slots, which belong to a composition only.
    showParts("");
}

void TreasureView::LevelUpGold() {
    view->GetController("c1")->setSelectedIndex(0);
    showPackageText(*view->GetChild("title"), "levelUpReward");
    PlayerControl* control = PlayerObj.get();
    // True only when the slots are full and each weapon in them is super. With no character or a
    // free slot it starts false, and the loop cannot make it true again.
    bool allSuper = control && control->GetNowWeapon().size() >= kWeaponSlots;
    if (control)
        for (const auto& [id, weapon] : control->GetNowWeapon().inOrder())
            allSuper = allSuper && weapon->issuperweapon;
    AutoPickBtn->setVisible(allSuper);
    // Drawn once and captured by the handler, so the amount shown is the amount paid.
    int gold = drawGold();
    showGoldBag(gold);
    panel_->GetChild("n9")->onClick.Add(
        [this, gold] {
            if (closed_) return;
            if (GameController* game = GameController::Instance()) {
                game->TotalGetGold(engine::addHeld(game->TotalGetGold(), gold));
                // The choice counts only while the button is shown; the controller keeps it after
                // this screen has closed.
                if (AutoPickBtn->visible() && AutoPickBtn->selected()) game->autopickgold = true;
            }
            // Goes straight to close(), without the extra gold that GetRewardCloseView adds on the
            // treasure paths.
            close(true);
        },
        engine::OwnerGuard::of(this));
}

void TreasureView::TreasureRewards() {
    PlayerControl* control = PlayerObj.get();
    std::vector<std::string> composable;
    if (control)
        for (const auto& [id, weapon] : control->GetNowWeapon().inOrder()) {
            if (complete(*weapon) && !weapon->issuperweapon && control->HasSuperWeapon(id))
                composable.push_back(id);
            // Every owned weapon is listed in slot order, super ones included, so that a position
            // in this list is a slot number for ComposeReward.
            allweaponids.push_back(id);
        }
    ui::Controller* page = view->GetController("c1");
    // A weapon that can be composed goes before a free slot: a new weapon is offered only when
    // nothing is composable.
    if (static_cast<int>(allweaponids.size()) < kWeaponSlots && composable.empty()) {
        page->setSelectedIndex(1);
        NewWeaponReward();
        return;
    }
    page->setSelectedIndex(0);
    if (!composable.empty()) {
        ComposeReward(composable);
        return;
    }
    // Reached with full slots and nothing to compose. The bag pays the amount shown, and
    // GetRewardCloseView then adds a draw of its own: a bag of 150 and a closing draw of 120 give
    // 270.
    int gold = drawGold();
    showGoldBag(gold);
    panel_->GetChild("n9")->onClick.Add(
        [this, gold] {
            if (closed_) return;
            if (GameController* game = GameController::Instance())
                game->TotalGetGold(engine::addHeld(game->TotalGetGold(), gold));
            GetRewardCloseView();
        },
        engine::OwnerGuard::of(this));
}

void TreasureView::ComposeReward(const std::vector<std::string>& composable) {
    panel_->GetController("c1")->setSelectedIndex(0);
    // The list must not be empty, as k is used as an index at once; the caller checks this. With
    // three ids k is 0, 1 or 2.
    int k = randomintobject.Next(0, static_cast<int>(composable.size()));
    nowselectweaponid = composable[k];
    PlayerControl* control = PlayerObj.get();
    std::string super = control ? control->GetLevelSuperWeaponid(nowselectweaponid) : "";
    // A missing or broken record costs only the icon and texts. The error is logged and the tap
    // handler below is still added, so the screen can be left.
    try {
        WeaponData record = WeaponConfig::getInstance().GetData(super);
        panel_->GetChild("n3")->setIcon(kAssembly + std::to_string(record.Id));
        TableText::weaponName(record).showOn(*panel_->GetChild("n4"));
        TableText::weaponText(record).showOn(*panel_->GetChild("n5"));
    } catch (const std::exception& e) {
        engine::LogError("TreasureView: " + std::string(e.what()));
    }
    showParts(nowselectweaponid);
    panel_->GetChild("n9")->onClick.Add(
        [this] {
            if (closed_) return;
            PlayerControl* player = PlayerObj.get();
            if (player) {
                player->CanComposeSuperWeapon(nowselectweaponid);
                // The slot is looked up in the list made when the screen opened, because composing
                // replaces the base weapon's id in the inventory. If the list is 301, 305, 309 and
                // 305 is composed, the message names slot 1.
                auto at = std::find(allweaponids.begin(), allweaponids.end(), nowselectweaponid);
                int32_t slot = static_cast<int32_t>(at - allweaponids.begin());
                EventUtil::SendMessage(EventNamePath::WeaponUpdateToUI,
                                       WeaponSlotUpdate{slot, true});
            }
            GetRewardCloseView();
        },
        engine::OwnerGuard::of(this));
}

void TreasureView::showParts(const std::string& weaponId) {
    // The parts the complete weapon carries into its super weapon.
    const WeaponSlots* weapons = WeaponDic();
    // No lookup is made for an empty id; the null weapon then hides every slot in the loop.
    const Weapon* weapon = weapons && !weaponId.empty() ? weapons->find(weaponId) : nullptr;
    for (int i = 0; i < 3; ++i) {
        std::string slotName = "p";
        slotName += std::to_string(i + 1);  // built in two steps: GCC 12 -O2 warns on "p" + ...
        ui::GComponent* slot = panel_->GetChild(slotName)->asCom();
        // Slots beyond the weapon's parts are hidden: with two parts "p1" and "p2" show and "p3"
        // does not. A fourth part would have no slot to appear in.
        bool shown = weapon && i < static_cast<int>(weapon->weaponParts.size());
        slot->setVisible(shown);
        if (!shown) continue;
        const Weapon::WeaponPart& part = weapon->weaponParts[i];
        const std::string id = std::to_string(part.partid);
        slot->GetChild("n37")->setIcon(kAssembly + id);
        showAttribute(*slot->GetChild("n34"), part.attribute);
        try {
            TableText::partName(WeaponPartConfig::getInstance().GetData(id))
                .showOn(*slot->GetChild("n38"));
        } catch (const std::exception& e) {
            engine::LogError("TreasureView: " + std::string(e.what()));
        }
    }
}

void TreasureView::NewWeaponReward() {
    ui::GComponent& panel = *Rewardcom;
    cards_ = {panel.GetChild("n13")->asCom(), panel.GetChild("n19")->asCom(),
              panel.GetChild("n20")->asCom()};
    panel.GetChild("n27")->setTouchable(false);
    // Added before the early return below, since the button is the way out when there is no weapon
    // to offer.
    takeBtn_->onClick.Add([this] { TakeNewWeapon(); }, engine::OwnerGuard::of(this));
    // Hidden until a card is selected, so the player cannot leave without choosing while cards are
    // on offer.
    takeBtn_->setVisible(false);
    panel.GetController("c1")->setSelectedIndex(0);

    PlayerControl* control = PlayerObj.get();
    std::vector<std::string> candidates = WeaponTraits::baseWeapons();
    // The ids to leave out come from alreadyexistweaponidlist, not from the slots themselves.
    if (control)
        for (const std::string& owned : control->alreadyexistweaponidlist)
            std::erase(candidates, owned);

    int count = static_cast<int>(candidates.size());
    if (count == 0) {
        // Nothing left to offer: the take button closes the screen with the reward gold.
        for (ui::Ref<ui::GComponent>& card : cards_) card->setVisible(false);
        takeBtn_->setVisible(true);
        panel.GetController("c1")->setSelectedIndex(1);
        return;
    }
    // One or two cards are moved to look centred; with three or more candidates the cards keep
    // their authored places.
    if (count == 1) {
        cards_[2]->setVisible(false);
        cards_[1]->setVisible(false);
        cards_[0]->SetXY(kOneCardX, kCardY);
    } else if (count == 2) {
        cards_[2]->setVisible(false);
        cards_[0]->SetXY(kTwoCardsX[0], kCardY);
        cards_[1]->SetXY(kTwoCardsX[1], kCardY);
    }
    // Draws without repeats: a drawn id leaves the list before the next draw. With five candidates
    // and k at 3 the fourth is taken, and the next k lies in 0 to 3.
    for (int i = 0; i < count && i < 3; ++i) {
        int k = randomintobject.Next(0, static_cast<int>(candidates.size()));
        std::string id = candidates[k];
        candidates.erase(candidates.begin() + k);
        ui::GComponent& card = *cards_[i];
        // Noted before the record is read, so a card whose texts fail to load still gives its
        // weapon.
        rewardcomdic[&card] = id;
        try {
            WeaponData record = WeaponConfig::getInstance().GetData(id);
            card.GetChild("n14")->setIcon(kAssembly + std::to_string(record.Id));
            TableText::weaponName(record).showOn(*card.GetChild("n16"));
            TableText::weaponText(record).showOn(*card.GetChild("n17"));
        } catch (const std::exception& e) {
            engine::LogError("TreasureView: " + std::string(e.what()));
        }
        ui::Ref<ui::GComponent> ref = &card;
        card.onClick.Add(
            [this, ref] {
                if (ref) SelectWeapon(*ref);
            },
            engine::OwnerGuard::of(this));
    }
}

// The first tap on a card selects it; a tap on the selected card does nothing, as taking is left
// to the button.
void TreasureView::SelectWeapon(ui::GComponent& card) {
    ui::Controller* c1 = card.GetController("c1");
    if (c1->selectedIndex() == 1) return;
    // The loop clears the tapped card too, so its own page is set only afterwards. This keeps
    // exactly one card selected.
    for (ui::Ref<ui::GComponent>& c : cards_)
        if (c) c->GetController("c1")->setSelectedIndex(0);
    c1->setSelectedIndex(1);
    nowselectweaponcom = &card;
    takeBtn_->setVisible(true);
    Rewardcom->GetController("c1")->setSelectedIndex(1);
}

void TreasureView::TakeNewWeapon() {
    // Tested here as well as in GetRewardCloseView, because the weapon is added before that call
    // and a second tap would add it again.
    if (closed_) return;
    // No card is selected when none could be offered; the screen then closes with the gold alone.
    if (ui::GComponent* card = nowselectweaponcom.get()) {
        auto it = rewardcomdic.find(card);
        PlayerControl* control = PlayerObj.get();
        if (it != rewardcomdic.end() && control) control->AddWeapon(it->second, false, nullptr);
    }
    GetRewardCloseView();
}

// The common end of the treasure paths: adds a fresh gold draw, then closes. The test has to come
// before the payment, since close() itself does not check closed_. Without a controller there is
// no gold, but the screen still closes.
void TreasureView::GetRewardCloseView() {
    if (closed_) return;
    if (GameController* game = GameController::Instance())
        game->TotalGetGold(engine::addHeld(game->TotalGetGold(), drawGold()));
    close(false);
}

void TreasureView::close(bool levelUp) {
    closed_ = true;  // a second tap in the same frame
    BattleSounds::play(BattleSounds::kRewardTaken);
    // From here on no member of this screen is used, only the parameter and shared objects; keep
    // it so, as the screen is being closed.
    UIManager::getInstance().closeUI("TreasureView");
    // Time restarts before the message below, so a listener that pauses the battle again is not
    // overruled here.
    engine::Time::setTimeScale(1);
    if (levelUp) EventUtil::SendMessage(EventNamePath::LevelUpViewCloseUpdate);
    // Gives back the control that ConfigUI took when it stopped the stick; without this the
    // character could not be steered after the reward.
    if (YaoGan::Instance() && YaoGan::Instance()->L_joystick)
        YaoGan::Instance()->L_joystick->setControlEnabled(true);
}
