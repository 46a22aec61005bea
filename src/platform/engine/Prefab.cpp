#include "platform/engine/Prefab.h"

#include "platform/base/Error.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/json/ObjectReader.h"

namespace engine {
namespace {

using json::ObjectReader;

[[noreturn]] void fail(const std::string& source, const std::string& where,
                       const std::string& what) {
    throw Error(source + ": " + where + ": " + what);
}

// [x, y] or [x, y, z]; a single number means x and y. Checked by check() before building.
Vec3 vectorOf(const json::Value& v, Vec3 fallback) {
    // The fallback supplies only z here: a scale of 2 with fallback (1, 1, 1) becomes (2, 2, 1),
    // and a position [3, 4] with fallback 0 becomes (3, 4, 0).
    if (v.is_number()) {
        float f = v.get<float>();
        return {f, f, fallback.z};
    }
    return {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : fallback.z};
}

void checkVector(ObjectReader& r, const char* member) {
    const json::Value* v = r.get(member);
    // The member is optional, and a lone number is the short form that vectorOf spreads over x and
    // y.
    if (!v || ObjectReader::isFloat(*v)) return;
    bool ok = v->is_array() && v->size() >= 2 && v->size() <= 3;
    for (std::size_t i = 0; ok && i < v->size(); ++i) ok = ObjectReader::isFloat((*v)[i]);
    if (!ok) r.wrong(member, "[x, y] or [x, y, z] (numbers)", *v);
}

// The place of a child in messages: its parent's place and its name (or index).
std::string childPlace(const std::string& where, const json::Value& child, std::size_t index) {
    std::string name;
    // Runs before the child itself is checked, so it must cope with any JSON value: one that is no
    // object, or has no string name, is called by its index, such as "root/children[2]".
    if (child.is_object())
        if (auto it = child.find("name"); it != child.end() && it->is_string())
            name = it->get<std::string>();
    return where + "/" +
           (name.empty() ? "children[" + std::to_string(index) + "]" : ObjectReader::cut(name));
}

// Checks the shape of one object description and its children, naming the place of a fault.
// depth: how many objects enclose it; checked before going down so no file overflows the stack.
void check(const json::Value& d, const std::string& source, const std::string& where, int depth) {
    ObjectReader r(d, source, where);
    // The values read here are not used; the calls serve only the check, and buildInto reads the
    // description again.
    r.text("name", "");
    r.text("tag", "");
    r.flag("active", true);
    r.number("rotation", 0);
    checkVector(r, "position");
    checkVector(r, "scale");
    if (const json::Value* cs = r.get("components")) {
        if (!cs->is_array()) r.wrong("components", "a list of components", *cs);
        for (std::size_t i = 0; i < cs->size(); ++i) {
            // A component's other members are its preset fields, read by its configure.
            ObjectReader c((*cs)[i], source, where + "/components[" + std::to_string(i) + "]");
            const json::Value& type = c.require("type", "the component's class name");
            if (!type.is_string()) c.wrong("type", "a string", type);
            // Asking the registry now means an unknown type is reported before any object is
            // created.
            if (!ComponentRegistry::instance().has(type.get<std::string>()))
                c.fail("unknown component type '" + ObjectReader::cut(type.get<std::string>()) +
                       "'");
        }
    }
    if (const json::Value* ch = r.get("children")) {
        if (!ch->is_array()) r.wrong("children", "a list of objects", *ch);
        for (std::size_t i = 0; i < ch->size(); ++i) {
            std::string place = childPlace(where, (*ch)[i], i);
            // The root has depth 1, so an object at depth kMaxNesting may exist but may not have
            // children; buildInto applies the same limit.
            if (depth >= json::kMaxNesting)
                fail(source, place,
                     "objects nested more than " + std::to_string(json::kMaxNesting) +
                         " levels deep");
            check((*ch)[i], source, place, depth + 1);
        }
    }
    r.finish("an object (name, tag, active, position, scale, rotation, components, children)");
}

std::string rootPlace(const json::Value& d) {
    if (d.is_object())
        if (auto it = d.find("name"); it != d.end() && it->is_string())
            return ObjectReader::cut(it->get<std::string>());
    return "root";
}

GameObject* buildInto(const json::Value& d, GameObject* parent, const std::string& source,
                      const std::string& where, int depth) {
    if (depth > json::kMaxNesting)
        fail(source, where,
             "objects nested more than " + std::to_string(json::kMaxNesting) + " levels deep");
    GameObject* o = GameObject::Create(d.value("name", std::string("GameObject")), parent);
    // The root is built inactive, then woken as a whole: Awake sees the complete tree.
    if (depth == 1) Engine::current().beginConstruction(*o);
    if (d.contains("tag")) o->setTag(d["tag"].get<std::string>());
    Transform& t = o->transform();
    if (d.contains("position")) t.setLocalPosition(vectorOf(d["position"], {}));
    if (d.contains("scale")) t.setLocalScale(vectorOf(d["scale"], {1, 1, 1}));
    if (d.contains("rotation")) t.setLocalRotation(d["rotation"].get<float>());
    // Inside an unfinished tree this records activeSelf_ for later; the object does not wake here.
    if (d.contains("active")) o->SetActive(d["active"].get<bool>());
    if (d.contains("components")) {
        for (const json::Value& c : d["components"]) {
            std::string type = c["type"].get<std::string>();
            auto component = ComponentRegistry::instance().create(type);
            if (!component) fail(source, where, "unknown component type '" + type + "'");
            json::RecordReader fields(c, source + ": " + where + "/" + type);
            // Preset fields are read before the component is attached: addComponent sets its
            // object and tells the engine only afterwards, so configure must not rely on its
            // object.
            component->configure(fields);
            o->addComponent(std::move(component));
        }
    }
    if (d.contains("children")) {
        const json::Value& ch = d["children"];
        // Children are built after this object's own components, in list order; the call with
        // depth + 1 also keeps beginConstruction to the root.
        for (std::size_t i = 0; i < ch.size(); ++i)
            buildInto(ch[i], o, source, childPlace(where, ch[i], i), depth + 1);
    }
    return o;
}

// Builds a description check() has passed, waking the tree once it is complete.
GameObject* buildChecked(const json::Value& description, GameObject* parent,
                         const std::string& source, const std::string& where) {
    Engine& engine = Engine::current();
    std::size_t before = parent ? parent->children().size() : engine.roots().size();
    GameObject* root = nullptr;
    try {
        root = buildInto(description, parent, source, where, 1);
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

}  // namespace

Prefab::Prefab(json::Value description, std::string source)
    : description_(std::move(description)), source_(std::move(source)) {}

std::shared_ptr<const Prefab> Prefab::fromText(const std::string& text, const std::string& source) {
    json::Value d = json::parse(text, source);
    check(d, source, rootPlace(d), 1);
    return std::shared_ptr<const Prefab>(new Prefab(std::move(d), source));
}

GameObject* Prefab::instantiate(GameObject* parent) const {
    // Checked once, when the template was read: a pool that makes one more copy does not
    // walk the description's rules again.
    return buildChecked(description_, parent, source_, rootPlace(description_));
}

GameObject* buildObject(const json::Value& description, GameObject* parent,
                        const std::string& source, const std::string& where) {
    check(description, source, where, 1);
    return buildChecked(description, parent, source, where);
}

}  // namespace engine
