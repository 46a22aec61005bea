#include <sstream>
#include <stdexcept>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "app/ScriptDriver.h"

namespace fuzz {
namespace {

// A game that does nothing but keep the clock: frames pass at 60 a second.
class IdleHost : public ScriptHost {
public:
    void runFrames(int n) override {
        if (n < 0) throw std::logic_error("script: asked for a negative number of frames");
        frames_ += n;
    }
    double unscaledTime() const override { return static_cast<double>(frames_) / 60; }
    double gameTime() const override { return unscaledTime(); }
    std::string command(const std::string& name, const std::vector<std::string>&,
                        std::string&) override {
        return "unknown command '" + name.substr(0, 40) + "'";
    }

private:
    long long frames_ = 0;
};

}  // namespace

// The script language (what QA and the command-line tests feed the game): lines split into
// words and the driver's own commands (frames, wait, waitgame, quit) run on a host.
int fuzzScript(const uint8_t* data, size_t size) {
    IdleHost host;
    std::istringstream in{std::string(asText(data, size))};
    std::ostringstream out;
    ScriptDriver(host, in, out).run();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) checkMessage(line, "ScriptDriver");
    return 0;
}

}  // namespace fuzz
