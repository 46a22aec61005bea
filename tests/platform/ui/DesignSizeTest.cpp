#include <string>

#include <gtest/gtest.h>

#include "platform/base/Error.h"
#include "platform/engine/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Joystick.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/GRoot.h"

namespace {

using engine::Vec2;

// The platform holds no design size of its own: whatever the game gives the engine is what the
// output starts at, what the UI root lays out for and what the joystick's radius is scaled from.
TEST(DesignSizeTest, TheSizeGivenToTheEngineIsTheOneEveryPartUses) {
    const Vec2 design{1000, 400};
    engine::Engine engine(engine::EngineConfig{"assets", design});
    EXPECT_EQ(engine::RenderWorld::current().outputSize(), design);
    auto& input = engine.service<input::InputSystem>();
    EXPECT_EQ(input.screenSize(), design);

    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    EXPECT_FLOAT_EQ(camera->addComponent<engine::Camera>()->aspect(), 2.5f);

    ui::GRoot root;
    EXPECT_EQ(root.designSize(), design);
    EXPECT_FLOAT_EQ(root.width(), 1000);
    root.setOutputSize(2000, 1000);  // scaled by 2; the root grows in height
    EXPECT_FLOAT_EQ(root.contentScaleFactor(), 2);
    EXPECT_FLOAT_EQ(root.height(), 500);

    // A 50 design-pixel stick on a screen of twice the design is 100 pixels.
    auto* stick = engine::GameObject::Create("New Joystick")->addComponent<input::Joystick>();
    stick->setRadius(50);
    input.setScreenSize({2000, 800});
    input::InputEvent press;
    press.type = input::InputEvent::Type::PointerDown;
    press.position = {300, 600};
    input.push(press);
    engine.runFrame(1.0f / 60);
    render::DrawList list;
    input.draw(list);
    ASSERT_FALSE(list.commands.empty());
    EXPECT_FLOAT_EQ(list.commands[0].rect.w, 200);  // the base's diameter
}

TEST(DesignSizeTest, AnEngineWithoutOneSaysSo) {
    try {
        engine::Engine engine(engine::EngineConfig{"assets"});
        FAIL() << "an engine without a design size";
    } catch (const engine::Error& e) {
        EXPECT_NE(std::string(e.what()).find("designSize"), std::string::npos) << e.what();
    }
}

}  // namespace
