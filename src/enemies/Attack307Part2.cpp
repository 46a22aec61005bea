/*
 * Sets up a silent shot under two weapon names, then starts its flight.
 */
#include "enemies/Attack307Part2.h"

void Attack307Part2::Init(engine::GameObject* player, const std::string& weaponname,
                          const std::string& weaponpart2name) {
    playeffectsound = false;
    ZiDanBase::Init(player, weaponname, weaponpart2name);
    startFlight();
}
