#pragma once

#include <vector>

#include "foundation/config/DataValidator.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/LiveInstance.h"

// The start-up object of the menu scene: the single instance for the whole run brings the game
// up (shared UI package, design resolution, profile, data checks, configuration tables) and opens
// the loading screen. A copy in a reloaded menu scene removes itself and opens the main menu.
// A data folder with any fault is not played: start-up logs each fault as an error (the lines
// of `survivor --check-data`), loads no table and opens no screen.
class GameStart : public engine::Behaviour {
public:
    static GameStart* Instance() { return engine::LiveInstance<GameStart>::get(); }

    void Awake() override;

    // The faults of the data folder found at start-up; the game did not start when there are any.
    static const std::vector<DataProblem>& dataFaults() { return dataFaults_; }
    // The same checks as `survivor --check-data` on the data folder; false (each fault logged
    // once) when there is any.
    static bool checkData();

private:
    void startUp();

    static std::vector<DataProblem> dataFaults_;
};
