#pragma once

// Registers the battle folder's behaviour classes (and the endless ground's map items) by the
// names scenes and templates use.
void registerBattleComponents();
