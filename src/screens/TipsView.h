#pragma once

// The toast: "TipsCom" of the shared package, shown above every screen for its transition's
// time, saying that the feature is coming. Every button whose feature the game does not offer
// shows it. Toasts do not queue: each call plays its own.
class TipsView {
public:
    static void ShowToast();
};
