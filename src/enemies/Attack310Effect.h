#pragma once

#include "enemies/StandingEffect.h"

// The vermilion bird "310_zhuque" that stands on the player while the talisman "310" is owned.
class Attack310Effect : public StandingEffect {};
