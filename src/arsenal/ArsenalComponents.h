#pragma once

// Registers the player's behaviours (PlayerControl, YaoGan, CameraFollow, the treasure box and
// its opening animation's end handler) with the component
// registry, so the battle scene and the player's template can name them.
void registerArsenalComponents();
