#include "screens/GameComponents.h"

#include "screens/UIManager.h"

void registerGameComponents() {
    // Before the first scene: its start-up object asks for the loading screen as it wakes.
    UIManager::install();
}
