#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class Game;

// One call of a script command: the running game and the words after the command's name.
struct ScriptCall {
    Game& game;
    std::vector<std::string> args;
    std::string output;  // the command's one line of output, without the newline
    bool stop = false;   // the script ends after this command
};

// Throws engine::Error with the reason when the command fails; the script goes on.
using ScriptHandler = std::function<void(ScriptCall&)>;

struct ScriptCommand {
    std::string name;       // one or two words: "frames", "dump ui", "give weapon"
    std::string usage;      // the name and its arguments, "dump ui PATH", "drag X1 Y1 X2 Y2 [S]"
    std::size_t arguments;  // how many words follow the name (from the usage), at least
    ScriptHandler handler;
    // It changes the game's state other than through input (give, damage, spawn, battle): a
    // recorded run keeps the line, so its replay does the same at the same frame.
    bool changesState = false;
    std::size_t optional = 0;  // how many more words may follow: the usage's words in brackets
};

// The table of script commands. Each family adds its commands in its own file under src/app:
// FrameCommands (time and frames, quit), UiCommands, InputCommands, DumpCommands (state dumps,
// event traces, screenshots) and BattleCommands. A new command is one add() in its family's
// file; --help and the error for an unknown command list the table.
// The battle's commands are the app's BattleCommands.cpp: the app sits above the game and calls
// its objects directly, while the game layer never sees this table (it may not include app
// headers) and so needs no hook of its own.
class ScriptCommands {
public:
    // Every family of the game, added once.
    static const ScriptCommands& builtIn();

    void add(std::string name, std::string usage, ScriptHandler handler);
    // A command that changes the game's state (see ScriptCommand::changesState).
    void addStateChange(std::string name, std::string usage, ScriptHandler handler);

    // The command named by the line's leading words (the longest name that matches) and the
    // number of words of its name; null when there is none.
    const ScriptCommand* find(const std::vector<std::string>& words, std::size_t& nameWords) const;

    // Runs the line, throwing engine::Error when it names no command, has the wrong number of
    // arguments or the command fails. The command that ran.
    const ScriptCommand& run(const std::vector<std::string>& words, ScriptCall& call) const;

    const std::vector<ScriptCommand>& commands() const { return commands_; }
    // Every usage, one a line, for --help.
    std::string help() const;

private:
    std::string usageOf(const ScriptCommand& command) const;

    std::vector<ScriptCommand> commands_;
};

void registerFrameCommands(ScriptCommands& commands);
void registerUiCommands(ScriptCommands& commands);
void registerInputCommands(ScriptCommands& commands);
void registerDumpCommands(ScriptCommands& commands);
void registerBattleCommands(ScriptCommands& commands);
void registerEnemyCommands(ScriptCommands& commands);
void registerPlayerCommands(ScriptCommands& commands);
