#pragma once

namespace input {

// Makes "Joystick" known to templates and scenes.
void registerInputComponents();

}  // namespace input
