/*
 * Turns joystick events into movement of the character. The move callback only stores a direction
 * and a running flag; the fixed step reads both and does the moving, so a stick held still keeps
 * the character running. Releasing the stick clears them and sets the character idle.
 */
#include "arsenal/YaoGan.h"

#include "arsenal/PlayerControl.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Joystick.h"

YaoGan::~YaoGan() {
    engine::LiveInstance<YaoGan>::release(this);
}

void YaoGan::Awake() {
    MoveObj = engine::ObjectRef(engine::GameObject::Find("Player"));
    engine::LiveInstance<YaoGan>::claim(this);
}

void YaoGan::Start() {
    engine::GameObject* stick = engine::GameObject::Find("New Joystick");
    L_joystick = stick ? stick->getComponent<input::Joystick>() : nullptr;
    if (L_joystick) {
        L_joystick->onMove.add([this](engine::Vec2 v) { onMove(v); }, this);
        L_joystick->onMoveEnd.add([this] { onMoveEnd(); }, this);
    }
    movevec2 = engine::Vec2(0, 0);
    playerrunning = false;
}

void YaoGan::FixedUpdate() {
    if (!playerrunning) return;
    // Looked up at each step, so a missing object or component just skips the movement.
    if (engine::GameObject* player = MoveObj.get())
        if (auto* control = player->getComponent<PlayerControl>()) control->run(movevec2);
}

void YaoGan::OnDestroy() {
    engine::LiveInstance<YaoGan>::release(this);
}

void YaoGan::onMove(engine::Vec2 vector2) {
    playerrunning = true;
    movevec2 = vector2;
}

void YaoGan::onMoveEnd() {
    playerrunning = false;
    movevec2 = engine::Vec2(0, 0);
    if (engine::GameObject* player = MoveObj.get())
        if (auto* control = player->getComponent<PlayerControl>()) control->idle();
}

// The joystick is taken from the live instance, but the movement ended is this object's own, even
// when there is no joystick.
void YaoGan::UIStopYaogan() {
    YaoGan* live = Instance();
    if (live && live->L_joystick) live->L_joystick->setControlEnabled(false);
    onMoveEnd();
}
