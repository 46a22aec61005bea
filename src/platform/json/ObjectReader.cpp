/*
 * Reads one JSON object member by member and turns a mismatch into an engine::Error that names the
 * file and the place. The typed readers go through get, which records the key asked for and gives
 * null for a member that is absent or null, so both take the fallback. finish compares the
 * object's keys with that record, so it has to run after the last read. The value is held by
 * reference and must outlive the reader.
 */
#include "platform/json/ObjectReader.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>

#include "platform/base/AssetName.h"
#include "platform/base/Error.h"

namespace json {
namespace {

std::string shortNumber(float f) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(f));
    return text;
}

}  // namespace

ObjectReader::ObjectReader(const Value& value, std::string file, std::string place)
    : value_(value), file_(std::move(file)), place_(std::move(place)) {
    if (!value_.is_object()) fail(std::string("should be an object, found ") + typeName(value_));
}

void ObjectReader::fail(const std::string& what) const {
    throw engine::Error(file_ + ": " + place_ + ": " + what);
}

void ObjectReader::wrong(std::string_view key, std::string_view expected,
                         const Value& found) const {
    fail("member '" + cut(key) + "' should be " + std::string(expected) + ", found " +
         typeName(found));
}

void ObjectReader::missing(std::string_view key, std::string_view why) const {
    fail("member '" + std::string(key) + "' is missing" +
         (why.empty() ? std::string() : " (" + std::string(why) + ")"));
}

bool ObjectReader::has(const char* key) const {
    auto it = value_.find(key);
    return it != value_.end() && !it->is_null();
}

const Value* ObjectReader::get(const char* key) {
    // Recorded before the lookup, so a null member still passes finish. has records nothing: a
    // member tested only with has is reported there as unknown.
    used_.insert(key);
    auto it = value_.find(key);
    if (it == value_.end() || it->is_null()) return nullptr;
    return &*it;
}

const Value& ObjectReader::require(const char* key, std::string_view why) {
    const Value* v = get(key);
    if (!v) missing(key, why);
    return *v;
}

bool ObjectReader::isFloat(const Value& v) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    // 1e39 is a finite double but above FLT_MAX, so it is refused before number converts it to
    // float.
    return std::isfinite(d) && std::fabs(d) <= FLT_MAX;
}

bool ObjectReader::isInt(const Value& v) {
    // Unsigned values are tested first, in their own type: read as long long, 18446744073709551615
    // would turn into -1 and pass. A number written 3.0 is stored as floating point and refused,
    // though toNumber takes it.
    if (v.is_number_unsigned()) return v.get<unsigned long long>() <= INT_MAX;
    if (!v.is_number_integer()) return false;
    long long i = v.get<long long>();
    return i >= INT_MIN && i <= INT_MAX;
}

float ObjectReader::number(const char* key, float fallback) {
    const Value* v = get(key);
    if (!v) return fallback;
    if (!isFloat(*v)) wrong(key, "a number", *v);
    return v->get<float>();
}

float ObjectReader::number(const char* key, float fallback, float min) {
    float f = number(key, fallback);
    // The fallback is held to the minimum too: an absent member with fallback 0 and min 1 throws.
    if (f < min)
        fail("member '" + std::string(key) + "' should be at least " + shortNumber(min) +
             ", found " + shortNumber(f));
    return f;
}

int ObjectReader::integer(const char* key, int fallback) {
    const Value* v = get(key);
    if (!v) return fallback;
    if (!isInt(*v)) wrong(key, "a whole number", *v);
    return v->get<int>();
}

bool ObjectReader::flag(const char* key, bool fallback) {
    const Value* v = get(key);
    if (!v) return fallback;
    if (!v->is_boolean()) wrong(key, "true or false", *v);
    return v->get<bool>();
}

std::string ObjectReader::text(const char* key, const std::string& fallback) {
    const Value* v = get(key);
    if (!v) return fallback;
    if (!v->is_string()) wrong(key, "a string", *v);
    return v->get<std::string>();
}

std::string ObjectReader::name(const char* key, const std::string& fallback) {
    std::string s = text(key, fallback);
    // Only a name found in the file is checked; the caller's fallback is returned as it is.
    if (has(key) && !isPlainName(s))
        fail("member '" + std::string(key) + "': " + engine::AssetName::problem(s));
    return s;
}

void ObjectReader::finish(std::string_view what) const {
    for (auto it = value_.begin(); it != value_.end(); ++it)
        if (!used_.count(it.key()))
            fail("unknown member '" + cut(it.key()) + "' for " + std::string(what));
}

std::string ObjectReader::cut(std::string_view text) {
    constexpr std::size_t kShown = 48;
    if (text.size() <= kShown) return std::string(text);
    // text[end] is the first byte left out. If a three-byte character fills bytes 47 to 49, byte
    // 48 is a continuation byte, so end steps back to 47 and the whole character is dropped.
    std::size_t end = kShown;
    // Never split a UTF-8 character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end)) + "...";
}

bool ObjectReader::isPlainName(std::string_view name) {
    return engine::AssetName::isPlain(name);
}

}  // namespace json
