#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Math.h"

// Where the bot holds the stick: away from the enemies that would reach the character soonest,
// along a bending path rather than back and forth, and towards a treasure box when the way
// there is clear. Pure arithmetic on positions, so it can be tried on a table of fields.
class BotSteering {
public:
    struct Threat {
        engine::Vec2 position;
        float speed = 1;   // units a second
        float weight = 1;  // elites and the boss count for more
    };

    // Directions tried, evenly spaced.
    static constexpr int kDirections = 24;

    // The unit vector to hold, for a character at `player` running at `speed` units a second.
    // `goal` is a treasure box to go for when it is safe.
    engine::Vec2 choose(engine::Vec2 player, float speed, const std::vector<Threat>& threats,
                        std::optional<engine::Vec2> goal);

    // How much the enemies press on a point that the character reaches in `seconds`.
    static float danger(engine::Vec2 point, float seconds, const std::vector<Threat>& threats);

private:
    engine::Vec2 previous_{1, 0};
    int turn_ = 1;  // the way the character circles the crowd: 1 or -1
};
