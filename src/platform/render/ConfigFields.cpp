#include "platform/render/ConfigFields.h"

#include <string>

#include "platform/base/Error.h"

namespace engine {
namespace {

const json::Value* member(json::RecordReader& fields, const char* name) {
    const json::Value& o = fields.object();
    auto it = o.find(name);
    if (it == o.end() || it->is_null()) return nullptr;
    return &*it;
}

[[noreturn]] void wrong(json::RecordReader& fields, const char* name, const char* expected,
                        const json::Value& v) {
    throw Error(fields.context() + ": " + name + ": expected " + expected + ", found " +
                json::typeName(v));
}

bool numbers(const json::Value& v, std::size_t minSize, std::size_t maxSize) {
    if (!v.is_array() || v.size() < minSize || v.size() > maxSize) return false;
    for (const auto& e : v)
        if (!e.is_number()) return false;
    return true;
}

}  // namespace

std::optional<Vec2> readVec2(json::RecordReader& fields, const char* name) {
    const json::Value* v = member(fields, name);
    if (!v) return std::nullopt;
    if (!numbers(*v, 2, 2)) wrong(fields, name, "[x, y]", *v);
    return Vec2{(*v)[0].get<float>(), (*v)[1].get<float>()};
}

std::optional<Color> readColor(json::RecordReader& fields, const char* name) {
    const json::Value* v = member(fields, name);
    if (!v) return std::nullopt;
    if (!numbers(*v, 3, 4)) wrong(fields, name, "[r, g, b] or [r, g, b, a]", *v);
    return Color{(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
                 v->size() > 3 ? (*v)[3].get<float>() : 1.0f};
}

std::optional<Vec2> readRange(json::RecordReader& fields, const char* name) {
    const json::Value* v = member(fields, name);
    if (!v) return std::nullopt;
    if (v->is_number()) return Vec2{v->get<float>(), v->get<float>()};
    if (!numbers(*v, 2, 2)) wrong(fields, name, "a number or [min, max]", *v);
    return Vec2{(*v)[0].get<float>(), (*v)[1].get<float>()};
}

}  // namespace engine
