#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

// What the script language needs from the running game.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual void runFrames(int n) = 0;
    virtual double unscaledTime() const = 0;
    virtual double gameTime() const = 0;
    // Runs any other command. Returns "" on success or the reason it failed; a command that
    // prints sets `output` (one line, no newline).
    virtual std::string command(const std::string& name, const std::vector<std::string>& args,
                                std::string& output) = 0;
};

// Runs the line-based script language: one command per line, '#' comments, blank lines
// ignored; a failing command prints "error: REASON" and the script goes on.
class ScriptDriver {
public:
    ScriptDriver(ScriptHost& host, std::istream& in, std::ostream& out);
    // Exit status: 0 when every command succeeded, 1 otherwise.
    int run();

    static std::vector<std::string> split(const std::string& line);

private:
    std::string execute(const std::vector<std::string>& words, bool& quit);

    ScriptHost& host_;
    std::istream& in_;
    std::ostream& out_;
};
