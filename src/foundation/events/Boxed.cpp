/*
 * Reads, compares and serialises event payloads. Each typed read asks the variant for one
 * alternative and leaves a mismatch to wrongKind, which throws, so nothing is converted between
 * kinds. Object and item access build on asObjectRef and asArray and fail the same way. toJson
 * fills a single string through appendJson, which calls itself for nested arrays.
 */
#include "foundation/events/Boxed.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "platform/base/Decimal.h"
#include "platform/base/Error.h"
#include "platform/engine/GameObject.h"
#include "platform/json/Json.h"

namespace {

// Shortest text that reads back as the same float ("3.2", not "3.200000047683716").
void appendNumber(std::string& out, float value) {
    // JSON has no literal for NaN or infinity; writing null keeps a vector at three items, so a
    // NaN y gives null in the middle.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    auto result = engine::writeDecimal(buffer, buffer + sizeof buffer, value);
    // Takes only the characters written; the rest of buffer is uninitialised.
    out.append(buffer, result.ptr);
}

void appendJson(std::string& out, const Boxed& value) {
    switch (value.kind()) {
        case Boxed::Kind::None:
            out += "null";
            break;
        case Boxed::Kind::Int:
            out += std::to_string(value.asInt());
            break;
        case Boxed::Kind::Bool:
            out += value.asBool() ? "true" : "false";
            break;
        case Boxed::Kind::Vector: {
            engine::Vec3 v = value.asVector();
            out += '[';
            appendNumber(out, v.x);
            out += ',';
            appendNumber(out, v.y);
            out += ',';
            appendNumber(out, v.z);
            out += ']';
            break;
        }
        case Boxed::Kind::Object: {
            engine::GameObject* object = value.asObject();
            out += object ? json::write(json::Value(object->name())) : "null";
            break;
        }
        case Boxed::Kind::Array: {
            out += '[';
            bool first = true;
            for (const Boxed& item : value.asArray()) {
                if (!first) out += ',';
                first = false;
                appendJson(out, item);
            }
            out += ']';
            break;
        }
    }
}

}  // namespace

const char* Boxed::kindName(Kind kind) {
    switch (kind) {
        case Kind::None:
            return "none";
        case Kind::Int:
            return "int";
        case Kind::Bool:
            return "bool";
        case Kind::Vector:
            return "vector";
        case Kind::Object:
            return "object";
        case Kind::Array:
            return "array";
    }
    // Reached only by a value outside the enumerators, as each case above returns.
    return "unknown";
}

void Boxed::wrongKind(Kind expected) const {
    throw engine::Error(std::string("invalid cast: expected ") + kindName(expected) + ", found " +
                        kindName(kind()));
}

int32_t Boxed::asInt() const {
    // get_if yields null on a mismatch where std::get would throw std::bad_variant_access, so
    // callers see engine::Error naming both kinds.
    if (auto* v = std::get_if<int32_t>(&value_)) return *v;
    wrongKind(Kind::Int);
}

bool Boxed::asBool() const {
    if (auto* v = std::get_if<bool>(&value_)) return *v;
    wrongKind(Kind::Bool);
}

engine::Vec3 Boxed::asVector() const {
    if (auto* v = std::get_if<engine::Vec3>(&value_)) return *v;
    wrongKind(Kind::Vector);
}

engine::ObjectRef Boxed::asObjectRef() const {
    if (auto* v = std::get_if<engine::ObjectRef>(&value_)) return *v;
    wrongKind(Kind::Object);
}

engine::GameObject* Boxed::asObject() const {
    // A payload of another kind throws before get() runs, so null never means a wrong kind.
    return asObjectRef().get();
}

const std::vector<Boxed>& Boxed::asArray() const {
    if (auto* v = std::get_if<std::vector<Boxed>>(&value_)) return *v;
    wrongKind(Kind::Array);
}

const Boxed& Boxed::at(std::size_t index) const {
    const auto& items = asArray();
    // Index 2 on two items reports "at least 3 items, found 2".
    if (index >= items.size())
        throw engine::Error("invalid payload: expected an array of at least " +
                            std::to_string(index + 1) + " items, found " +
                            std::to_string(items.size()));
    return items[index];
}

Boxed& Boxed::at(std::size_t index) {
    // as_const selects the const overload; without it this would call itself endlessly. The cast
    // is sound because *this is not const here.
    return const_cast<Boxed&>(std::as_const(*this).at(index));
}

bool Boxed::operator==(const Boxed& other) const {
    // Variants compare the held alternative first, so Int 1 differs from Bool true; arrays compare
    // item by item through this operator.
    return value_ == other.value_;
}

std::string Boxed::toJson() const {
    std::string out;
    appendJson(out, *this);
    return out;
}
