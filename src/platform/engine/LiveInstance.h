#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"

namespace engine {

// The one live instance of a behaviour class that the rest of the game reaches through a static
// accessor (the battle controller, the HUD, the joystick relay...). The instance claims its
// place when it wakes and gives it up when it is destroyed; it is held as a Ref, so it also
// reads as null once its object is gone, whatever happened to the object.
//
//   static GameController* Instance() { return engine::LiveInstance<GameController>::get(); }
//   void GameController::Awake() { engine::LiveInstance<GameController>::claim(this); ... }
//   void GameController::OnDestroy() { engine::LiveInstance<GameController>::release(this); ... }
template <class T>
class LiveInstance {
public:
    static T* get() { return live_.get(); }
    static void claim(T* self) { live_ = self; }
    // Only the live instance gives its place up: a copy that never held it changes nothing.
    static void release(const T* self) {
        if (live_.get() == self) live_ = {};
    }
    // Whether another instance than self holds the place (a copy in a reloaded scene).
    static bool heldByAnother(const T* self) {
        T* live = live_.get();
        return live && live != self;
    }

private:
    static inline Ref<T> live_;
};

}  // namespace engine
