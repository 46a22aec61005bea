#pragma once

#include "enemies/StandingEffect.h"

// The vermilion bird "314_zhuque" that stands on the player while the ice talisman "314" is owned.
class Attack314Effect : public StandingEffect {};
