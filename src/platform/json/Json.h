#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/Error.h"

namespace json {

// Member order is kept as written: file order matters for several tables and saved maps.
using Value = nlohmann::ordered_json;

// Arrays and objects nested deeper than this are refused by parse, before the level is built.
// Room for the object trees of templates, scenes and UI packages, which refuse more than 256
// objects in a line themselves: each object level takes two JSON levels (it and its children).
constexpr int kMaxDepth = 1024;
// How much of a value an error message shows (bytes, before "...").
constexpr std::size_t kExcerptBytes = 60;

// Parses text (a UTF-8 byte-order mark is accepted). On a syntax error, a number out of range
// or nesting deeper than kMaxDepth throws engine::Error "SOURCE:LINE:COLUMN: what is wrong".
Value parse(std::string_view text, std::string_view source);

// Compact text, no indentation. Throws engine::Error for a string that is not valid UTF-8.
std::string write(const Value& value);

// The start of the value's compact text, cut after about maxBytes with "...": what an error
// message may show of a value found in a file.
std::string excerpt(const Value& value, std::size_t maxBytes = kExcerptBytes);

// "line L, column C" of a byte offset in text (1-based).
std::pair<int, int> lineAndColumn(std::string_view text, std::size_t offset);

// Reads the members of one record with the rules of the data files: a member is matched by
// its exact name, a missing member leaves the field as it is, members the record does not
// declare are ignored, and a member of the wrong type (null included) throws engine::Error
// naming the context and the member. Records list their members in a visitFields(visitor) template.
class RecordReader {
public:
    RecordReader(const Value& object, std::string context);

    void operator()(const char* name, int32_t& out);
    void operator()(const char* name, uint32_t& out);
    void operator()(const char* name, float& out);
    void operator()(const char* name, double& out);
    void operator()(const char* name, bool& out);
    void operator()(const char* name, std::string& out);
    void operator()(const char* name, std::vector<int32_t>& out);
    void operator()(const char* name, std::vector<float>& out);
    void operator()(const char* name, std::vector<std::string>& out);
    void operator()(const char* name, std::vector<std::vector<float>>& out);
    void operator()(const char* name, std::vector<std::vector<int32_t>>& out);

    // A string naming a file inside the assets folder ("art/player.svg", "" for none); anything
    // that could leave it is refused, naming the member (engine::AssetName).
    void assetPath(const char* name, std::string& out);

    const std::string& context() const { return context_; }
    // The whole record, for components whose fields nest (lists of objects).
    const Value& object() const { return object_; }

private:
    const Value* member(const char* name) const;
    [[noreturn]] void wrongType(const char* name, const char* expected, const Value& found) const;
    // Reads a number into out, or throws naming the member (wrong type, or out of T's range).
    template <class T>
    void number(const char* name, const Value& v, T& out, const char* expected) const;

    const Value& object_;
    std::string context_;
};

// Writes the members of a record, in the order its visitFields lists them.
class RecordWriter {
public:
    template <class T>
    void operator()(const char* name, const T& value) {
        if constexpr (std::is_floating_point_v<T>) {
            // JSON has no infinity; it would be written as null and read back as missing.
            if (!std::isfinite(value))
                throw engine::Error(std::string(name) + ": a float field needs a finite number");
        }
        out_[name] = value;
    }
    Value take() { return std::move(out_); }

private:
    Value out_ = Value::object();
};

// A number as the readers take it: a whole number that fits (3.0 counts as 3), or any number
// within the float type's finite range. False, with out unchanged, for anything else.
bool toNumber(const Value& value, int32_t& out);
bool toNumber(const Value& value, uint32_t& out);
bool toNumber(const Value& value, float& out);
bool toNumber(const Value& value, double& out);

// The JSON type name of a value, as error messages show it.
const char* typeName(const Value& value);

template <class Record>
Record readRecord(const Value& value, const std::string& context) {
    Record record{};
    RecordReader reader(value, context);
    record.visitFields(reader);
    return record;
}

template <class Record>
Value writeRecord(const Record& record) {
    RecordWriter writer;
    const_cast<Record&>(record).visitFields(writer);
    return writer.take();
}

}  // namespace json
