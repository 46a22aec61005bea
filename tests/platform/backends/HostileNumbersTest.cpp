// Every number a template gives the platform's components, set to the edges of the float and
// int ranges: the template is refused with a message, or it builds, steps (physics, particles,
// animation) and draws with everything it placed still finite. Run under the sanitizers, this
// is also where a float-to-int cast out of range would show.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioComponents.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/base/Error.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/input/InputComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/WorldPass.h"
#include "support/TempFolder.h"

namespace {

using engine::GameObject;

// A template with V where the hostile number goes.
const char* const kMembers[] = {
    R"("position": [V, 0])",
    R"("scale": [V, V])",
    R"("rotation": V)",
    R"("components": [{"type": "SpriteRenderer", "sprite": "art/red_square.svg", "size": [V, 1]}])",
    R"("components": [{"type": "SpriteRenderer", "sprite": "art/red_square.svg", "sortingOrder": V}])",
    R"("components": [{"type": "SpriteRenderer", "sprite": "art/red_square.svg", "color": [V, 0, 0, V]}])",
    R"("components": [{"type": "Rigidbody2D", "mass": V}, {"type": "Collider2D", "radius": 1}])",
    R"("components": [{"type": "Rigidbody2D", "linearDrag": V}, {"type": "Collider2D", "radius": 1}])",
    R"("components": [{"type": "Rigidbody2D"}, {"type": "Collider2D", "radius": V}])",
    R"("components": [{"type": "Rigidbody2D"}, {"type": "Collider2D", "shape": "box", "size": [V, V]}])",
    R"("components": [{"type": "Rigidbody2D"}, {"type": "Collider2D", "radius": 1, "offset": [V, V]}])",
    R"("components": [{"type": "Camera", "orthographicSize": V}])",
    R"("components": [{"type": "ParticleSystem", "looping": true, "rate": V}])",
    R"("components": [{"type": "ParticleSystem", "looping": true, "duration": V}])",
    R"("components": [{"type": "ParticleSystem", "radius": V, "shape": "ring"}])",
    R"("components": [{"type": "ParticleSystem", "maxParticles": V}])",
    R"("components": [{"type": "ParticleSystem", "startSpeed": [V, V], "gravity": [V, V]}])",
    R"("components": [{"type": "ParticleSystem", "startLifetime": [V, V]}])",
    R"("components": [{"type": "ParticleSystem", "startSize": [V, V], "sizeOverLife": [V, V]}])",
    R"("components": [{"type": "ParticleSystem", "bursts": [{"time": V, "count": 5}]}])",
    R"("components": [{"type": "ParticleSystem", "bursts": [{"time": 0, "count": V}]}])",
    R"("components": [{"type": "SpriteRenderer"}, {"type": "Animator", "states": [{"frames": ["art/red_square.svg", "art/tall_blue.svg"], "fps": V, "loop": false}]}])",
    R"("components": [{"type": "SpriteRenderer"}, {"type": "Animator", "states": [{"frames": ["art/red_square.svg"], "events": [{"time": V, "call": "Nothing"}]}]}])",
    R"("components": [{"type": "AudioSource", "volume": V}])",
    R"("components": [{"type": "Joystick", "radius": V}])",
};

// 3.4e38 lies just under the largest float and 1e-40 below the smallest normal one. The last two
// are the ends of a 32-bit int; as a float 2147483647 rounds to 2147483648, one past what an int
// can hold.
const char* const kValues[] = {"3.4e38", "-3.4e38", "1e30",       "-1e30",      "0",
                               "-1",     "1e-40",   "2147483647", "-2147483648"};

// Puts the value in place of each capital V, so "[V, V]" with 1e30 becomes "[1e30, 1e30]". The
// search resumes where the value was put, not after it, so a value containing a V would loop for
// ever. A template must not use the letter for anything else.
std::string replaceAll(std::string text, const std::string& value) {
    for (std::size_t at = text.find('V'); at != std::string::npos; at = text.find('V', at))
        text.replace(at, 1, value);
    return text;
}

// One NaN or infinite coordinate is enough to fail.
bool finite(engine::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Registers the physics, audio and input component types before a template names them, and makes a
// camera for the world pass to draw through.
class HostileNumbers : public testsupport::RenderTest {
protected:
    HostileNumbers() {
        engine::registerPhysicsComponents();
        audio::registerAudioComponents();
        input::registerInputComponents();
        camera();
    }
    backends::HeadlessBackend backend_{testsupport::kDesignSize};
    testsupport::TempFolder dir_;
};

// Pairs the 25 templates with the 9 values, 225 cases in all. A case ends either in the catch
// block or after thirty frames, a drawing and the check of both positions.
TEST_F(HostileNumbers, AreRefusedOrStayFiniteThroughStepsAndDrawing) {
    int refused = 0, built = 0;
    for (const char* member : kMembers) {
        for (const char* value : kValues) {
            // The number is pasted in as text, so the parser meets it exactly as written, as in
            // "rotation": 1e30.
            const std::string text = "{\"name\": \"Hostile\", " + replaceAll(member, value) + "}";
            SCOPED_TRACE(text);
            // Stays null when instantiate throws; the continue below keeps it from being used.
            GameObject* o = nullptr;
            try {
                o = instantiate(text);
                ++built;
            } catch (const engine::Error& e) {
                ++refused;
                // A refusal must name the template's source, so that its author knows which file
                // to mend. Another type of exception is not caught here and fails the test.
                EXPECT_NE(std::string(e.what()).find("test.json"), std::string::npos) << e.what();
                continue;
            }
            // Pushed about by a solid neighbour, so that physics has something to solve.
            GameObject* other = instantiate(
                R"({"name": "Other", "components": [{"type": "Rigidbody2D"}, {"type": "Collider2D", "radius": 1}]})");
            // A value that does no harm when read may only overflow once it has built up over
            // several steps.
            frames(30);
            render::DrawList world;
            engine::renderWorld(world);
            // The picture is not read back: drawing without a fault is the check, so the cases can
            // share one file name.
            backend_.screenshot(world, {}, dir_.file("shot.png"));
            // The neighbour is checked as well, since a bad mass or speed can reach it through a
            // contact.
            for (GameObject* g : {o, other})
                EXPECT_TRUE(finite(g->transform().position())) << g->name();
            GameObject::Destroy(o);
            GameObject::Destroy(other);
            // A frame passes after the Destroy calls, before the next case builds its own pair, so
            // that leftover bodies do not disturb it.
            frames(1);
        }
    }
    // Without these the test could pass by refusing everything, never reaching the steps and the
    // drawing, or by refusing nothing.
    EXPECT_GT(refused, 0);
    EXPECT_GT(built, 0);
}

}  // namespace
