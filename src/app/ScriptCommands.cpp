/*
 * Keeps the script commands in one list and turns a split line into a handler call. The register
 * functions fill the list through add, which derives the argument counts from the usage text. run
 * then picks the longest matching name, checks the number of words left over against those counts
 * and calls the handler. Failures leave as engine::Error, with a message put together from the
 * stored usages and names.
 */
#include "app/ScriptCommands.h"

#include <cassert>

#include "app/Numbers.h"
#include "app/ScriptDriver.h"
#include "platform/base/Error.h"

namespace {

std::string firstWord(const std::string& name) {
    // Without a space find gives npos, so a one-word name comes back whole.
    return name.substr(0, name.find(' '));
}

}  // namespace

const ScriptCommands& ScriptCommands::builtIn() {
    // Built on the first call and shared afterwards; the order of registration is the order in
    // which help and the error messages list the commands.
    static const ScriptCommands table = [] {
        ScriptCommands t;
        registerFrameCommands(t);
        registerUiCommands(t);
        registerInputCommands(t);
        registerDumpCommands(t);
        // The player's first: "give weapon" leads the give family, as the table lists it.
        registerPlayerCommands(t);
        registerBattleCommands(t);
        registerEnemyCommands(t);
        return t;
    }();
    return table;
}

void ScriptCommands::add(std::string name, std::string usage, ScriptHandler handler) {
    std::size_t nameWords = ScriptDriver::split(name).size();
    std::vector<std::string> usageWords = ScriptDriver::split(usage);
    assert(nameWords >= 1 && usage.rfind(name, 0) == 0 && "a usage starts with its command's name");
    for ([[maybe_unused]] const ScriptCommand& c : commands_)
        assert(c.name != name && "two script commands of one name");
    // Words opening with a bracket are optional: "drag X1 Y1 X2 Y2 [S]" has 6 words, less 1 for
    // the name and 1 optional, so 4 arguments are required and 5 are the most accepted.
    std::size_t optional = 0;
    for (const std::string& w : usageWords) optional += w.front() == '[';
    commands_.push_back({std::move(name), std::move(usage),
                         usageWords.size() - nameWords - optional, std::move(handler)});
    commands_.back().optional = optional;
}

const ScriptCommand* ScriptCommands::find(const std::vector<std::string>& words,
                                          std::size_t& nameWords) const {
    const ScriptCommand* best = nullptr;
    std::string name;
    // Longer names are tried later and replace a shorter match: with "dump" and "dump ui" both in
    // the table, "dump ui PATH" matches at n = 1 and again at n = 2, so nameWords ends as 2.
    for (std::size_t n = 1; n <= words.size(); ++n) {
        name += (n > 1 ? " " : "") + words[n - 1];
        for (const ScriptCommand& c : commands_) {
            if (c.name == name) {
                best = &c;
                nameWords = n;
            }
        }
    }
    return best;
}

// Its usage, or for a one-word name that starts a family, the family's ("dump | dump ui PATH").
std::string ScriptCommands::usageOf(const ScriptCommand& command) const {
    std::string text = command.usage;
    for (const ScriptCommand& c : commands_)
        if (&c != &command && firstWord(c.name) == command.name) text += " | " + c.usage;
    return text;
}

void ScriptCommands::addStateChange(std::string name, std::string usage, ScriptHandler handler) {
    add(std::move(name), std::move(usage), std::move(handler));
    commands_.back().changesState = true;
}

const ScriptCommand& ScriptCommands::run(const std::vector<std::string>& words,
                                         ScriptCall& call) const {
    std::size_t nameWords = 0;
    const ScriptCommand* command = find(words, nameWords);
    if (!command) {
        // A known first word with unknown second words gets its family's usages.
        std::string family;
        // words[0] needs a line with at least one word; ScriptDriver::run skips blank lines before
        // calling.
        for (const ScriptCommand& c : commands_)
            if (firstWord(c.name) == words[0]) family += (family.empty() ? "" : " | ") + c.usage;
        if (!family.empty()) throw engine::Error("usage: " + family);
        std::string names;
        for (const ScriptCommand& c : commands_) names += (names.empty() ? "" : ", ") + c.name;
        throw engine::Error("unknown command " + quoteCut(words[0]) + " (commands: " + names + ")");
    }
    call.args.assign(words.begin() + static_cast<std::ptrdiff_t>(nameWords), words.end());
    if (call.args.size() < command->arguments ||
        call.args.size() > command->arguments + command->optional)
        throw engine::Error("usage: " + usageOf(*command));
    command->handler(call);
    return *command;
}

std::string ScriptCommands::help() const {
    std::string text;
    for (const ScriptCommand& c : commands_) text += "  " + c.usage + "\n";
    return text;
}
