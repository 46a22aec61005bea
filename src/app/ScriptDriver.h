#pragma once

#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

class Game;
class ScriptCommands;

// Runs the line-based script language: one command per line, '#' comments, blank lines
// ignored; a failing command prints "error: REASON" and the script goes on.
class ScriptDriver {
public:
    // Standard input is read as it comes (a tool may answer the output); this many bytes at most.
    static constexpr std::size_t kByteLimit = 16 * 1024 * 1024;

    ScriptDriver(const ScriptCommands& commands, Game& game, std::istream& in, std::ostream& out);
    // Exit status: 0 when every command succeeded, 1 otherwise.
    int run();

    static std::vector<std::string> split(const std::string& line);

private:
    bool readLine(std::string& line);

    const ScriptCommands& commands_;
    Game& game_;
    std::istream& in_;
    std::ostream& out_;
    std::size_t bytesRead_ = 0;
};
