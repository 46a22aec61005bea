/*
 * Runs a batch of battles in forked child processes and gathers their outcomes through files, one
 * folder per seed under a shared temporary root. The parent keeps up to the job limit of children
 * alive, reaps them in whatever order they end and redraws the progress bar. Each child plays its
 * battle and leaves a result file only on success. Once the loop is over, the parent reads the
 * folders back in seed order and builds the report from them.
 */
#include "app/BalanceRun.h"

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/BalancePlot.h"
#include "app/BalanceReport.h"
#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/Paths.h"
#include "app/StopSignal.h"
#include "app/TemporaryFolder.h"
#include "platform/base/Error.h"
#include "platform/base/OutputFile.h"
#include "platform/base/RegularFile.h"
#include "platform/json/Json.h"
#include "platform/target/Target.h"

namespace {

constexpr int kBarWidth = 30;

// In the child process: one battle, its result written to the folder's "result.json".
[[noreturn]] void playOne(const Options& options, int seed, const std::string& folder) {
    // The worker's log lines go to its own file: the parent's standard error has the bar.
    int log = ::open(joinPath(folder, "stderr.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log >= 0) {
        ::dup2(log, STDERR_FILENO);
        ::close(log);
    }
    // Standard output belongs to the parent's table or JSON, so whatever a battle prints there is
    // dropped.
    int devnull = ::open("/dev/null", O_WRONLY);
    if (devnull >= 0) {
        ::dup2(devnull, STDOUT_FILENO);
        ::close(devnull);
    }
    // Only this copy changes. The save folder differs per seed, so battles running at the same
    // time do not share a profile.
    Options one = options;
    one.balance = 0;
    one.autoplay = true;
    one.headless = true;
    one.window = false;
    one.seed = static_cast<uint64_t>(seed);
    one.saveDir = folder;
    one.record.clear();
    int status = 1;
    {
        Game game(one);
        if (game.ready()) {
            AutoplayBot bot(game, one.maxSeconds, one.bot.value_or(BotStyle::Default));
            game.playAutoplay(bot);
            if (bot.done() && bot.failure().empty()) {
                std::ofstream out(joinPath(folder, "result.json"), std::ios::trunc);
                out << json::write(bot.result().toJson()) << '\n';
                status = out ? 0 : 1;
            } else {
                std::cerr << "autoplay: " << (bot.failure().empty() ? "did not end" : bot.failure())
                          << '\n';
            }
        }
    }
    // _exit flushes no stdio buffers, hence the flush first. It also skips destructors and exit
    // handlers, so the child never runs the parent's cleanup, such as that of the temporary folder
    // object it inherited. The block above ends before this so that the game itself is still
    // destroyed.
    std::fflush(nullptr);
    ::_exit(status);
}

void drawBar(int done, int total) {
    // Integer division rounds down: 7 of 20 battles gives 7 * 30 / 20 = 10 marks and 20 dots. The
    // bar is full only when done reaches total, or when total is 0.
    int filled = total > 0 ? done * kBarWidth / total : kBarWidth;
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar += std::string(static_cast<std::size_t>(kBarWidth - filled), '.');
    std::fprintf(stderr, "\rbalance [%s] %d/%d battles", bar.c_str(), done, total);
    if (done == total) std::fprintf(stderr, "\n");
    std::fflush(stderr);
}

// A missing file, broken JSON or a result that does not convert all come back as none, so one bad
// battle cannot end the whole report.
std::optional<AutoplayResult> readResult(const std::string& folder) {
    try {
        std::optional<std::string> text =
            engine::RegularFile::read(joinPath(folder, "result.json"));
        if (!text) return std::nullopt;
        return AutoplayResult::fromJson(json::parse(*text, "result.json"));
    } catch (const std::exception& e) {
        std::cerr << "survivor: balance: " << folder << ": " << e.what() << '\n';
        return std::nullopt;
    }
}

}  // namespace

int runBalance(const Options& options) {
    if (!target::canFork()) {
        std::cerr << "survivor: --balance plays its battles in worker processes, which this "
                     "build cannot start; run it on a desktop build\n";
        return 1;
    }
    int total = options.balance;
    // hardware_concurrency may return 0 when the count is unknown; at least one job is needed for
    // any battle to start.
    int jobs = options.jobs > 0
                   ? options.jobs
                   : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    TemporaryFolder workers("survivor-balance");
    const std::string& root = workers.path();
    if (root.empty()) {
        std::cerr << "survivor: balance: cannot make a temporary folder\n";
        return 1;
    }
    std::cout.flush();
    std::map<pid_t, int> running;  // worker -> seed
    int nextSeed = 1, finished = 0;
    drawBar(0, total);
    bool stopped = false;
    // A battle counts as finished when its worker is reaped or when its fork failed. With 3
    // battles and 2 jobs, seeds 1 and 2 start, and seed 3 waits until either ends.
    while (finished < total) {
        if (stopsignal::requested() && !stopped) {
            // Asked to stop: no new battles; the running ones end as for a closed window.
            stopped = true;
            nextSeed = total + 1;
            for (const auto& [pid, seed] : running) ::kill(pid, SIGTERM);
        }
        while (static_cast<int>(running.size()) < jobs && nextSeed <= total) {
            int seed = nextSeed++;
            std::string folder = joinPath(root, std::to_string(seed));
            std::error_code ec;
            std::filesystem::create_directories(folder, ec);
            // Fork copies unwritten stdio buffers, and the child's own flush would put them out a
            // second time.
            std::fflush(nullptr);
            pid_t pid = ::fork();
            if (pid == 0) playOne(options, seed, folder);
            if (pid < 0) {
                std::cerr << "\nsurvivor: balance: cannot start a worker for seed " << seed << '\n';
                ++finished;
                continue;
            }
            running[pid] = seed;
        }
        // Reached after a stop or when the last forks failed; waitpid would have no child to wait
        // for.
        if (running.empty()) break;
        int status = 0;
        pid_t pid = ::waitpid(-1, &status, 0);
        if (pid < 0) {
            if (errno == EINTR) continue;  // a stop signal: see above
            break;
        }
        if (running.erase(pid) == 0) continue;
        ++finished;
        drawBar(finished, total);
    }

    if (stopped) {
        std::cerr << "\nsurvivor: balance: stopped after " << finished << " of " << total
                  << " battles\n";
        return 130;
    }
    std::vector<AutoplayResult> results;
    int failed = 0;
    // The worker's exit status is not consulted: a readable result decides. Seeds whose fork
    // failed have no result either, so they are counted here too.
    for (int seed = 1; seed <= total; ++seed) {
        std::string folder = joinPath(root, std::to_string(seed));
        if (auto r = readResult(folder)) {
            r->seed = static_cast<uint64_t>(seed);
            results.push_back(std::move(*r));
        } else {
            ++failed;
            std::cerr << "survivor: balance: the battle of seed " << seed
                      << " was not played; its log: " << joinPath(folder, "stderr.log") << '\n';
        }
    }
    BalanceReport report(std::move(results), 1, failed,
                         botStyleName(options.bot.value_or(BotStyle::Default)));
    if (options.balanceJson)
        std::cout << json::write(report.toJson()) << '\n';
    else
        std::cout << report.table();
    int exit = failed > 0 ? 1 : 0;
    if (!options.balancePlot.empty()) {
        try {
            engine::OutputFile::write(options.balancePlot, BalancePlot::svg(report));
        } catch (const engine::Error& e) {
            std::cerr << "survivor: balance: " << e.what() << '\n';
            exit = 1;
        }
    }
    // Logs of battles that failed stay for reading; the rest goes.
    if (failed > 0) workers.keep();
    return exit;
}
