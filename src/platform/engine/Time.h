#pragma once

namespace engine {

// The game clock of the running engine. Scaled time stops at time scale 0; unscaled time
// always runs. Inside a fixed step deltaTime() reads the step length, as game code expects.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static float time();          // scaled game time since start
    static float unscaledTime();  // unscaled time since start
    static float realtimeSinceStartup();
    static int frameCount();
    static float timeScale();
    static void setTimeScale(float scale);
};

}  // namespace engine
