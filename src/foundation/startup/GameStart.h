#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/ObjectRef.h"

// The start-up object of the menu scene: the single instance for the whole run brings the game
// up (shared UI package, design resolution, profile, configuration tables, data checks) and opens
// the loading screen. A copy in a reloaded menu scene removes itself and opens the main menu.
class GameStart : public engine::Behaviour {
public:
    static GameStart* Instance();

    void Awake() override;

private:
    void startUp();
    static void checkData();

    static engine::Ref<GameStart> instance_;
};
