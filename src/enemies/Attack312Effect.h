#pragma once

#include "enemies/StandingEffect.h"

// The vermilion bird "312_zhuque" that stands on the player while the golden thunder talisman "312"
// is owned.
class Attack312Effect : public StandingEffect {};
