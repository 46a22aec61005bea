/*
 * Reads vectors, colours and ranges from a JSON record for the components' configure methods. A
 * reader finds the field with member, checks its shape with numbers and hands a mismatch to wrong,
 * which throws. An empty result therefore means absent or null, and the caller can keep its
 * default.
 */
#include "platform/render/ConfigFields.h"

#include <string>
#include <vector>

#include "platform/base/Error.h"

namespace engine {
namespace {

const json::Value* member(json::RecordReader& fields, const char* name) {
    const json::Value& o = fields.object();
    auto it = o.find(name);
    // An explicit null counts as missing, so a template can write it to leave a default in place.
    if (it == o.end() || it->is_null()) return nullptr;
    return &*it;
}

[[noreturn]] void wrong(json::RecordReader& fields, const char* name, const char* expected,
                        const json::Value& v) {
    throw Error(fields.context() + ": " + name + ": expected " + expected + ", found " +
                json::typeName(v));
}

// The numbers of an array of minSize to maxSize finite floats, else nothing.
std::optional<std::vector<float>> numbers(const json::Value& v, std::size_t minSize,
                                          std::size_t maxSize) {
    if (!v.is_array() || v.size() < minSize || v.size() > maxSize) return std::nullopt;
    std::vector<float> out(v.size());
    // One bad element rejects the whole array, so callers never see a half-filled result.
    for (std::size_t i = 0; i < v.size(); ++i)
        if (!json::toNumber(v[i], out[i])) return std::nullopt;
    return out;
}

}  // namespace

std::optional<Vec2> readVec2(json::RecordReader& fields, const char* name) {
    const json::Value* v = member(fields, name);
    if (!v) return std::nullopt;
    auto n = numbers(*v, 2, 2);
    if (!n) wrong(fields, name, "[x, y] (finite numbers)", *v);
    return Vec2{(*n)[0], (*n)[1]};
}

std::optional<Color> readColor(json::RecordReader& fields, const char* name) {
    const json::Value* v = member(fields, name);
    if (!v) return std::nullopt;
    auto n = numbers(*v, 3, 4);
    if (!n) wrong(fields, name, "[r, g, b] or [r, g, b, a] (finite numbers)", *v);
    // Alpha falls back to opaque: [1, 0, 0] becomes {1, 0, 0, 1}.
    return Color{(*n)[0], (*n)[1], (*n)[2], n->size() > 3 ? (*n)[3] : 1.0f};
}

std::optional<Vec2> readRange(json::RecordReader& fields, const char* name) {
    const json::Value* v = member(fields, name);
    if (!v) return std::nullopt;
    float one = 0;
    // The plain number is tried before the array, so 3 becomes {3, 3}. A pair is passed on in the
    // order written, without sorting its ends.
    if (json::toNumber(*v, one)) return Vec2{one, one};
    auto n = numbers(*v, 2, 2);
    if (!n) wrong(fields, name, "a number or [min, max] (finite numbers)", *v);
    return Vec2{(*n)[0], (*n)[1]};
}

}  // namespace engine
