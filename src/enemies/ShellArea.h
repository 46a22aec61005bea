#pragma once

#include "enemies/ZiDanBase.h"

// The area a seeking shell leaves where it breaks, with the numbers of the shell's weapon; it
// lasts a fixed time. Hits are the base rule, once per enemy.
class ShellArea : public ZiDanBase {
public:
    void Awake() override;
    using ZiDanBase::Init;
    void Init(engine::GameObject* player, const std::string& weaponname,
              const std::string& weaponpart2name) override;
    void DurationTimer();

protected:
    explicit ShellArea(float duration) : duration_(duration) {}

private:
    float duration_;  // seconds from breaking to recycling
};
