/*
 * Drives a Joystick through a running engine: input events are pushed into the InputSystem, frames
 * are run, and the listeners' record of moves and ends is compared with what the stick should have
 * reported. The fixture owns that record, which grows over a whole test, so loops over cases clear
 * the moves while the count of ends adds up. The tests cover touch, keys, gamepad and script as
 * sources, which of them wins, and what ends a move. The last ones cover the listeners' lifetime
 * and failures, drawing, and the radius read from a template.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/Error.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/input/InputComponents.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Joystick.h"
#include "platform/render/DrawList.h"
#include "support/EngineFixture.h"

using engine::Vec2;
using input::InputEvent;
using input::Joystick;
using Type = input::InputEvent::Type;

namespace {

// A battle scene's joystick with a listener that writes down what it reports, as the relay
// behaviour does. The screen is the design size, so pixels are design pixels.
class JoystickTest : public testsupport::EngineTest {
protected:
    // The radius of 100 keeps the sums easy: a drag of 50 pixels reads 0.5. These two listeners
    // are added first, so they hear a move before those a test adds later.
    JoystickTest() {
        object_ = engine::GameObject::Create("New Joystick");
        stick_ = object_->addComponent<Joystick>();
        stick_->setRadius(100);
        stick_->onMove.add([this](Vec2 v) { moves.push_back(v); });
        stick_->onMoveEnd.add([this] { ++ends; });
    }

    // The defaults serve events such as FocusLost, for which the tests give neither a position nor
    // a pointer.
    void send(Type type, Vec2 at = {}, int pointer = 0) {
        InputEvent e;
        e.type = type;
        e.position = at;
        e.pointerId = pointer;
        system().push(e);
    }
    void key(Type type, const std::string& name) {
        InputEvent e;
        e.type = type;
        e.key = name;
        system().push(e);
    }
    void axis(int which, float value) {
        InputEvent e;
        e.type = Type::GamepadAxis;
        e.axis = which;
        e.value = value;
        system().push(e);
    }
    input::InputSystem& system() { return engine_.service<input::InputSystem>(); }
    // NaN compares false with everything, so a check on a move that never came fails, where back()
    // on an empty vector would be undefined behaviour.
    Vec2 lastMove() const { return moves.empty() ? Vec2{NAN, NAN} : moves.back(); }

    engine::GameObject* object_;
    Joystick* stick_;
    std::vector<Vec2> moves;
    int ends = 0;
};

// Three frames after a single drag give three moves: the stick repeats its vector while it is
// held, without new events. The frame after the second drag adds the fourth, and the release adds
// an end but no further move.
TEST_F(JoystickTest, DragReportsEveryFrameScaledByDeflectionAndEndsOnRelease) {
    send(Type::PointerDown, {200, 500});
    send(Type::PointerMove, {250, 500});  // half the radius to the right
    frames(3);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_NEAR(lastMove().x, 0.5f, 1e-5f);
    EXPECT_NEAR(lastMove().y, 0, 1e-5f);

    send(Type::PointerMove, {200, 200});  // far up: the knob stops at the rim
    frames(1);
    EXPECT_NEAR(lastMove().x, 0, 1e-5f);
    EXPECT_NEAR(lastMove().y, 1, 1e-5f);  // screen up is world up

    send(Type::PointerUp, {200, 200});
    frames(2);
    EXPECT_EQ(moves.size(), 4u);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(stick_->moving());
}

// Going back to the centre ends the move although the finger is still down, so an end does not
// mean that the press is over. Dragging 30 pixels down the screen reads -0.3, since y is flipped.
TEST_F(JoystickTest, PressHeldAtTheCentreReportsNothingUntilItLeavesIt) {
    send(Type::PointerDown, {300, 400});
    frames(2);
    EXPECT_TRUE(moves.empty());
    send(Type::PointerMove, {300, 430});
    frames(1);
    EXPECT_NEAR(lastMove().y, -0.3f, 1e-5f);
    send(Type::PointerMove, {300, 400});  // back to the centre without lifting
    frames(1);
    EXPECT_EQ(ends, 1);
}

TEST_F(JoystickTest, ATenthOfTheRadiusReadsCentredAndTheKnobStaysOnTheBase) {
    send(Type::PointerDown, {300, 400});
    send(Type::PointerMove, {309, 400});  // 0.09 of the radius: a trembling thumb
    frames(2);
    EXPECT_TRUE(moves.empty());
    // Past the threshold the deflection is reported as it is, 11 / 100 = 0.11, and not rescaled
    // from zero as the gamepad's is.
    send(Type::PointerMove, {311, 400});
    frames(1);
    EXPECT_NEAR(lastMove().x, 0.11f, 1e-5f);
    // Dragged far beyond the rim the knob is drawn on it, and the stick reads full deflection.
    send(Type::PointerMove, {300 + 600, 400 - 800});
    // The drag is 600 across and 800 up, 1000 pixels in all or ten times the radius. The direction
    // is kept and the length cut to 1, which puts the knob 100 pixels from the press.
    frames(1);
    EXPECT_NEAR(lastMove().length(), 1, 1e-5f);
    render::DrawList out;
    stick_->draw(out);
    ASSERT_EQ(out.commands.size(), 2u);
    const render::DrawCommand& knob = out.commands[1];
    Vec2 centre{knob.rect.x + knob.rect.w / 2, knob.rect.y + knob.rect.h / 2};
    EXPECT_NEAR(Vec2::distance(centre, {300, 400}), 100, 1e-3f);
    // A release far outside the window still ends the move.
    send(Type::PointerUp, {-500, 2000});
    frames(1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(stick_->pressed());
}

TEST_F(JoystickTest, PressOnTheRightOfTheScreenIsNotTheJoysticks) {
    // The press lands one pixel past 0.45 of the design width, about x = 601. A press refused here
    // stays refused, so its later move does nothing either.
    send(Type::PointerDown, {0.45f * 1334 + 1, 400});
    send(Type::PointerMove, {1000, 300});
    frames(2);
    EXPECT_FALSE(stick_->pressed());
    EXPECT_TRUE(moves.empty());
}

// The owner of a pointer is settled at its press. Pointer 1 is claimed by the UI, which then gets
// its move and release too. Pointer 2 is offered once and declined, so its move goes to the stick
// alone and the UI sees four events, not five.
TEST_F(JoystickTest, UiTakesPressesFirstAndTheirMovesStayWithIt) {
    std::vector<Type> seenByUi;
    system().setUiHitTest([&](const InputEvent& e) {
        seenByUi.push_back(e.type);
        return e.type == Type::PointerDown && e.position.y < 100;  // a button along the top
    });
    send(Type::PointerDown, {100, 50}, 1);
    send(Type::PointerMove, {150, 50}, 1);
    send(Type::PointerUp, {150, 50}, 1);
    send(Type::PointerDown, {100, 400}, 2);  // the UI lets this one through
    send(Type::PointerMove, {140, 400}, 2);
    frames(1);
    EXPECT_EQ(seenByUi, (std::vector<Type>{Type::PointerDown, Type::PointerMove, Type::PointerUp,
                                           Type::PointerDown}));
    EXPECT_NEAR(lastMove().x, 0.4f, 1e-5f);

    send(Type::FocusLost);  // both let go of their presses
    frames(1);
    EXPECT_EQ(seenByUi.back(), Type::FocusLost);
    EXPECT_FALSE(stick_->pressed());
}

// The stick follows the pointer that pressed it first. Had finger 2 taken over, the result would
// point up the screen; finger 1 moved 20 of 100 pixels, hence 0.2 and no y.
TEST_F(JoystickTest, SecondFingerDoesNotTakeOverTheStick) {
    send(Type::PointerDown, {200, 400}, 1);
    send(Type::PointerDown, {100, 300}, 2);
    send(Type::PointerMove, {100, 200}, 2);
    send(Type::PointerMove, {220, 400}, 1);
    frames(1);
    EXPECT_NEAR(lastMove().x, 0.2f, 1e-5f);
    EXPECT_NEAR(lastMove().y, 0, 1e-5f);
}

TEST_F(JoystickTest, KeysGiveFullDeflectionAndDiagonalsOfLengthOne) {
    struct Case {
        std::vector<std::string> held;
        Vec2 expected;
    };
    // Two keys at right angles would add up to a length of 1.414, so the sum is scaled back to 1
    // and each part becomes 0.7071.
    const Case cases[] = {
        {{"W"}, {0, 1}},
        {{"Left"}, {-1, 0}},
        {{"S", "D"}, {0.70710678f, -0.70710678f}},
        {{"Up", "A"}, {-0.70710678f, 0.70710678f}},
        {{"a", "d"}, {0, 0}},  // opposite keys cancel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held.front());
        moves.clear();
        for (const auto& k : c.held) key(Type::KeyDown, k);
        frames(1);
        if (c.expected == Vec2{}) {
            EXPECT_TRUE(moves.empty());
        } else {
            ASSERT_EQ(moves.size(), 1u);
            EXPECT_NEAR(lastMove().x, c.expected.x, 1e-5f);
            EXPECT_NEAR(lastMove().y, c.expected.y, 1e-5f);
        }
        for (const auto& k : c.held) key(Type::KeyUp, k);
        frames(1);
    }
    // Five cases but four ends: the opposite keys never started a move, so there was none to end.
    EXPECT_EQ(ends, 4);
}

// Both keys mean up, yet they are tracked apart: releasing W must not cancel the arrow that is
// still down.
TEST_F(JoystickTest, WAndUpArrowHeldTogetherNeedBothReleased) {
    key(Type::KeyDown, "W");
    key(Type::KeyDown, "Up");
    key(Type::KeyUp, "W");
    frames(1);
    EXPECT_NEAR(lastMove().y, 1, 1e-5f);
    key(Type::KeyUp, "Up");
    frames(1);
    EXPECT_EQ(ends, 1);
}

TEST_F(JoystickTest, GamepadStickHasADeadZoneAndRescalesTheRest) {
    struct Case {
        float x, y;
        float length;  // of the reported move, 0: none
    };
    // The figures follow from a dead zone of 0.2 with the rest stretched to the full range: (0.6 -
    // 0.2) / 0.8 = 0.5. Pushed to (0.8, 0.8) the stick has a length of 1.13, which is cut to 1.
    const Case cases[] = {
        {0.15f, 0, 0}, {0, -0.19f, 0}, {0.6f, 0, 0.5f}, {0, 1, 1}, {0.8f, 0.8f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        moves.clear();
        // Both axes are sent for each case, because an axis keeps its last value and would
        // otherwise leak into the next one.
        axis(0, c.x);
        axis(1, c.y);
        frames(1);
        if (c.length == 0) {
            EXPECT_TRUE(moves.empty());
            continue;
        }
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_NEAR(lastMove().length(), c.length, 1e-5f);
        EXPECT_NEAR(std::atan2(lastMove().y, lastMove().x), std::atan2(-c.y, c.x),
                    1e-5f);  // stick y points down
    }
}

TEST_F(JoystickTest, SwitchedOffEndsTheMoveAndIgnoresInputUntilOn) {
    send(Type::PointerDown, {200, 400});
    send(Type::PointerMove, {260, 400});
    key(Type::KeyDown, "D");
    frames(2);
    stick_->setControlEnabled(false);
    EXPECT_EQ(ends, 1);  // at once, not at the next frame
    std::size_t before = moves.size();

    send(Type::PointerMove, {300, 400});
    send(Type::PointerDown, {100, 300}, 5);
    // While the stick is off, the drag, a new press and a script's vector all go unreported, and
    // no second end follows the one already sent.
    stick_->scriptMove({0, 1});
    frames(3);
    EXPECT_EQ(moves.size(), before);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(stick_->pressed());

    // Released before switching on, since a script outranks the keys and this check is about the
    // key.
    stick_->scriptRelease();
    stick_->setControlEnabled(true);
    frames(1);
    EXPECT_EQ(lastMove(), (Vec2{1, 0}));  // the key still held moves again; the press was dropped
}

// The vector reaches the listeners exactly as given: its length of 0.5 is neither stretched nor
// cut.
TEST_F(JoystickTest, ScriptHoldsItsVectorEveryFrameUntilRelease) {
    stick_->scriptMove({0.3f, -0.4f});
    frames(4);
    ASSERT_EQ(moves.size(), 4u);
    for (Vec2 v : moves) EXPECT_EQ(v, (Vec2{0.3f, -0.4f}));
    key(Type::KeyDown, "A");  // a script outranks the devices
    frames(1);
    EXPECT_EQ(lastMove(), (Vec2{0.3f, -0.4f}));
    // A goes up before the script lets go; a key still held would take over the move and no end
    // would come.
    key(Type::KeyUp, "A");
    stick_->scriptRelease();
    frames(2);
    EXPECT_EQ(moves.size(), 5u);
    EXPECT_EQ(ends, 1);
}

TEST_F(JoystickTest, FocusLossLetsGoOfKeysWhoseReleaseNeverComes) {
    key(Type::KeyDown, "D");
    frames(1);
    send(Type::FocusLost);
    frames(1);
    EXPECT_EQ(ends, 1);
    frames(2);
    EXPECT_EQ(moves.size(), 1u);
}

TEST_F(JoystickTest, ListenerOfADestroyedBehaviourIsDropped) {
    engine::GameObject* relay = engine::GameObject::Create("YaoGan");
    auto* owner = relay->addComponent<Joystick>();  // any component marks the owner
    int calls = 0;
    // The second argument ties the listener to its owner's life. The lambda itself does nothing to
    // notice that the object is gone.
    stick_->onMove.add([&](Vec2) { ++calls; }, owner);
    stick_->scriptMove({1, 0});
    frames(1);
    engine::GameObject::Destroy(relay);
    frames(3);
    // One call comes from the first frame and one from the frame in which the destroy is carried
    // out; the two frames after it add none.
    EXPECT_EQ(calls, 2);  // the frame of the destroy request still counts
}

TEST_F(JoystickTest, FailingListenerIsLoggedAndTheOthersStillHear) {
    testsupport::LogCapture logs;
    stick_->onMove.add([](Vec2) { throw engine::Error("player missing"); });
    // Added after the throwing listener, so (9, 9) as the last move proves that the calls went on
    // past the failure.
    stick_->onMove.add([this](Vec2) { moves.push_back({9, 9}); });
    stick_->scriptMove({1, 0});
    frames(1);
    EXPECT_TRUE(logs.contains("player missing"));
    EXPECT_EQ(lastMove(), (Vec2{9, 9}));
}

TEST_F(JoystickTest, DrawsBaseAndKnobOnlyWhileHeld) {
    render::DrawList list;
    system().draw(list);
    EXPECT_TRUE(list.commands.empty());

    // At this scale the radius of 100 is 200 pixels. The drag of 300 is past the rim, so the
    // knob's centre stops at 400 + 200 = 600, and the base is 400 wide.
    system().setScreenSize({2668, 1500});  // twice the design: twice the radius in pixels
    send(Type::PointerDown, {400, 1000});
    send(Type::PointerMove, {700, 1000});
    frames(1);
    EXPECT_NEAR(lastMove().x, 1, 1e-5f);
    system().draw(list);
    ASSERT_EQ(list.commands.size(), 2u);
    const render::Rect& base = list.commands[0].rect;
    const render::Rect& knob = list.commands[1].rect;
    EXPECT_FLOAT_EQ(base.x + base.w / 2, 400);
    EXPECT_FLOAT_EQ(base.w, 400);
    EXPECT_FLOAT_EQ(knob.x + knob.w / 2, 600);  // at the rim
    EXPECT_LT(list.commands[1].color.a, 1);
}

TEST_F(JoystickTest, TemplateSetsTheRadiusAndRejectsABadOne) {
    // Registration comes before the templates are read, because a component type that isn't known
    // is refused.
    input::registerInputComponents();
    auto good = engine::Prefab::fromText(
        R"({"name": "New Joystick", "components": [{"type": "Joystick", "radius": 80}]})",
        "FightScene.json");
    EXPECT_FLOAT_EQ(good->instantiate(nullptr)->getComponent<Joystick>()->radius(), 80);
    // Reading this template succeeds; the radius is refused only when the object is built. The
    // error must still name the file the text came from.
    auto bad = engine::Prefab::fromText(
        R"({"name": "New Joystick", "components": [{"type": "Joystick", "radius": 0}]})",
        "FightScene.json");
    try {
        bad->instantiate(nullptr);
        ADD_FAILURE() << "accepted";
    } catch (const engine::Error& e) {
        EXPECT_NE(std::string(e.what()).find("FightScene.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("radius"), std::string::npos) << e.what();
    }
}

}  // namespace
