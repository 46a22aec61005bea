#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/input/InputEvent.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/UIPackage.h"
#include "support/EngineFixture.h"

namespace uitest {

// A headless engine reading the fixture packages, a UI root at the design size, and the
// package "Test" added.
class UiTest : public testsupport::EngineTest {
protected:
    UiTest() : EngineTest(std::string(SURVIVOR_SOURCE_DIR) + "/tests/fixtures/uipk") {
        ui::UIPackage::AddPackage("uipk/Test");
    }

    // One UI frame per call: 1/60 s of unscaled time, scaled by the game's time scale.
    void uiFrames(int n, float timeScale = 1) {
        for (int i = 0; i < n; ++i)
            root_.update(testsupport::kFrame, testsupport::kFrame * timeScale);
    }
    void uiSeconds(float s, float timeScale = 1) {
        uiFrames(static_cast<int>(s * 60 + 0.5f), timeScale);
    }

    // A screen of the package at the centre of the root, as screens place their views.
    ui::GComponent* show(const std::string& component) {
        auto* view = root_.AddChild(ui::UIPackage::CreateObject("Test", component))->asCom();
        view->SetXY(root_.width() / 2, root_.height() / 2);
        return view;
    }

    bool pointer(input::InputEvent::Type type, engine::Vec2 designPoint, int id = 1) {
        input::InputEvent e;
        e.type = type;
        e.pointerId = id;
        e.position = root_.pixelTransform().apply(designPoint);
        return root_.handle(e);
    }
    bool press(engine::Vec2 p, int id = 1) {
        return pointer(input::InputEvent::Type::PointerDown, p, id);
    }
    bool move(engine::Vec2 p, int id = 1) {
        return pointer(input::InputEvent::Type::PointerMove, p, id);
    }
    bool release(engine::Vec2 p, int id = 1) {
        return pointer(input::InputEvent::Type::PointerUp, p, id);
    }
    void tapAt(engine::Vec2 p) {
        press(p);
        release(p);
    }
    // The centre of an object in root coordinates.
    static engine::Vec2 centreOf(const ui::GObject* o) {
        return o->LocalToRoot({o->width() / 2, o->height() / 2});
    }

    ui::GRoot root_;
};

// "text" contains "part" (with both shown when it does not).
inline ::testing::AssertionResult contains(const std::string& text, const std::string& part) {
    if (text.find(part) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "\"" << text << "\" does not contain \"" << part << "\"";
}

// What EXPECT_THROW cannot say: the message.
template <class F>
std::string errorOf(F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace uitest
