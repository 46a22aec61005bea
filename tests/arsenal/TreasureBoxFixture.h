#pragma once

#include <string>
#include <utility>
#include <vector>

#include "arsenal/PlayerControl.h"
#include "arsenal/TreasureBox.h"
#include "arsenal/Weapon.h"
#include "foundation/pools/PoolManager.h"
#include "foundation/pools/PoolType.h"
#include "screens/SettlementFixture.h"

namespace boxtest {

// What an owned weapon is: still growing, complete, or a super weapon.
enum class State { growing, complete, super };

// The battle with its HUD, joystick and settings file; the starting weapon "305" is owned.
class BoxTest : public settletest::SettleTest {
protected:
    BoxTest() { seconds(0.5f); }

    // Replaces the owned weapons with records in that state, in slot order (no attacks start).
    void own(const std::vector<std::pair<std::string, State>>& weapons) {
        WeaponSlots& slots = control->GetNowWeapon();
        for (const auto& [id, w] : slots.inOrder()) slots.remove(std::string(id));
        for (const auto& [id, state] : weapons) {
            Weapon w;
            if (state != State::growing) {
                w.peijianlist.assign(6, Peijian::power);
                for (int i = 0; i < 3; ++i)
                    w.weaponParts.push_back({WeaponPartAttribute::gold, 5001 + i * 5});
                w.ispeijianfull = w.isblessingfull = true;
            }
            w.issuperweapon = state == State::super;
            slots.add(id, std::move(w));
        }
    }
    // A box from the reward pool at (x, y), as an elite drops it.
    engine::GameObject* dropBox(float x, float y) {
        engine::GameObject* box = PoolManager::getInstance().GetPoolObj(
            PoolType::reward, std::string(RewardPoolName::TreasureBox), engine::Vec2(x, y));
        box->getComponent<TreasureBox>()->Init();
        return box;
    }
    static bool open(const std::string& screen) {
        auto& list = UIManager::getInstance().uiList;
        return list.count(screen) && UIManager::getInstance().getUI(screen) != nullptr;
    }
};

}  // namespace boxtest
