/*
 * Feeds a script to the command table line by line: readLine takes a line from the stream, split
 * cuts it at whitespace, and the table runs it and fills the call's output and stop flag. One
 * failed command makes the exit status 1 for good, though later lines still run.
 */
#include "app/ScriptDriver.h"

#include <exception>
#include <sstream>

#include "app/Game.h"
#include "app/ScriptCommands.h"

ScriptDriver::ScriptDriver(const ScriptCommands& commands, Game& game, std::istream& in,
                           std::ostream& out)
    : commands_(commands), game_(game), in_(in), out_(out) {}

std::vector<std::string> ScriptDriver::split(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream s(line);
    std::string w;
    while (s >> w) words.push_back(w);
    return words;
}

// One line without its end, counting its bytes against the limit; false at the end of the input
// or once the limit is passed.
bool ScriptDriver::readLine(std::string& line) {
    line.clear();
    std::streambuf* buffer = in_.rdbuf();
    bool any = false;
    for (;;) {
        int c = buffer->sbumpc();
        // A last line without a newline is still handed out; the next call, having read nothing,
        // returns false.
        if (c == std::char_traits<char>::eof()) return any;
        any = true;
        if (++bytesRead_ > kByteLimit) return false;
        if (c == '\n') break;
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

int ScriptDriver::run() {
    int status = 0;
    std::string line;
    while (readLine(line)) {
        auto words = split(line);
        if (words.empty() || words[0][0] == '#') continue;
        ScriptCall call{game_, {}, {}, false};
        try {
            const ScriptCommand& command = commands_.run(words, call);
            // Reached only when the handler did not throw, so a failed command is not reported to
            // the game.
            if (command.changesState) game_.stateCommandRan(words);
            if (!call.output.empty()) out_ << call.output << '\n';
        } catch (const std::exception& e) {
            out_ << "error: " << e.what() << '\n';
            status = 1;
        }
        out_.flush();
        if (call.stop) return status;
    }
    // readLine returns false both at the end of input and past the limit; the byte count tells
    // them apart.
    if (bytesRead_ > kByteLimit) {
        out_ << "error: the script is longer than " << kByteLimit / (1024 * 1024)
             << " MiB; the rest is not run\n";
        status = 1;
    }
    return status;
}
