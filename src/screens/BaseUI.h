#pragma once

#include <memory>
#include <string>

#include "foundation/events/Boxed.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/Ref.h"

namespace ui {
class GComponent;
class GTweener;
}  // namespace ui

// The base of every screen: a behaviour on a scene object named after the screen class. Its
// creation step loads the screen's UI package, puts the view on the UI root at its layer,
// registers the screen with UIManager (which hands over the opening data) and configures it.
class BaseUI : public engine::Behaviour {
public:
    // The screen's contract values (ScreenRegistry lists them for every class).
    virtual std::string pkgName() const = 0;
    virtual std::string winName() const = 0;
    virtual int zIndex() const = 0;
    virtual std::string className() const = 0;
    // A screen that pauses the battle is modal: while it is open no touch reaches what lies
    // below it (the HUD's pause button), even as its own buttons wait for its opening animation.
    virtual bool modal() const { return false; }

    // The creation step, run as the screen is attached: ClassAwake, then LoadPkg.
    void Awake() override;
    virtual void ClassAwake() {}
    // Screens that override it call this one first.
    virtual void LoadPkg();
    // Finds the view's children and wires their handlers.
    virtual void ConfigUI() {}
    virtual void SceneTalkPlay() {}

    // Disposes the view and destroys the screen's object (UIManager::closeUI calls it). The
    // screen ends at once: none of its listeners, handlers, delayed calls, routines or frame
    // steps runs again, though its object stays until the end of the frame.
    void onDestroy();
    // The object went (closed, or its scene unloaded): the manager counts the screen closed.
    void OnDestroy() final;
    // Lives while the screen is open: the owner guard of everything the screen registers with
    // `EventHandler::of(this, ...)` or `OwnerGuard::of(this)`.
    std::weak_ptr<const void> lifetimeToken() const { return open_; }

    // False keeps the package loaded when the main menu removes the screens' packages.
    bool canremovepackage = true;
    bool uiinitover = false;
    ui::Ref<ui::GComponent> view;
    Boxed data;

protected:
    // Tweens run on scaled time; a screen's tweens must also play while the game is paused.
    static ui::GTweener& unscaled(ui::GTweener& tween);

private:
    // Ends the screen's life as a listener and a script; its view is disposed separately.
    void end();
    std::shared_ptr<const int> open_ = std::make_shared<const int>(0);
};
