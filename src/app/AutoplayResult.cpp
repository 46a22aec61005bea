/*
 * Turns the result of one battle into text and JSON and reads the JSON back. Both outputs start
 * from the same summary object: summaryLine prints it on a single line, and toJson adds the wave,
 * the moments and the timeline to it. fromJson undoes toJson, checking the type of a value before
 * reading it and throwing engine::Error at the first mismatch, so a caller gets a filled result or
 * none. A member added to toJson has to be read in fromJson as well, or it is lost on the way.
 */
#include "app/AutoplayResult.h"

#include "platform/base/Error.h"

namespace {

// A member added here shows up in the printed summary line as well as in the JSON.
json::Value summary(const AutoplayResult& r) {
    json::Value v = json::Value::object();
    v["result"] = r.result;
    v["seconds"] = r.seconds;
    v["kills"] = r.kills;
    v["gold"] = r.gold;
    v["level"] = r.level;
    json::Value weapons = json::Value::array();
    for (const std::string& w : r.weapons) weapons.push_back(w);
    v["weapons"] = weapons;
    v["frames"] = r.frames;
    v["profileGold"] = r.profileGold;
    return v;
}

// Refuses a number with a fraction instead of cutting it: 12 passes, 12.5 throws.
int member(const json::Value& v, const char* name) {
    if (!v.contains(name) || !v[name].is_number_integer())
        throw engine::Error(std::string("autoplay result: \"") + name + "\" is not a whole number");
    return v[name].get<int>();
}

// Takes whole numbers too, so a moment of -1 passes whether it was written as -1 or as -1.0.
double number(const json::Value& v, const char* name) {
    if (!v.contains(name) || !v[name].is_number())
        throw engine::Error(std::string("autoplay result: \"") + name + "\" is not a number");
    return v[name].get<double>();
}

}  // namespace

std::string AutoplayResult::summaryLine() const {
    // The contract's spacing: ", " between members and ": " after names.
    std::string out = "{";
    bool first = true;
    const json::Value members = summary(*this);
    for (const auto& [name, value] : members.items()) {
        if (!first) out += ", ";
        first = false;
        // Writing the name as a JSON value gives it its quotes and escapes.
        out += json::write(json::Value(name)) + ": ";
        if (value.is_array()) {
            out += "[";
            for (std::size_t i = 0; i < value.size(); ++i)
                out += (i ? ", " : "") + json::write(value[i]);
            out += "]";
        } else {
            out += json::write(value);
        }
    }
    return out + "}";
}

json::Value AutoplayResult::toJson() const {
    json::Value v = summary(*this);
    v["wave"] = wave;
    v["bossArrival"] = bossArrival;
    v["bossFight"] = bossFight;
    v["firstSuper"] = firstSuper;
    json::Value samples = json::Value::array();
    for (const AutoplaySample& s : timeline)
        samples.push_back(
            json::Value::array({s.seconds, s.level, s.enemies, s.wave, s.health, s.attack, s.hp}));
    v["timeline"] = samples;
    return v;
}

AutoplayResult AutoplayResult::fromJson(const json::Value& v) {
    if (!v.is_object()) throw engine::Error("autoplay result: not an object");
    // The seed is not part of the JSON, so it stays 0 here until the caller sets it.
    AutoplayResult r;
    if (!v.contains("result") || !v["result"].is_string())
        throw engine::Error("autoplay result: \"result\" is not a string");
    r.result = v["result"].get<std::string>();
    r.seconds = member(v, "seconds");
    r.kills = member(v, "kills");
    r.gold = member(v, "gold");
    r.level = member(v, "level");
    r.frames = member(v, "frames");
    r.profileGold = member(v, "profileGold");
    r.wave = member(v, "wave");
    r.bossArrival = number(v, "bossArrival");
    r.bossFight = number(v, "bossFight");
    r.firstSuper = number(v, "firstSuper");
    if (!v.contains("weapons") || !v["weapons"].is_array())
        throw engine::Error("autoplay result: \"weapons\" is not an array");
    for (const json::Value& w : v["weapons"]) {
        if (!w.is_string()) throw engine::Error("autoplay result: a weapon is not a string");
        r.weapons.push_back(w.get<std::string>());
    }
    if (!v.contains("timeline") || !v["timeline"].is_array())
        throw engine::Error("autoplay result: \"timeline\" is not an array");
    for (const json::Value& s : v["timeline"]) {
        // The size is tested before an element is read. The seven positions follow the order in
        // which toJson writes them, so the two must change together.
        if (!s.is_array() || s.size() != 7 || !s[0].is_number() || !s[1].is_number_integer() ||
            !s[2].is_number_integer() || !s[3].is_number_integer() || !s[4].is_number() ||
            !s[5].is_number_integer() || !s[6].is_number_integer())
            throw engine::Error(
                "autoplay result: a timeline sample is not [seconds, level, enemies, wave, "
                "health, attack, hp]");
        r.timeline.push_back({s[0].get<double>(), s[1].get<int>(), s[2].get<int>(), s[3].get<int>(),
                              s[4].get<double>(), s[5].get<int64_t>(), s[6].get<int64_t>()});
    }
    return r;
}
