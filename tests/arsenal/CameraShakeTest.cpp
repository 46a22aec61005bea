/*
 * Strikes the hero and three ranks of enemy and measures how far the picture moves away from the
 * camera's object. The shake is read from the lens, while the object itself must stay exactly on
 * the player, so the two are checked apart in each frame. The blows come first and the frames
 * after them, because strays runs the frames it measures. The switch for the shake is shared
 * state, which the fixture turns on again at the end.
 */
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "arsenal/CameraFollow.h"
#include "enemies/BattleFixture.h"
#include "foundation/save/DisplaySwitches.h"
#include "platform/render/Camera.h"
#include "platform/store/SettingsStore.h"
#include "support/TempFolder.h"

namespace {

// The battle camera on the player, as the fight scene has it.
class CameraShake : public enemytest::BattleTest {
protected:
    CameraShake() : store_(folder_.file("prefs.json")) {
        store::SettingsStore::setCurrent(&store_);
        engine::GameObject* camera = engine::GameObject::Find("Main Camera");
        lens = camera->getComponent<engine::Camera>();
        follow = camera->addComponent<CameraFollow>();
        follow->Player = engine::ObjectRef(player);
        frames(1);
    }
    // The current store points at a member of this fixture, so it is unset here, before the
    // members are destroyed.
    ~CameraShake() override {
        DisplaySwitches::ScreenShake(true);
        store::SettingsStore::setCurrent(nullptr);
    }

    // The farthest the picture strayed from the camera's object over n frames, which itself
    // never left the player.
    float strays(int n) {
        float most = 0;
        for (int i = 0; i < n; ++i) {
            frames(1);
            engine::Vec3 p = player->transform().position();
            EXPECT_EQ(follow->transform().position(), engine::Vec3(p.x, p.y, -10));
            most = std::max(most, lens->shake().length());
        }
        return most;
    }

    // Declared before the store, whose file lies in it: it is made first and removed last.
    testsupport::TempFolder folder_;
    store::SettingsStore store_;
    engine::Camera* lens = nullptr;
    CameraFollow* follow = nullptr;
};

TEST_F(CameraShake, TheHeroHurtAndHeavyHitsShakeThePictureForAMoment) {
    struct Case {
        const char* what;
        std::function<void()> blow;
        bool shakes;
    };
    EnemyBase* ordinary = spawn("1001", 3, 3);
    EnemyBase* elite = spawn("2001", -3, 3);
    EnemyBase* boss = spawn("3001", 0, -4);
    // Standing still, the enemies cannot walk into the hero and add a shake of their own to the
    // cases that expect none.
    for (EnemyBase* e : {ordinary, elite, boss}) e->nowspeed = e->initspeed = 0;
    const Case cases[] = {
        {"hero hurt", [&] { control->PlayerTakeEnmeyDamage(30); }, true},
        {"hero healed", [&] { control->Hp(control->Hp() + 10); }, false},
        {"ordinary hit", [&] { ordinary->TakeDamage(1); }, false},
        {"elite hit", [&] { elite->TakeDamage(1); }, true},
        {"boss hit", [&] { boss->TakeDamage(1); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.blow();
        float most = strays(12);
        // A blow that shakes must pass a small threshold, while one that does not must leave
        // exactly zero.
        if (c.shakes)
            EXPECT_GT(most, 0.01f);
        else
            EXPECT_EQ(most, 0);
        // The rest also separates the cases: a shake still running would be counted against the
        // next blow.
        strays(60);  // it settles
        EXPECT_EQ(lens->shake(), engine::Vec2(0, 0));
    }
}

TEST_F(CameraShake, SwitchedOffTheCameraStaysExact) {
    DisplaySwitches::ScreenShake(false);
    EnemyBase* elite = spawn("2001", -3, 3);
    control->PlayerTakeEnmeyDamage(30);
    elite->TakeDamage(1);
    EXPECT_EQ(strays(20), 0);
    // Switched off in the middle of a shake, the picture comes back at once.
    DisplaySwitches::ScreenShake(true);
    control->PlayerTakeEnmeyDamage(30);
    // Two frames put the switch-off in the middle of the shake; the single frame measured after it
    // must already be at zero.
    strays(2);
    DisplaySwitches::ScreenShake(false);
    EXPECT_EQ(strays(1), 0);
}

}  // namespace
