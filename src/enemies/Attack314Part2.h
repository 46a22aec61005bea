#pragma once

#include "enemies/ShellArea.h"

// The freezing area "314_freeze": for 2.5 s it freezes and damages each enemy it touches
// once; an enemy that leaves it (or is inside when it goes) thaws.
class Attack314Part2 : public ShellArea {
public:
    Attack314Part2() : ShellArea(2.5f) {}
    void OnTriggerExit2D(engine::Collider2D& other) override;
};
