/*
 * Plays a battle with the bot one frame at a time and, once the late battle begins, tallies the
 * clips started while the null device captures the mix. After the battle each tally is combined
 * with the levels of its clip's own samples, which gives the clip's loudness as played and its
 * share of the one-shots' energy. The report turns these figures into decibels and lines of text.
 */
#include "app/LateBattleMix.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "app/AutoplayBot.h"
#include "app/Game.h"
#include "arsenal/PlayerControl.h"
#include "battle/GameController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipCache.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/base/Error.h"
#include "screens/FightView.h"

namespace {

// The fight view's clock comes first, then the controller's; with neither the clock reads 0.
double battleClock() {
    if (const FightView* hud = FightView::Instance()) return hud->timervalue;
    const GameController* controller = GameController::Instance();
    return controller ? controller->timervalue : 0;
}

bool holds(int weapons) {
    const PlayerControl* player = PlayerControl::Instance();
    return GameController::Instance() && player && player->NowWeaponDic.size() >= weapons;
}

std::string clockText(double seconds) {
    // The fraction is dropped, not rounded: 125.9 seconds become "2:05".
    const int whole = static_cast<int>(seconds);
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

// What the starts of one clip brought in.
struct Tally {
    std::string path;
    int starts = 0;
    bool loop = false;
    float volume = 0;          // the loudest a voice of it was started at
    // While the battle runs this holds only the sum of the squared volumes; listen multiplies it
    // by the clip's own squares afterwards.
    double squaresPlayed = 0;  // sum over its starts of its samples' squares at their volume
};

}  // namespace

LateBattleMix::Figures LateBattleMix::listen(Options options, const Late& late) {
    options.headless = true;
    Game game(options);
    if (!game.ready()) throw engine::Error("LateBattleMix: the game did not come up");
    AutoplayBot bot(game, options.maxSeconds);
    audio::NullAudioDevice* device = audio::NullAudioDevice::current();
    if (!device) throw engine::Error("LateBattleMix: the headless game has no null sound device");

    Figures f;
    std::map<std::string, Tally> tallies;
    auto tally = [&tallies](const audio::PlayRecord& r) {
        Tally& t = tallies[r.clip];
        t.path = r.path;
        ++t.starts;
        t.loop = t.loop || r.loop;
        t.volume = std::max(t.volume, r.volume);
        t.squaresPlayed += static_cast<double>(r.volume) * r.volume;  // times the clip's, below
    };
    bool listening = false;
    while (!bot.done()) {
        bot.beforeFrame();
        // Asked a second time, so that no further frame is run if the bot is done after its own
        // step.
        if (bot.done()) break;
        game.runFrames(1);
        if (!listening && holds(late.weapons) && battleClock() >= late.from) {
            listening = true;
            f.from = battleClock();
            device->startCapture(audio::NullAudioDevice::Keep::Levels);
            // The music that plays already is heard too.
            for (const audio::PlayRecord& r : device->playing())
                if (r.loop) tally(r);
            // Starts up to this frame are dropped: they came before the capture, and a loop begun
            // in this very frame was just tallied from the playing voices and would count twice.
            device->clearHistory();
            continue;
        }
        if (!listening) continue;
        // The settlement was taken: the battle is over (the menu's music is not the battle's).
        if (!GameController::Instance()) break;
        // The history keeps a few thousand starts: read it every frame.
        for (const audio::PlayRecord& r : device->history()) tally(r);
        // Cleared after each reading, so that a start is tallied in one frame only.
        device->clearHistory();
        // Set after the check for the controller, so it keeps the last clock read while the battle
        // still existed.
        f.to = battleClock();
    }
    f.result = bot.result().result;
    // Here from is still -1, which report takes as "never heard".
    if (!listening) return f;
    f.mix = device->capturedLevels();
    f.limiter = device->mixer().limiter().meter();
    f.ceiling = device->mixer().limiter().settings().ceiling;

    double oneShotEnergy = 0;
    for (auto& [name, t] : tallies) {
        auto clip = audio::ClipCache::Load(t.path);
        if (!clip || !clip->hasSamples()) continue;
        audio::MixLevels own;
        own.add(clip->samples().data(), clip->samples().size());
        // RMS squared times the sample count gives back the sum of squares: 0.5 over 1000 samples
        // is 250. Two starts at volumes 1 and 0.5 have tallied 1.25, so the clip brought in 312.5.
        const double squares = own.rms() * own.rms() * static_cast<double>(own.samples());
        t.squaresPlayed *= squares;
        if (!t.loop) oneShotEnergy += t.squaresPlayed;
        // The share stays 0 for now, because it needs the total over all one-shots. Peak and RMS
        // are scaled by the loudest volume, not by an average of the starts.
        f.clips.push_back(
            Clip{name, t.starts, t.loop, own.peak() * t.volume, own.rms() * t.volume, 0});
    }
    // The total is 0 when there was no one-shot or all were silent; the shares then stay 0 instead
    // of dividing by it.
    for (Clip& c : f.clips)
        if (!c.loop && oneShotEnergy > 0) c.share = tallies[c.name].squaresPlayed / oneShotEnergy;
    std::sort(f.clips.begin(), f.clips.end(), [](const Clip& a, const Clip& b) {
        // When just one of the two is a loop, the one-shot goes first. Loops all have share 0, so
        // their order among themselves is not fixed.
        if (a.loop != b.loop) return b.loop;
        return a.share > b.share;
    });
    return f;
}

double LateBattleMix::Figures::limitedShare() const {
    return limiter.frames > 0 ? static_cast<double>(limiter.framesLimited) / limiter.frames : 0;
}

const LateBattleMix::Clip* LateBattleMix::Figures::clip(const std::string& name) const {
    for (const Clip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

std::string LateBattleMix::Figures::report() const {
    using audio::MixLevels;
    char line[200];
    std::string out;
    if (from < 0) return "the hero never held the weapons: nothing was heard\n";
    std::snprintf(line, sizeof line, "late battle: %s to %s of the battle (%s)\n",
                  clockText(from).c_str(), clockText(to).c_str(), result.c_str());
    out += line;
    std::snprintf(line, sizeof line,
                  "mix: peak %.1f dBFS, %lld full-scale samples, RMS %.1f dBFS\n",
                  MixLevels::dbfs(mix.peak()), static_cast<long long>(mix.fullScale()),
                  MixLevels::dbfs(mix.rms()));
    out += line;
    // The smallest gain is a factor, so its decibels are negative; the minus sign prints a gain of
    // 0.5 as a cut of 6.0 dB.
    std::snprintf(line, sizeof line,
                  "limiter: ceiling %.1f dBFS, peak in %+.1f dBFS, deepest cut %.1f dB, %.1f %% "
                  "of frames cut by more than 1 dB\n",
                  MixLevels::dbfs(ceiling), MixLevels::dbfs(limiter.peakIn),
                  -MixLevels::dbfs(limiter.minGain), 100 * limitedShare());
    out += line;
    // A clip's RMS against the mix's tells whether it stands out of the battle or sinks in it.
    out += "clip              starts  peak dBFS  RMS dBFS  RMS - mix's  share of the effects\n";
    for (const Clip& c : clips) {
        const std::string name = c.name + (c.loop ? " (loop)" : "");
        // The last column is a difference of decibels: a clip at -30 in a mix at -20 shows -10.0.
        std::snprintf(line, sizeof line, "%-16s %7d %10.1f %9.1f %+12.1f", name.c_str(), c.starts,
                      MixLevels::dbfs(c.peak), MixLevels::dbfs(c.rms),
                      MixLevels::dbfs(c.rms) - MixLevels::dbfs(mix.rms()));
        out += line;
        if (!c.loop) {
            std::snprintf(line, sizeof line, "  %5.1f %%", 100 * c.share);
            out += line;
        }
        out += "\n";
    }
    return out;
}
