/*
 * Pins down how an event payload behaves: the kind it reports, the errors its typed readers throw,
 * the bounds check on array items, and its JSON text. The first tests work on plain values and
 * need no engine. Those with game objects use the engine fixture, because they destroy an object
 * and run a frame before reading the payload that refers to it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/events/Boxed.h"
#include "platform/base/Error.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

TEST(Boxed, HoldsEachKindAndRefusesTheOthers) {
    struct Case {
        Boxed value;
        Boxed::Kind kind;
    };
    const std::vector<Case> cases = {
        {Boxed(), Boxed::Kind::None},
        {Boxed(7), Boxed::Kind::Int},
        {Boxed(false), Boxed::Kind::Bool},
        {Boxed(engine::Vec3(1, 2, 3)), Boxed::Kind::Vector},
        {Boxed(static_cast<engine::GameObject*>(nullptr)), Boxed::Kind::Object},
        {Boxed::array({1, true}), Boxed::Kind::Array},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Boxed::kindName(c.kind));
        EXPECT_EQ(c.value.kind(), c.kind);
        // The false and null-object rows matter here: a value that looks empty still has its own
        // kind and is not None.
        EXPECT_EQ(c.value.isNone(), c.kind == Boxed::Kind::None);
        if (c.kind != Boxed::Kind::Int) {
            EXPECT_THROW(c.value.asInt(), engine::Error);
        }
        if (c.kind != Boxed::Kind::Bool) {
            EXPECT_THROW(c.value.asBool(), engine::Error);
        }
        if (c.kind != Boxed::Kind::Vector) {
            EXPECT_THROW(c.value.asVector(), engine::Error);
        }
        if (c.kind != Boxed::Kind::Object) {
            EXPECT_THROW(c.value.asObject(), engine::Error);
        }
        if (c.kind != Boxed::Kind::Array) {
            EXPECT_THROW(c.value.asArray(), engine::Error);
        }
    }
}

TEST(Boxed, WrongCastNamesBothKinds) {
    try {
        Boxed(true).asInt();
        // Reached only if the cast wrongly succeeds, so a missing throw cannot pass silently.
        FAIL() << "expected an error";
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), "invalid cast: expected int, found bool");
    }
}

TEST(Boxed, ArrayItemsAreCheckedByIndex) {
    Boxed payload = Boxed::array({12, engine::Vec3(1, 2, 0)});
    EXPECT_EQ(payload.at(0).asInt(), 12);
    EXPECT_EQ(payload.at(1).asVector(), engine::Vec3(1, 2, 0));
    EXPECT_THROW(payload.at(2), engine::Error);
}

class BoxedObjects : public testsupport::EngineTest {};

TEST_F(BoxedObjects, AnObjectPayloadReadsNullOnceTheObjectIsDestroyed) {
    engine::GameObject* box = engine::GameObject::Create("TreasureBox");
    Boxed payload(box);
    EXPECT_EQ(payload.asObject(), box);
    engine::GameObject::Destroy(box);
    frames(1);
    // The kind outlives the object, so isNone() cannot tell a receiver that the object is gone; it
    // has to check the pointer for null.
    EXPECT_EQ(payload.kind(), Boxed::Kind::Object);
    EXPECT_EQ(payload.asObject(), nullptr);
}

TEST_F(BoxedObjects, RendersAsJson) {
    engine::GameObject* box = engine::GameObject::Create("Box \"7\"");
    engine::GameObject* gone = engine::GameObject::Create("Gone");
    // Boxed while the object is alive, so the null expected below comes from the destruction and
    // not from a null argument.
    Boxed gonePayload(gone);
    engine::GameObject::Destroy(gone);
    frames(1);

    struct Case {
        Boxed value;
        std::string json;
    };
    // An object renders as its name with the quotes escaped, and 3.2f has to print as 3.2, not
    // with the longer digits it shows when widened to double.
    const std::vector<Case> cases = {
        {Boxed(), "null"},
        {Boxed(-42), "-42"},
        {Boxed(true), "true"},
        {Boxed(false), "false"},
        {Boxed(engine::Vec3(3.2f, -1, 0)), "[3.2,-1,0]"},
        {Boxed(box), "\"Box \\\"7\\\"\""},
        {gonePayload, "null"},
        {Boxed::array({}), "[]"},
        {Boxed::array({12, engine::Vec3(0.5f, 2, 0)}), "[12,[0.5,2,0]]"},
        {Boxed::array({1, Boxed::array({false, Boxed()})}), "[1,[false,null]]"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.value.toJson(), c.json);
}

}  // namespace
