#pragma once

// The four spawn areas: quarters of the field round the battle controller's position.
enum class EnemyCreatArea : int { rightup = 0, rightdown = 1, leftdown = 2, leftup = 3 };
