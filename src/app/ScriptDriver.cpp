#include "app/ScriptDriver.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

constexpr int kWaitGameFrameLimit = 36000;

bool toNumber(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}

}  // namespace

ScriptDriver::ScriptDriver(ScriptHost& host, std::istream& in, std::ostream& out)
    : host_(host), in_(in), out_(out) {}

std::vector<std::string> ScriptDriver::split(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream s(line);
    std::string w;
    while (s >> w) words.push_back(w);
    return words;
}

int ScriptDriver::run() {
    int status = 0;
    std::string line;
    bool quit = false;
    while (!quit && std::getline(in_, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto words = split(line);
        if (words.empty() || words[0][0] == '#') continue;
        std::string error = execute(words, quit);
        if (!error.empty()) {
            out_ << "error: " << error << '\n';
            status = 1;
        }
        out_.flush();
    }
    return status;
}

std::string ScriptDriver::execute(const std::vector<std::string>& words, bool& quit) {
    const std::string& name = words[0];
    std::vector<std::string> args(words.begin() + 1, words.end());
    double n = 0;
    if (name == "quit") {
        quit = true;
        return {};
    }
    if (name == "frames") {
        if (args.size() != 1 || !toNumber(args[0], n) || n < 0 || std::floor(n) != n)
            return "frames needs a whole number of frames";
        host_.runFrames(static_cast<int>(n));
        return {};
    }
    if (name == "wait") {
        if (args.size() != 1 || !toNumber(args[0], n) || n < 0)
            return "wait needs a number of seconds";
        host_.runFrames(static_cast<int>(std::ceil(n * 60.0 - 1e-9)));
        return {};
    }
    if (name == "waitgame") {
        if (args.size() != 1 || !toNumber(args[0], n) || n < 0)
            return "waitgame needs a number of seconds";
        double target = host_.gameTime() + n;
        for (int i = 0; i < kWaitGameFrameLimit; ++i) {
            if (host_.gameTime() >= target - 1e-6) return {};
            host_.runFrames(1);
        }
        if (host_.gameTime() >= target - 1e-6) return {};
        return "waitgame " + args[0] +
               ": game time did not advance enough in 36000 frames (the game stayed paused)";
    }
    std::string output;
    std::string error = host_.command(name, args, output);
    if (error.empty() && !output.empty()) out_ << output << '\n';
    return error;
}
