#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace json {

// Member order is kept as written: file order matters for several tables and saved maps.
using Value = nlohmann::ordered_json;

// Parses text (a UTF-8 byte-order mark is accepted). On a syntax error throws engine::Error
// "SOURCE:LINE:COLUMN: what is wrong".
Value parse(std::string_view text, std::string_view source);

// Compact text, no indentation.
std::string write(const Value& value);

// "line L, column C" of a byte offset in text (1-based).
std::pair<int, int> lineAndColumn(std::string_view text, std::size_t offset);

// Reads the members of one record with the rules of the data files: a member is matched by
// its exact name, a missing (or null) member leaves the field as it is, members the record does
// not declare are ignored, and a member of the wrong type throws engine::Error naming the
// context and the member. Records list their members in a visitFields(visitor) template.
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

    const std::string& context() const { return context_; }
    // The whole record, for components whose fields nest (lists of objects).
    const Value& object() const { return object_; }

private:
    const Value* member(const char* name) const;
    [[noreturn]] void wrongType(const char* name, const char* expected, const Value& found) const;

    const Value& object_;
    std::string context_;
};

// Writes the members of a record, in the order its visitFields lists them.
class RecordWriter {
public:
    template <class T>
    void operator()(const char* name, const T& value) {
        out_[name] = value;
    }
    Value take() { return std::move(out_); }

private:
    Value out_ = Value::object();
};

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
