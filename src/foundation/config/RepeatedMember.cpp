#include "foundation/config/RepeatedMember.h"

#include <set>
#include <string_view>
#include <utility>

#include "platform/json/Json.h"

namespace {

// Depth 1 is the top-level value, depth 2 a record; names deeper down are not looked at.
struct MemberScan : nlohmann::json_sax<json::Value> {
    int depth = 0;
    bool topIsArray = false;
    int index = 0;  // records of an array file seen so far
    std::string record;
    std::set<std::string> topKeys;
    std::set<std::string> members;  // of the current record
    std::set<std::pair<std::string, std::string>> reported;
    std::vector<RepeatedMember> found;

    // Every value at depth 1 of an array file is the next record.
    void beginValue() {
        if (depth == 1 && topIsArray) {
            // Built without a string literal: GCC 12's -Wrestrict misreads "#" + std::to_string
            // (a false alarm in optimised builds).
            record = std::to_string(++index);
            record.insert(record.begin(), '#');
            members.clear();
        }
    }
    void report(const std::string& member) {
        if (reported.insert({record, member}).second) found.push_back({record, member});
    }

    bool null() override { return beginValue(), true; }
    bool boolean(bool) override { return beginValue(), true; }
    bool number_integer(number_integer_t) override { return beginValue(), true; }
    bool number_unsigned(number_unsigned_t) override { return beginValue(), true; }
    bool number_float(number_float_t, const string_t&) override { return beginValue(), true; }
    bool string(string_t&) override { return beginValue(), true; }
    bool binary(binary_t&) override { return beginValue(), true; }
    bool start_object(std::size_t) override { return beginValue(), ++depth, true; }
    bool end_object() override { return --depth, true; }
    bool start_array(std::size_t) override {
        if (depth == 0) topIsArray = true;
        return beginValue(), ++depth, true;
    }
    bool end_array() override { return --depth, true; }
    bool key(string_t& name) override {
        if (depth == 1) {
            record = name;
            members.clear();
            if (!topKeys.insert(name).second) report("");
        } else if (depth == 2 && !members.insert(name).second) {
            report(name);
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }
};

}  // namespace

std::vector<RepeatedMember> findRepeatedMembers(const std::string& text) {
    std::string_view body = text;
    if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
    MemberScan scan;
    json::Value::sax_parse(body, &scan, nlohmann::detail::input_format_t::json, false);
    return scan.found;
}
