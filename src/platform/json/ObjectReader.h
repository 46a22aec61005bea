#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/json/Json.h"

namespace json {

// How deep the readers and builders of trees (UI packages, templates, scenes) may nest, checked
// before each step down so that a hostile file cannot overflow the stack.
constexpr int kMaxNesting = 256;

// One JSON object of a hand-written file, read strictly: typed member access, and a check that
// every member was understood (a misspelt name would otherwise be ignored). Every problem throws
// engine::Error "FILE: PLACE: what was expected", in the same words for every reader.
class ObjectReader {
public:
    ObjectReader(const Value& value, std::string file, std::string place);

    [[noreturn]] void fail(const std::string& what) const;
    [[noreturn]] void wrong(std::string_view key, std::string_view expected,
                            const Value& found) const;
    [[noreturn]] void missing(std::string_view key, std::string_view why = {}) const;

    const std::string& file() const { return file_; }
    const std::string& place() const { return place_; }
    const Value& value() const { return value_; }

    // A member that is there and not null; null means "as if absent".
    bool has(const char* key) const;
    // The member (marked as understood), or null.
    const Value* get(const char* key);
    const Value& require(const char* key, std::string_view why = {});

    // Finite numbers that fit a float; `min` bounds them from below.
    float number(const char* key, float fallback);
    float number(const char* key, float fallback, float min);
    int integer(const char* key, int fallback);
    bool flag(const char* key, bool fallback);
    std::string text(const char* key, const std::string& fallback);
    // A plain name (see isPlainName).
    std::string name(const char* key, const std::string& fallback);

    template <class E>
    E choice(const char* key, E fallback, const std::vector<std::pair<const char*, E>>& options) {
        const Value* v = get(key);
        if (!v) return fallback;
        std::string list;
        for (auto& [n, e] : options) {
            if (v->is_string() && v->get<std::string>() == n) return e;
            list += list.empty() ? "" : ", ";
            list += n;
        }
        if (!v->is_string()) wrong(key, "one of " + list, *v);
        fail(std::string("member '") + key + "': '" + cut(v->get<std::string>()) +
             "' is not one of " + list);
    }

    // Members nobody asked for are mistakes; `what` names the kind of object ("a button").
    void finish(std::string_view what) const;

    // A short form of outside text for messages: never a whole value.
    static std::string cut(std::string_view text);
    // A name that may become a file name: engine::AssetName::isPlain.
    static bool isPlainName(std::string_view name);
    // A number of JSON that is finite and fits a float.
    static bool isFloat(const Value& v);
    static bool isInt(const Value& v);

private:
    const Value& value_;
    std::string file_;
    std::string place_;
    std::set<std::string, std::less<>> used_;
};

}  // namespace json
