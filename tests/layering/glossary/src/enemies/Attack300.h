/*
 * Derives privately from AcceleratingShot, the default for a class, adding nothing.
 */
#pragma once

class Attack300 : public AcceleratingShot {};
