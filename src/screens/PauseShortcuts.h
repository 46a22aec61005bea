#pragma once

namespace input {
struct InputEvent;
}

// The ways into and out of the battle's pause page besides the HUD's button: the window losing
// the input focus or being minimised (on a phone, the app going to the background), Escape and
// a gamepad's Start, and its B on the pause page. Each presses the button a player would press,
// so the pause goes through the screens' own paths: the HUD's pause button while a battle runs
// and nothing has paused it, the pause page's back-to-game button "n5" while that page is open
// (or, while its leave confirmation is up, the confirmation's cancel button).
class PauseShortcuts {
public:
    // Sees every input event of the frame before it is routed.
    static void onInput(const input::InputEvent& event);

    // A battle is running and no screen has paused it.
    static bool battleRunning();
    // The settings screen is open on its pause page.
    static bool pausePageOpen();
};
