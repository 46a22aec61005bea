/*
 * Gives the render tests an engine that knows the render components, with helpers to build
 * sprites, cameras and templated objects in a line or two.
 */
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace testsupport {

// A headless engine whose assets are the test fixtures (art/red_square.svg, art/tall_blue.svg...).
class RenderTest : public EngineTest {
protected:
    RenderTest() : EngineTest(std::string(SURVIVOR_SOURCE_DIR) + "/tests/fixtures") {
        // Done before a test body runs, so that templates can name components such as "Camera" by
        // type.
        engine::registerRenderComponents();
    }

    engine::GameObject* sprite(const std::string& name, const std::string& art,
                               engine::Vec3 position = {}, int order = 0) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->transform().setPosition(position);
        auto* s = o->addComponent<engine::SpriteRenderer>();
        s->setSprite(art);
        s->setSortingOrder(order);
        return o;
    }
    engine::Camera* camera(engine::Vec3 position = {0, 0, -10}, float halfHeight = 5) {
        engine::GameObject* o = engine::GameObject::Create("Main Camera");
        // Camera::main() prefers the camera with this tag over other enabled ones. The default
        // half-height of 5 shows 10 world units from top to bottom.
        o->setTag("MainCamera");
        o->transform().setPosition(position);
        auto* c = o->addComponent<engine::Camera>();
        c->setOrthographicSize(halfHeight);
        return c;
    }
    engine::GameObject* instantiate(const std::string& json) {
        // "test.json" is the source name that error messages begin with, and tests match on it.
        return engine::GameObject::Instantiate(*engine::Prefab::fromText(json, "test.json"));
    }
};

}  // namespace testsupport
