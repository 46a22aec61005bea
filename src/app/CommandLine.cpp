/*
 * Turns the arguments of the `survivor` command into an Options value or a one-line error, and
 * holds the help text. One loop walks the arguments from left to right; options with a value fetch
 * it through a shared lambda that moves the loop's index on, and numbers pass a range check before
 * they are stored. The first error ends the loop and leaves `options` half filled, so a caller has
 * to look at `error` first. Combinations are not judged here: `--jobs 4` without `--balance`
 * parses without an error.
 */
#include "app/CommandLine.h"

#include <limits>
#include <string_view>

#include "app/Numbers.h"

namespace {

// Limits of the options that count battles and processes.
constexpr uint64_t kMaxBalanceBattles = 1'000'000;
// `--jobs` takes 1 to this many. The 0 that Options reads as one per core is refused on the
// command line; leaving the option out is the way to get it.
constexpr uint64_t kMaxJobs = 256;

}  // namespace

// The pieces join into one string literal, so the pointer stays valid for the whole run and nobody
// frees it. Nothing ties this text to the parser below: an option added or renamed there has to be
// changed here by hand.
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
           "  --bot STYLE           with --autoplay or --balance: default, or still (takes "
           "offers, never moves)\n"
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
           "  --balance N           play N autoplay battles (seeds 1..N) and print a table\n"
           "  --jobs J              with --balance: battles at once (default: one per core)\n"
           "  --balance-json        with --balance: print the table as JSON\n"
           "  --balance-plot FILE   with --balance: also draw the results as an SVG page\n"
           "  --invincible          QA: the player's health never drops below 1\n"
           "  --window              show the window with --script, --autoplay or --replay\n"
           "  --lang zh|en          the language of this run (Chinese or English), not stored\n"
           "  --list-texts [LANG]   every text a player reads: key, Chinese, its English (or "
           "LANG's)\n"
           "  --version, --help\n";
}

// Starts at argv[1], since argv[0] is the program's own name. Without arguments the loop never
// runs, and the defaults come back with an empty error.
ParseResult parseCommandLine(int argc, char** argv) {
    ParseResult r;
    Options& o = r.options;
    // Takes the argument after the option whatever it looks like, which lets `--script -` through.
    // `i` is a reference so that the loop does not read the value again as an option: for `--seed
    // 7` it goes from 1 to 2 here, and the loop's own step moves on to 3.
    auto need = [&](int& i, const char* name) -> std::optional<std::string> {
        // An option at the very end has no value. The error set here ends the loop, and the empty
        // result makes the caller's `if` skip its assignment.
        if (i + 1 >= argc) {
            r.error = std::string(name) + " needs a value";
            return std::nullopt;
        }
        return std::string(argv[++i]);
    };
    for (int i = 1; i < argc && r.error.empty(); ++i) {
        std::string a = argv[i];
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
        } else if (a == "--bot") {
            if (auto v = need(i, "--bot")) {
                // Style names match exactly, so `Still` with a capital is refused. `o.bot` stays
                // empty unless a style was named, which lets later code tell "not given" from
                // `default`.
                if (auto style = botStyleNamed(*v))
                    o.bot = *style;
                else
                    r.error = "--bot needs default or still, not " + quoteCut(*v);
            }
        } else if (a == "--balance-plot") {
            if (auto v = need(i, "--balance-plot")) o.balancePlot = *v;
        } else if (a == "--replay") {
            if (auto v = need(i, "--replay")) o.replay = *v;
        } else if (a == "--seed") {
            if (auto v = need(i, "--seed")) {
                // The whole 64-bit range is allowed, 0 included: whether a seed was given is told
                // by the optional, not by a reserved value.
                if (auto n = parseWholeNumber(*v, 0, std::numeric_limits<uint64_t>::max()))
                    o.seed = *n;
                else
                    r.error = "--seed needs a whole number from 0 to 2^64 - 1, not " + quoteCut(*v);
            }
        } else if (a == "--frames") {
            if (auto v = need(i, "--frames")) {
                // The lower bound of 1 means a screenshot run always has a frame behind it. The
                // cast keeps the value only while kMaxFrames fits an int.
                if (auto n = parseWholeNumber(*v, 1, kMaxFrames))
                    o.frames = static_cast<int>(*n);
                else
                    r.error = "--frames needs a whole number from 1 to " +
                              std::to_string(kMaxFrames) + ", not " + quoteCut(*v);
            }
        } else if (a == "--balance") {
            if (auto v = need(i, "--balance")) {
                // Starts at 1 because a `balance` of 0 in Options means that no balance run was
                // asked for. The upper limit of a million fits an int, so the cast loses nothing.
                if (auto n = parseWholeNumber(*v, 1, kMaxBalanceBattles))
                    o.balance = static_cast<int>(*n);
                else
                    r.error = "--balance needs a whole number from 1 to " +
                              std::to_string(kMaxBalanceBattles) + ", not " + quoteCut(*v);
            }
        } else if (a == "--jobs") {
            if (auto v = need(i, "--jobs")) {
                if (auto n = parseWholeNumber(*v, 1, kMaxJobs))
                    o.jobs = static_cast<int>(*n);
                else
                    r.error = "--jobs needs a whole number from 1 to " + std::to_string(kMaxJobs) +
                              ", not " + quoteCut(*v);
            }
        } else if (a == "--max-seconds") {
            if (auto v = need(i, "--max-seconds")) {
                // Zero seconds would end the battle before it starts.
                auto s = parseDecimal(*v, 0, kMaxSeconds);
                // The range given to the parser includes 0, so the lower end is cut off here. `0`
                // and text that is no number end in the same message.
                if (s && *s > 0)
                    o.maxSeconds = *s;
                else
                    r.error = "--max-seconds needs a number above 0, at most " +
                              std::to_string(static_cast<uint64_t>(kMaxSeconds)) + ", not " +
                              quoteCut(*v);
            }
        } else if (a == "--lang") {
            if (auto v = need(i, "--lang")) {
                // Only these two spellings pass, and case counts: `EN` is an error. An empty
                // `lang` is left to mean that the option was not given.
                if (*v == "zh" || *v == "en")
                    o.lang = *v;
                else
                    r.error = "--lang needs zh or en, not " + quoteCut(*v);
            }
        } else if (a == "--list-texts") {
            o.listTexts = true;
            // The language is optional, so the next argument is looked at before it is taken.
            // rfind with position 0 can match only at the start, which makes it a prefix test:
            // `--list-texts fr` takes "fr", while `--list-texts --seed 3` leaves "--seed" for the
            // next round.
            if (i + 1 < argc && std::string_view(argv[i + 1]).rfind("--", 0) != 0)
                o.listTextsLang = argv[++i];
        } else if (a == "--check-data") {
            o.checkData = true;
            // The folder is optional in the same way, so one whose name begins with two dashes has
            // to be written as a path, such as `./--old`. Without it `checkDataDir` stays empty
            // and the check picks the folder itself.
            if (i + 1 < argc && std::string_view(argv[i + 1]).rfind("--", 0) != 0)
                o.checkDataDir = argv[++i];
        } else {
            // Options are compared as whole arguments, so `--seed=5` ends here too, as does a
            // stray word without dashes.
            r.error = "unknown option " + quoteCut(a);
        }
    }
    return r;
}
