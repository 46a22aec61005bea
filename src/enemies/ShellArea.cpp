/*
 * Starts a timer at launch that recycles the area after duration_ seconds; registering
 * DurationTimer in Awake lets Invoke find it by name.
 */
#include "enemies/ShellArea.h"

void ShellArea::Awake() {
    ZiDanBase::Awake();
    registerOperation("DurationTimer", &ShellArea::DurationTimer);
}

void ShellArea::Init(engine::GameObject* player, const std::string& weaponname,
                     const std::string& weaponpart2name) {
    playeffectsound = false;
    ZiDanBase::Init(player, weaponname, weaponpart2name);
    Invoke("DurationTimer", duration_);
}

void ShellArea::DurationTimer() {
    DestroyRecycle();
}
