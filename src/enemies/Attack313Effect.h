#pragma once

#include "enemies/StandingEffect.h"

// The vermilion bird "313_zhuque" that stands on the player while the green-wood talisman "313" is
// owned.
class Attack313Effect : public StandingEffect {};
