#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/OwnerGuard.h"
#include "support/EngineFixture.h"

using engine::GameObject;
using engine::OwnerGuard;

namespace {

struct Plain {};
// Anything with a lifetime token, as UI objects have.
struct Tokened {
    std::shared_ptr<char> life = std::make_shared<char>(0);
    std::weak_ptr<const void> lifetimeToken() const { return life; }
};

using OwnerGuards = testsupport::EngineTest;

TEST_F(OwnerGuards, AComponentOwnerLivesUntilItsObjectIsFreed) {
    GameObject* o = GameObject::Create("FightView");
    auto* b = o->addComponent<engine::Behaviour>();
    OwnerGuard byComponent = OwnerGuard::of(b);
    OwnerGuard byObject = OwnerGuard::of(o);
    EXPECT_TRUE(byComponent.hasOwner());

    o->SetActive(false);  // an inactive owner still hears
    uint32_t slot = o->handleIndex();
    GameObject::Destroy(o);
    EXPECT_TRUE(byComponent.alive());  // a destroy request waits for the end of the frame
    frames(1);
    EXPECT_FALSE(byComponent.alive());
    EXPECT_FALSE(byObject.alive());

    // The freed slot goes to the next object: the old guard stays dead.
    GameObject* next = GameObject::Create("Next");
    ASSERT_EQ(next->handleIndex(), slot);
    EXPECT_FALSE(byComponent.alive());
    EXPECT_FALSE(byObject.alive());
}

TEST_F(OwnerGuards, EachKindOfOwnerGetsItsGuard) {
    Plain plain;
    auto tokened = std::make_unique<Tokened>();
    OwnerGuard none = OwnerGuard::of(&plain);
    OwnerGuard token = OwnerGuard::of(tokened.get());
    OwnerGuard null = OwnerGuard::of(static_cast<const engine::Behaviour*>(nullptr));
    EXPECT_FALSE(none.hasOwner());
    EXPECT_TRUE(none.alive());  // nothing to watch: the adder keeps it alive
    EXPECT_FALSE(null.hasOwner());
    EXPECT_TRUE(token.hasOwner());
    EXPECT_TRUE(token.alive());
    tokened.reset();
    EXPECT_FALSE(token.alive());
}

TEST(OwnerGuardAcrossEngines, AGuardKeptFromAnEarlierEngineNeverNamesALaterObject) {
    OwnerGuard old;
    {
        engine::Engine first(testsupport::engineConfig(""));
        old = OwnerGuard::of(GameObject::Create("a"));
        EXPECT_TRUE(old.alive());
    }
    engine::Engine second(testsupport::engineConfig(""));
    GameObject::Create("b");  // very likely the same slot
    EXPECT_FALSE(old.alive());
}

}  // namespace
