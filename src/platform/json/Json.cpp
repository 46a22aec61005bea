/*
 * Parses JSON text into values, prints them back, and reads typed fields out of objects with
 * errors that name the place. parse() feeds the library's events to DomBuilder, which keeps a
 * stack of open containers and refuses deep nesting; a failed parse is then turned into a line and
 * column by scanning the text again. RecordReader looks up one member per call: an absent member
 * leaves the caller's value as it was, and one of the wrong type or range throws. The library's
 * parse and print exceptions are rethrown as engine::Error, so callers have one type to handle.
 */
#include "platform/json/Json.h"

#include <cmath>
#include <limits>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "platform/base/AssetName.h"
#include "platform/base/Error.h"

namespace json {

std::pair<int, int> lineAndColumn(std::string_view text, std::size_t offset) {
    int line = 1;
    int column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;  // count characters, not UTF-8 continuation bytes
        }
    }
    return {line, column};
}

namespace {

// A reason cut to a readable length: library messages quote the token they stopped at, which
// can be a whole megabyte of string.
std::string cut(std::string_view text, std::size_t maxBytes = kExcerptBytes * 3) {
    if (text.size() <= maxBytes) return std::string(text);
    // Steps back to the first byte of a character so that none is split: a limit falling on the
    // second byte of a two-byte letter drops the whole letter. text[end] is in range because the
    // text is longer than maxBytes. The dots come on top of the limit.
    std::size_t end = maxBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end)) + "...";
}

// nlohmann's text is "[json.exception.parse_error.101] parse error at line 1, column 2: ...";
// the place is given in our own form, so only the reason after it is kept.
std::string libraryReason(const std::string& what) {
    std::string_view reason = what;
    if (reason.starts_with("[json.exception.")) {
        auto end = reason.find("] ");
        if (end != std::string_view::npos) reason.remove_prefix(end + 2);
    }
    // Other kinds of error, such as a failed print, carry no such place and keep all the text
    // after the bracketed tag.
    if (reason.starts_with("parse error")) {
        auto colon = reason.find(": ");
        if (colon != std::string_view::npos) reason.remove_prefix(colon + 2);
    }
    return cut(reason);
}

// Byte offset of the bracket that opens nesting level kMaxDepth + 1, for the error message.
std::size_t tooDeepOffset(std::string_view text) {
    // Runs after the builder has refused a bracket, so the text up to that point is well formed
    // and tracking strings and brackets is enough.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets inside strings are not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Stops at the same bracket as open(): that one refuses when kMaxDepth containers are
            // already open, this one when the count first passes kMaxDepth.
            if (++depth > kMaxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

// Builds the value from the library's parse events. The library parses without recursion, but
// copying and printing a value recurse: refusing deep levels here keeps every parsed value safe
// for both. Object members go in at constant cost where the ordered map searches every member.
class DomBuilder {
public:
    // An event that returns false stops the library's parse. Plain values never do; a container
    // opened too deep and parse_error do.
    bool null() { return add(Value(nullptr)); }
    bool boolean(bool b) { return add(Value(b)); }
    bool number_integer(Value::number_integer_t i) { return add(Value(i)); }
    bool number_unsigned(Value::number_unsigned_t u) { return add(Value(u)); }
    bool number_float(Value::number_float_t f, const Value::string_t&) { return add(Value(f)); }
    bool string(Value::string_t& s) { return add(Value(std::move(s))); }
    bool binary(Value::binary_t& b) { return add(Value(std::move(b))); }
    bool start_object(std::size_t) { return open(Value::object()); }
    bool start_array(std::size_t) { return open(Value::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(Value::string_t& k) {
        // Held until the member's value arrives. When that value is a container, insert() uses the
        // name before any inner name can overwrite it.
        key_ = std::move(k);
        return true;
    }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::json::exception& error) {
        // Only recorded here, since the builder does not have the text; parse() turns the position
        // into a line and column.
        errorPosition_ = position;
        errorReason_ = libraryReason(error.what());
        return false;
    }

    Value& root() { return root_; }
    bool tooDeep() const { return tooDeep_; }
    std::size_t errorPosition() const { return errorPosition_; }
    const std::string& errorReason() const { return errorReason_; }

private:
    struct Open {
        // Points into the parent's storage. It stays valid because only the innermost open
        // container grows: a parent gets its next element, which may move its storage, only after
        // this level is closed.
        Value* value;
        // Member name -> position, built once an object has enough members to make a
        // search slow.
        std::unordered_map<std::string, std::size_t> index;
        // Once false it stays false: after the names a, c, b, the name c is above the last one and
        // still a repeat.
        bool rising = true;
    };
    static constexpr std::size_t kIndexFrom = 16;

    bool add(Value&& v) {
        insert(std::move(v));
        return true;
    }
    Value* insert(Value&& v) {
        // With no container open, the value is the document itself.
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        Value& parent = *open_.back().value;
        if (parent.is_array()) {
            auto& items = parent.get_ref<Value::array_t&>();
            items.push_back(std::move(v));
            return &items.back();
        }
        // The ordered map is a vector of members underneath; a repeated name keeps its first
        // place and takes the last value, as the library's own parser does.
        auto& members = static_cast<std::vector<std::pair<const std::string, Value>>&>(
            parent.get_ref<Value::object_t&>());
        Open& open = open_.back();
        auto& index = open.index;
        // Stays at the member count while the name is new; a lower value marks the member to
        // overwrite.
        std::size_t at = members.size();
        // While names come in rising order (as saved files write them) none can repeat.
        open.rising = open.rising && (members.empty() || members.back().first < key_);
        if (open.rising) {
            // a new name: appended below
        } else if (members.size() < kIndexFrom) {
            for (std::size_t i = 0; i < members.size(); ++i)
                if (members[i].first == key_) at = i;
        } else {
            // Built on the first name that needs a search in an object of kIndexFrom or more
            // members, from all the members so far. Objects in rising order never pay for it.
            if (index.empty())
                for (std::size_t i = 0; i < members.size(); ++i) index.emplace(members[i].first, i);
            auto it = index.find(key_);
            if (it != index.end()) at = it->second;
        }
        if (at < members.size()) {
            members[at].second = std::move(v);
            return &members[at].second;
        }
        // An index in use must learn each new name; an empty one is filled from the members when
        // first needed. This has to come before the next line, which moves key_ away and changes
        // the member count.
        if (!index.empty()) index.emplace(key_, members.size());
        members.emplace_back(std::move(key_), std::move(v));
        return &members.back().second;
    }
    bool open(Value v) {
        // Checked before the new level exists, so nothing deeper is ever built.
        if (open_.size() >= static_cast<std::size_t>(kMaxDepth)) {
            tooDeep_ = true;
            return false;
        }
        // The container enters its parent while still empty and is filled in place through this
        // pointer, so close() has nothing to store and only drops the level.
        Value* added = insert(std::move(v));
        open_.push_back({added, {}, true});
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    Value root_;
    std::vector<Open> open_;
    std::string key_;
    bool tooDeep_ = false;
    std::size_t errorPosition_ = 0;
    std::string errorReason_;
};

}  // namespace

Value parse(std::string_view text, std::string_view source) {
    std::string_view body = text;
    std::size_t skipped = 0;
    // A UTF-8 byte order mark is kept from the parser. Offsets then count from body, so fail()
    // adds the three bytes back before it scans text.
    if (body.size() >= 3 && static_cast<unsigned char>(body[0]) == 0xEF &&
        static_cast<unsigned char>(body[1]) == 0xBB &&
        static_cast<unsigned char>(body[2]) == 0xBF) {
        body.remove_prefix(3);
        skipped = 3;
    }
    auto fail = [&](std::size_t offset, const std::string& reason) {
        auto [line, column] = lineAndColumn(text, offset + skipped);
        return engine::Error(std::string(source) + ":" + std::to_string(line) + ":" +
                             std::to_string(column) + ": " + reason);
    };
    DomBuilder builder;
    bool ok = false;
    try {
        // A refusal by the builder comes back as false. An exception that gets past it has no
        // known position, so its message names only the source.
        ok = Value::sax_parse(body.begin(), body.end(), &builder);
    } catch (const nlohmann::json::exception& e) {
        throw engine::Error(std::string(source) + ": " + libraryReason(e.what()));
    }
    // root() returns a reference, so without the move this would copy the whole tree.
    if (ok) return std::move(builder.root());
    // Tested first because a refused level raises no parse_error: the position and reason below
    // would still be empty.
    if (builder.tooDeep()) {
        throw fail(tooDeepOffset(body),
                   "nested deeper than " + std::to_string(kMaxDepth) + " levels");
    }
    // The position counts bytes read, so it points just past the offending character.
    std::size_t position = builder.errorPosition();
    // A position of 5 means the fifth byte, offset 4. Position 0 is kept as it is, since
    // subtracting from an unsigned 0 would wrap round.
    throw fail(position > 0 ? position - 1 : 0, builder.errorReason());
}

std::string write(const Value& value) {
    try {
        // Gives compact text on one line. The library throws here for a string that is not valid
        // UTF-8.
        return value.dump();
    } catch (const nlohmann::json::exception& e) {
        throw engine::Error("cannot write JSON: " + libraryReason(e.what()));
    }
}

namespace {

// Writes at most about `limit` bytes of the value, stopping early inside containers.
void writeShort(const Value& value, std::string& out, std::size_t limit) {
    // Stopping early leaves brackets open, but only once out is over the limit, so excerpt() then
    // cuts it and adds dots. With limit 5, [10,20,30] stops at "[10,20" and becomes "[10,2...".
    if (out.size() > limit) return;
    if (value.is_array()) {
        out += '[';
        bool first = true;
        for (const Value& item : value) {
            if (out.size() > limit) return;
            if (!first) out += ',';
            first = false;
            writeShort(item, out, limit);
        }
        out += ']';
    } else if (value.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& [name, item] : value.items()) {
            if (out.size() > limit) return;
            if (!first) out += ',';
            first = false;
            // The name is cut before it is quoted, so a huge one costs no more than the limit.
            // Bytes that are not UTF-8 are replaced instead of throwing, because this text goes
            // into error messages.
            out += Value(cut(name, limit)).dump(-1, ' ', false, Value::error_handler_t::replace);
            out += ':';
            writeShort(item, out, limit);
        }
        out += '}';
    } else if (value.is_string()) {
        out += Value(cut(value.get_ref<const std::string&>(), limit))
                   .dump(-1, ' ', false, Value::error_handler_t::replace);
    } else {
        out += value.dump();
    }
}

}  // namespace

std::string excerpt(const Value& value, std::size_t maxBytes) {
    std::string out;
    writeShort(value, out, maxBytes);
    return cut(out, maxBytes);
}

const char* typeName(const Value& value) {
    switch (value.type()) {
        case Value::value_t::null:
            return "null";
        case Value::value_t::object:
            return "object";
        case Value::value_t::array:
            return "array";
        case Value::value_t::string:
            return "string";
        case Value::value_t::boolean:
            return "bool";
        case Value::value_t::number_integer:
        // The library keeps the two kinds apart, but in a file both are just whole numbers.
        case Value::value_t::number_unsigned:
            return "int";
        case Value::value_t::number_float:
            return "float";
        default:
            return "value";
    }
}

RecordReader::RecordReader(const Value& object, std::string context)
    : object_(object), context_(std::move(context)) {
    // The library's find() reports nothing found on a value that is not an object, so without this
    // check each field would look absent and silently keep its default.
    if (!object_.is_object()) {
        throw engine::Error(context_ + ": expected an object, found " + typeName(object_));
    }
}

// A null is there and of no field's type: read as absent it would quietly give 0 (a weapon
// without damage), so each reader refuses it as a wrong type.
const Value* RecordReader::member(const char* name) const {
    // Null pointer means absent. A JSON null gives a pointer to a null value, which the readers'
    // type checks refuse.
    auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
}

void RecordReader::wrongType(const char* name, const char* expected, const Value& found) const {
    throw engine::Error(context_ + ": " + name + ": expected " + expected + ", found " +
                        typeName(found));
}

namespace {

// Range is kept apart from type so that number() can tell the reader the allowed limits instead of
// a type name.
enum class Fit { Ok, WrongType, OutOfRange };

// A whole number that fits T; a float with an integral value counts too (3.0 is 3).
template <class T>
Fit asInteger(const Value& v, T& out) {
    // Must come before the test below, which is true for unsigned values as well: one above the
    // int64_t range would be read there as negative. 3000000000 fits uint32_t and is OutOfRange
    // for int32_t.
    if (v.is_number_unsigned()) {
        auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return Fit::OutOfRange;
        out = static_cast<T>(u);
        return Fit::Ok;
    }
    if (v.is_number_integer()) {
        auto i = v.get<int64_t>();
        // For an unsigned T the minimum is 0, so -1 is OutOfRange, not WrongType.
        if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            i > static_cast<int64_t>(std::numeric_limits<T>::max()))
            return Fit::OutOfRange;
        out = static_cast<T>(i);
        return Fit::Ok;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // 2.5 stops here as a wrong type, and so does NaN, which differs from itself. 1e10 is
        // whole and goes on to the range check, where it fails for 32-bit T.
        if (std::floor(d) != d) return Fit::WrongType;
        // Both bounds are exact in a double for 32-bit T, so the cast below is defined.
        if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
            d > static_cast<double>(std::numeric_limits<T>::max()))
            return Fit::OutOfRange;
        out = static_cast<T>(d);
        return Fit::Ok;
    }
    return Fit::WrongType;
}

// Any number within T's finite range; a double beyond a float's range would become infinity.
template <class T>
Fit asFloat(const Value& v, T& out) {
    if (!v.is_number()) return Fit::WrongType;
    double d = v.get<double>();
    // Compared as a double, before the cast: 1e39 is refused for a float but accepted for a
    // double.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
        return Fit::OutOfRange;
    out = static_cast<T>(d);
    return Fit::Ok;
}

template <class T>
std::string rangeText() {
    if constexpr (std::is_same_v<T, float>) {
        // Rounded for reading; the check itself uses the exact limits of the type.
        return "a number within +-3.4e38";
    } else if constexpr (std::is_same_v<T, double>) {
        return "a number within +-1.8e308";
    } else {
        return "a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
               std::to_string(std::numeric_limits<T>::max());
    }
}

}  // namespace

// False covers both a wrong type and a value out of range, and leaves out unchanged. The other
// overloads do the same.
bool toNumber(const Value& value, int32_t& out) {
    return asInteger(value, out) == Fit::Ok;
}
bool toNumber(const Value& value, uint32_t& out) {
    return asInteger(value, out) == Fit::Ok;
}
bool toNumber(const Value& value, float& out) {
    return asFloat(value, out) == Fit::Ok;
}
bool toNumber(const Value& value, double& out) {
    return asFloat(value, out) == Fit::Ok;
}

template <class T>
void RecordReader::number(const char* name, const Value& v, T& out, const char* expected) const {
    // out is written only on success. The expected text serves the wrong-type message alone; a
    // range error builds its own from T and quotes the value found.
    Fit fit;
    if constexpr (std::is_floating_point_v<T>)
        fit = asFloat(v, out);
    else
        fit = asInteger(v, out);
    if (fit == Fit::WrongType) wrongType(name, expected, v);
    if (fit == Fit::OutOfRange) {
        throw engine::Error(context_ + ": " + name + ": expected " + rangeText<T>() + ", found " +
                            excerpt(v));
    }
}

void RecordReader::operator()(const char* name, int32_t& out) {
    // An absent member is no error: out keeps the value the caller put there, which serves as the
    // default. The other readers follow this rule too.
    if (const Value* v = member(name)) number(name, *v, out, "int");
}

void RecordReader::operator()(const char* name, uint32_t& out) {
    if (const Value* v = member(name)) number(name, *v, out, "unsigned int");
}

void RecordReader::operator()(const char* name, float& out) {
    if (const Value* v = member(name)) number(name, *v, out, "float");
}

void RecordReader::operator()(const char* name, double& out) {
    // Called "float" in messages, the word typeName() uses for any number with a fraction.
    if (const Value* v = member(name)) number(name, *v, out, "float");
}

void RecordReader::operator()(const char* name, bool& out) {
    if (const Value* v = member(name)) {
        if (!v->is_boolean()) wrongType(name, "bool", *v);
        out = v->get<bool>();
    }
}

void RecordReader::operator()(const char* name, std::string& out) {
    if (const Value* v = member(name)) {
        if (!v->is_string()) wrongType(name, "string", *v);
        out = v->get<std::string>();
    }
}

void RecordReader::assetPath(const char* name, std::string& out) {
    // Starts from the current value so that an absent member changes nothing, and works on a copy
    // so that out is replaced only after the path has passed. A default already in out is not
    // checked; only a path that the object gives is.
    std::string path = out;
    (*this)(name, path);
    // "" stays what it always meant: none.
    if (member(name) && !path.empty()) engine::AssetName::requirePath(path, context_ + ": " + name);
    out = std::move(path);
}

void RecordReader::operator()(const char* name, std::vector<int32_t>& out) {
    if (const Value* v = member(name)) {
        if (!v->is_array()) wrongType(name, "int[]", *v);
        // Filled aside and moved in at the end, so a bad element throws with out still as it was.
        // The list replaces the default instead of adding to it, and an empty array clears it. The
        // list readers below work alike.
        std::vector<int32_t> result;
        result.reserve(v->size());
        for (const Value& e : *v) {
            int32_t i = 0;
            // Elements pass the same checks as a single int: [1, 2.0] gives 1 and 2, while [1,
            // 2.5] throws. The error names the field, not the position in the list.
            number(name, e, i, "int[] of whole numbers");
            result.push_back(i);
        }
        out = std::move(result);
    }
}

void RecordReader::operator()(const char* name, std::vector<float>& out) {
    if (const Value* v = member(name)) {
        if (!v->is_array()) wrongType(name, "float[]", *v);
        std::vector<float> result;
        for (const Value& e : *v) {
            float f = 0;
            number(name, e, f, "float[] of numbers");
            result.push_back(f);
        }
        out = std::move(result);
    }
}

void RecordReader::operator()(const char* name, std::vector<std::string>& out) {
    if (const Value* v = member(name)) {
        if (!v->is_array()) wrongType(name, "string[]", *v);
        std::vector<std::string> result;
        for (const Value& e : *v) {
            // Nothing is converted: a number or null among the strings is refused, and found names
            // that element's type.
            if (!e.is_string()) wrongType(name, "string[] of strings", e);
            result.push_back(e.get<std::string>());
        }
        out = std::move(result);
    }
}

void RecordReader::operator()(const char* name, std::vector<std::vector<float>>& out) {
    if (const Value* v = member(name)) {
        if (!v->is_array()) wrongType(name, "float[][]", *v);
        std::vector<std::vector<float>> result;
        for (const Value& row : *v) {
            // Each row must be an array itself, so a flat [1, 2] is refused at its first element.
            // Rows may differ in length, and an empty row stays in the result as an empty one.
            if (!row.is_array()) wrongType(name, "float[][] (an array of arrays)", row);
            std::vector<float> r;
            for (const Value& e : row) {
                float f = 0;
                number(name, e, f, "float[][] of numbers");
                r.push_back(f);
            }
            result.push_back(std::move(r));
        }
        out = std::move(result);
    }
}

void RecordReader::operator()(const char* name, std::vector<std::vector<int32_t>>& out) {
    if (const Value* v = member(name)) {
        if (!v->is_array()) wrongType(name, "int[][]", *v);
        std::vector<std::vector<int32_t>> result;
        for (const Value& row : *v) {
            if (!row.is_array()) wrongType(name, "int[][] (an array of arrays)", row);
            std::vector<int32_t> r;
            for (const Value& e : row) {
                // number() either sets i or throws, so this zero never reaches the result.
                int32_t i = 0;
                number(name, e, i, "int[][] of whole numbers");
                r.push_back(i);
            }
            result.push_back(std::move(r));
        }
        out = std::move(result);
    }
}

}  // namespace json
