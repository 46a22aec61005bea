#include "platform/json/Json.h"

#include <cmath>
#include <limits>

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

Value parse(std::string_view text, std::string_view source) {
    std::string_view body = text;
    std::size_t skipped = 0;
    if (body.size() >= 3 && static_cast<unsigned char>(body[0]) == 0xEF &&
        static_cast<unsigned char>(body[1]) == 0xBB &&
        static_cast<unsigned char>(body[2]) == 0xBF) {
        body.remove_prefix(3);
        skipped = 3;
    }
    try {
        return Value::parse(body.begin(), body.end());
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte is 1-based and points just past the offending character.
        std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
        auto [line, column] = lineAndColumn(text, offset + skipped);
        std::string what = e.what();
        // nlohmann's text is "[json.exception.parse_error.101] parse error at line 1, column 2:
        // ..."
        auto colon = what.find(": ", what.find("parse error"));
        std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
        throw engine::Error(std::string(source) + ":" + std::to_string(line) + ":" +
                            std::to_string(column) + ": " + reason);
    }
}

std::string write(const Value& value) {
    return value.dump();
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
    if (!object_.is_object()) {
        throw engine::Error(context_ + ": expected an object, found " + typeName(object_));
    }
}

const Value* RecordReader::member(const char* name) const {
    auto it = object_.find(name);
    if (it == object_.end() || it->is_null()) return nullptr;
    return &*it;
}

void RecordReader::wrongType(const char* name, const char* expected, const Value& found) const {
    throw engine::Error(context_ + ": " + name + ": expected " + expected + ", found " +
                        typeName(found));
}

namespace {

// A whole number that fits T; a float with an integral value counts too (3.0 is 3).
template <class T>
bool asInteger(const Value& v, T& out) {
    if (v.is_number_integer() || v.is_number_unsigned()) {
        if (v.is_number_unsigned()) {
            auto u = v.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
            out = static_cast<T>(u);
            return true;
        }
        auto i = v.get<int64_t>();
        if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
            i > static_cast<int64_t>(std::numeric_limits<T>::max()))
            return false;
        out = static_cast<T>(i);
        return true;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (std::floor(d) != d || d < static_cast<double>(std::numeric_limits<T>::min()) ||
            d > static_cast<double>(std::numeric_limits<T>::max()))
            return false;
        out = static_cast<T>(d);
        return true;
    }
    return false;
}

template <class T>
bool asFloat(const Value& v, T& out) {
    if (!v.is_number()) return false;
    out = static_cast<T>(v.get<double>());
    return true;
}

}  // namespace

void RecordReader::operator()(const char* name, int32_t& out) {
    if (const Value* v = member(name)) {
        if (!asInteger(*v, out)) wrongType(name, "int", *v);
    }
}

void RecordReader::operator()(const char* name, uint32_t& out) {
    if (const Value* v = member(name)) {
        if (!asInteger(*v, out)) wrongType(name, "unsigned int", *v);
    }
}

void RecordReader::operator()(const char* name, float& out) {
    if (const Value* v = member(name)) {
        if (!asFloat(*v, out)) wrongType(name, "float", *v);
    }
}

void RecordReader::operator()(const char* name, double& out) {
    if (const Value* v = member(name)) {
        if (!asFloat(*v, out)) wrongType(name, "float", *v);
    }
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

void RecordReader::operator()(const char* name, std::vector<int32_t>& out) {
    if (const Value* v = member(name)) {
        if (!v->is_array()) wrongType(name, "int[]", *v);
        std::vector<int32_t> result;
        result.reserve(v->size());
        for (const Value& e : *v) {
            int32_t i = 0;
            if (!asInteger(e, i)) wrongType(name, "int[] of whole numbers", e);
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
            if (!asFloat(e, f)) wrongType(name, "float[] of numbers", e);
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
            if (!row.is_array()) wrongType(name, "float[][] (an array of arrays)", row);
            std::vector<float> r;
            for (const Value& e : row) {
                float f = 0;
                if (!asFloat(e, f)) wrongType(name, "float[][] of numbers", e);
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
                int32_t i = 0;
                if (!asInteger(e, i)) wrongType(name, "int[][] of whole numbers", e);
                r.push_back(i);
            }
            result.push_back(std::move(r));
        }
        out = std::move(result);
    }
}

}  // namespace json
