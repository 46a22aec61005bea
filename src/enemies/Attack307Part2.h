#pragma once

#include "enemies/AcceleratingShot.h"

// The flame burst "307_dg" a "307" charge releases: an accelerating shot, silent, with the
// direction the charge gave it and the numbers of weapon "307".
class Attack307Part2 : public AcceleratingShot {
public:
    Attack307Part2() : AcceleratingShot({2, 5, 6.3f}) {}

    using AcceleratingShot::Init;
    void Init(engine::GameObject* player, const std::string& weaponname,
              const std::string& weaponpart2name) override;
};
