/*
 * Exposes the current engine's clock through static calls and keeps no state of its own, so an
 * engine must be current. Clock totals are narrowed to float on the way out.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Engine.h"

namespace engine {

float Time::deltaTime() {
    return Engine::current().deltaTime();
}
float Time::unscaledDeltaTime() {
    return Engine::current().unscaledDeltaTime();
}
float Time::time() {
    return static_cast<float>(Engine::current().time());
}
float Time::unscaledTime() {
    return static_cast<float>(Engine::current().unscaledTime());
}
float Time::realtimeSinceStartup() {
    // Reads the same engine clock as unscaledTime().
    return static_cast<float>(Engine::current().unscaledTime());
}
int Time::frameCount() {
    return Engine::current().frameCount();
}
float Time::timeScale() {
    return Engine::current().timeScale();
}
void Time::setTimeScale(float scale) {
    Engine::current().setTimeScale(scale);
}

}  // namespace engine
