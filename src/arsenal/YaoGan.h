#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/LiveInstance.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjectRef.h"

namespace input {
class Joystick;
}

// Relays the on-screen joystick "New Joystick" to the player's character.
class YaoGan : public engine::Behaviour {
public:
    static YaoGan* Instance() { return engine::LiveInstance<YaoGan>::get(); }

    ~YaoGan() override;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void onMove(engine::Vec2 vector2);
    void onMoveEnd();
    // Switches the joystick off and ends the movement (screens that pause the battle).
    void UIStopYaogan();

    input::Joystick* L_joystick = nullptr;
    engine::ObjectRef MoveObj;
    engine::Vec2 movevec2;
    bool playerrunning = false;
};
