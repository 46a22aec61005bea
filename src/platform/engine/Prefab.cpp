#include "platform/engine/Prefab.h"

#include "platform/base/Error.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {
namespace {

[[noreturn]] void fail(const std::string& source, const std::string& where,
                       const std::string& what) {
    throw Error(source + ": " + where + ": " + what);
}

Vec3 readVector(const json::Value& v, const std::string& source, const std::string& where,
                const char* member, Vec3 fallback) {
    if (v.is_number()) {
        float f = v.get<float>();
        return {f, f, fallback.z};
    }
    if (!v.is_array() || v.size() < 2 || v.size() > 3)
        fail(source, where, std::string(member) + ": expected [x, y] or [x, y, z]");
    for (const auto& e : v)
        if (!e.is_number()) fail(source, where, std::string(member) + ": expected numbers");
    return {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : fallback.z};
}

// Checks the shape of one object description and its children, naming the place of a fault.
void check(const json::Value& d, const std::string& source, const std::string& where) {
    if (!d.is_object())
        fail(source, where, std::string("expected an object, found ") + json::typeName(d));
    auto expect = [&](const char* key, bool ok, const char* what) {
        if (d.contains(key) && !ok) fail(source, where, std::string(key) + ": expected " + what);
    };
    expect("name", d.value("name", json::Value()).is_string(), "a string");
    expect("tag", d.value("tag", json::Value()).is_string(), "a string");
    expect("active", d.value("active", json::Value()).is_boolean(), "true or false");
    expect("rotation", d.value("rotation", json::Value()).is_number(), "a number");
    if (d.contains("position")) readVector(d["position"], source, where, "position", {});
    if (d.contains("scale")) readVector(d["scale"], source, where, "scale", {1, 1, 1});
    if (d.contains("components")) {
        const auto& cs = d["components"];
        if (!cs.is_array()) fail(source, where, "components: expected an array");
        for (std::size_t i = 0; i < cs.size(); ++i) {
            std::string w = where + "/components[" + std::to_string(i) + "]";
            if (!cs[i].is_object() || !cs[i].contains("type") || !cs[i]["type"].is_string())
                fail(source, w, "expected an object with a \"type\" string");
            std::string type = cs[i]["type"].get<std::string>();
            if (!ComponentRegistry::instance().has(type))
                fail(source, w, "unknown component type '" + type + "'");
        }
    }
    if (d.contains("children")) {
        const auto& ch = d["children"];
        if (!ch.is_array()) fail(source, where, "children: expected an array");
        for (std::size_t i = 0; i < ch.size(); ++i) {
            std::string name =
                ch[i].is_object() ? ch[i].value("name", std::string()) : std::string();
            check(ch[i], source,
                  where + "/" + (name.empty() ? "children[" + std::to_string(i) + "]" : name));
        }
    }
}

GameObject* buildInto(const json::Value& d, GameObject* parent, const std::string& source,
                      const std::string& where, bool isRoot) {
    GameObject* o = GameObject::Create(d.value("name", std::string("GameObject")), parent);
    // The root is built inactive, then woken as a whole: Awake sees the complete tree.
    if (isRoot) Engine::current().beginConstruction(*o);
    if (d.contains("tag")) o->setTag(d["tag"].get<std::string>());
    Transform& t = o->transform();
    if (d.contains("position"))
        t.setLocalPosition(readVector(d["position"], source, where, "position", {}));
    if (d.contains("scale"))
        t.setLocalScale(readVector(d["scale"], source, where, "scale", {1, 1, 1}));
    if (d.contains("rotation")) t.setLocalRotation(d["rotation"].get<float>());
    if (d.contains("active")) o->SetActive(d["active"].get<bool>());
    if (d.contains("components")) {
        for (const json::Value& c : d["components"]) {
            std::string type = c["type"].get<std::string>();
            auto component = ComponentRegistry::instance().create(type);
            if (!component) fail(source, where, "unknown component type '" + type + "'");
            json::RecordReader fields(c, source + ": " + where + "/" + type);
            component->configure(fields);
            o->addComponent(std::move(component));
        }
    }
    if (d.contains("children")) {
        for (const json::Value& c : d["children"]) {
            buildInto(c, o, source, where + "/" + c.value("name", std::string("GameObject")),
                      false);
        }
    }
    return o;
}

}  // namespace

Prefab::Prefab(json::Value description, std::string source)
    : description_(std::move(description)), source_(std::move(source)) {}

std::shared_ptr<const Prefab> Prefab::fromText(const std::string& text, const std::string& source) {
    json::Value d = json::parse(text, source);
    check(d, source, d.is_object() ? d.value("name", std::string("root")) : std::string("root"));
    return std::make_shared<Prefab>(std::move(d), source);
}

GameObject* Prefab::instantiate(GameObject* parent) const {
    return buildObject(description_, parent, source_,
                       description_.value("name", std::string("root")));
}

GameObject* buildObject(const json::Value& description, GameObject* parent,
                        const std::string& source, const std::string& where) {
    check(description, source, where);
    Engine& engine = Engine::current();
    std::size_t before = parent ? parent->children().size() : engine.roots().size();
    GameObject* root = nullptr;
    try {
        root = buildInto(description, parent, source, where, true);
    } catch (...) {
        // Remove the partly built tree; it never woke.
        const auto& list = parent ? parent->children() : engine.roots();
        if (list.size() > before) {
            GameObject* partial = list[before];
            engine.endConstruction(*partial);
            GameObject::Destroy(partial);
        }
        throw;
    }
    engine.endConstruction(*root);
    return root;
}

}  // namespace engine
