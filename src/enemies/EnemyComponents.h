#pragma once

// Registers the enemy kinds and the weapon-object behaviours with the component registry.
void registerEnemyComponents();
