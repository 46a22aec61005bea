#include "app/CommandLine.h"

#include <cstdlib>
#include <string_view>

namespace {

bool parseInt(const std::string& s, long long& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    return end && *end == '\0';
}

bool parseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

}  // namespace

const char* usageText() {
    return "usage: survivor [options]\n"
           "  (no options)          open a window and play\n"
           "  --headless            no window and no sound device; fixed 1/60 s frames, as fast as "
           "possible\n"
           "  --script FILE         run the script commands of FILE ('-' = standard input), then "
           "exit\n"
           "  --autoplay            the built-in bot plays a whole battle and prints a JSON "
           "summary\n"
           "  --max-seconds S       with --autoplay: stop after S seconds of battle time\n"
           "  --seed N              fix every random source so that a run repeats exactly\n"
           "  --assets-dir DIR      the assets root (default: assets beside the binary)\n"
           "  --data-dir DIR        the read-only data folder (default: the assets' "
           "StreamingAssets)\n"
           "  --save-dir DIR        where the settings store keeps its file\n"
           "  --screenshot FILE     run --frames N frames headless (default 1) and write the last "
           "as PNG\n"
           "  --frames N            frames for --screenshot\n"
           "  --check-data [DIR]    validate a data folder; exit 0 when clean, 1 otherwise\n"
           "  --check-ui            build every component of every UI package; exit 0 when all "
           "build, 1 otherwise\n"
           "  --battle              go straight to the battle scene after start-up\n"
           "  --record FILE         record the seed, data checksum and input for a replay\n"
           "  --replay FILE         play a recorded run back\n"
           "  --balance N           play N autoplay battles (seeds 1..N); --jobs J at once; "
           "--balance-json\n"
           "  --invincible          QA: the player's health never drops below 1\n"
           "  --window              show the window with --script, --autoplay or --replay\n"
           "  --version, --help\n";
}

ParseResult parseCommandLine(int argc, char** argv) {
    ParseResult r;
    Options& o = r.options;
    auto need = [&](int& i, const char* name) -> std::optional<std::string> {
        if (i + 1 >= argc) {
            r.error = std::string(name) + " needs a value";
            return std::nullopt;
        }
        return std::string(argv[++i]);
    };
    for (int i = 1; i < argc && r.error.empty(); ++i) {
        std::string a = argv[i];
        long long n = 0;
        double d = 0;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--window") {
            o.window = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--check-ui") {
            o.checkUi = true;
        } else if (a == "--battle") {
            o.battle = true;
        } else if (a == "--invincible") {
            o.invincible = true;
        } else if (a == "--balance-json") {
            o.balanceJson = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--script") {
            if (auto v = need(i, "--script")) o.script = *v;
        } else if (a == "--assets-dir") {
            if (auto v = need(i, "--assets-dir")) o.assetsDir = *v;
        } else if (a == "--data-dir") {
            if (auto v = need(i, "--data-dir")) o.dataDir = *v;
        } else if (a == "--save-dir") {
            if (auto v = need(i, "--save-dir")) o.saveDir = *v;
        } else if (a == "--screenshot") {
            if (auto v = need(i, "--screenshot")) o.screenshot = *v;
        } else if (a == "--record") {
            if (auto v = need(i, "--record")) o.record = *v;
        } else if (a == "--replay") {
            if (auto v = need(i, "--replay")) o.replay = *v;
        } else if (a == "--seed") {
            if (auto v = need(i, "--seed")) {
                if (!parseInt(*v, n) || n < 0)
                    r.error = "--seed needs a whole number >= 0, not '" + *v + "'";
                else
                    o.seed = static_cast<uint64_t>(n);
            }
        } else if (a == "--frames") {
            if (auto v = need(i, "--frames")) {
                if (!parseInt(*v, n) || n < 1)
                    r.error = "--frames needs a whole number >= 1, not '" + *v + "'";
                else
                    o.frames = static_cast<int>(n);
            }
        } else if (a == "--balance") {
            if (auto v = need(i, "--balance")) {
                if (!parseInt(*v, n) || n < 1)
                    r.error = "--balance needs a whole number >= 1, not '" + *v + "'";
                else
                    o.balance = static_cast<int>(n);
            }
        } else if (a == "--jobs") {
            if (auto v = need(i, "--jobs")) {
                if (!parseInt(*v, n) || n < 1)
                    r.error = "--jobs needs a whole number >= 1, not '" + *v + "'";
                else
                    o.jobs = static_cast<int>(n);
            }
        } else if (a == "--max-seconds") {
            if (auto v = need(i, "--max-seconds")) {
                if (!parseDouble(*v, d) || d <= 0)
                    r.error = "--max-seconds needs a number > 0, not '" + *v + "'";
                else
                    o.maxSeconds = d;
            }
        } else if (a == "--check-data") {
            o.checkData = true;
            if (i + 1 < argc && std::string_view(argv[i + 1]).rfind("--", 0) != 0)
                o.checkDataDir = argv[++i];
        } else {
            r.error = "unknown option '" + a + "'";
        }
    }
    return r;
}
