// Script commands of the battle: give, damage, spawn, dump enemies. The app reaches the
// battle's objects directly (it sits above the game layer); until the battle lands in this
// build, each says so.
#include <string>

#include "app/ScriptCommands.h"
#include "platform/base/Error.h"

namespace {

ScriptHandler needsBattle(std::string name) {
    return [name](ScriptCall&) {
        throw engine::Error(name + ": needs the battle, which this build does not have yet");
    };
}

}  // namespace

void registerBattleCommands(ScriptCommands& commands) {
    commands.add("give weapon", "give weapon ID", needsBattle("give weapon"));
    commands.add("give peijian", "give peijian WEAPONID KIND", needsBattle("give peijian"));
    commands.add("give part", "give part WEAPONID PARTID", needsBattle("give part"));
    commands.add("give exp", "give exp N", needsBattle("give exp"));
    commands.add("give gold", "give gold N", needsBattle("give gold"));
    commands.add("damage", "damage N", needsBattle("damage"));
    commands.add("spawn", "spawn ENEMYID X Y", needsBattle("spawn"));
    commands.add("dump enemies", "dump enemies", needsBattle("dump enemies"));
}
