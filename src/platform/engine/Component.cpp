/*
 * Keeps a component's enabled and live flags and turns their changes into engine notices and
 * onEnable or onDisable calls.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/json/Json.h"

namespace engine {

Transform& Component::transform() const {
    return gameObject_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::configure(json::RecordReader& /*fields*/) {}

// The flag changes before the hook runs, so repeating a value does not repeat the hook.
void Component::setLive(bool live) {
    if (live == live_) return;
    live_ = live;
    if (live)
        onEnable();
    else
        onDisable();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before the component has an object, only the flag is stored.
    if (gameObject_) Engine::current().enabledChanged(*this);
}

}  // namespace engine
