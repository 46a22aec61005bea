/*
 * Walks a component's definition tree depth first, building each text's key from the names on the
 * way down. Every key goes to two places: with the package prefix into the definition, and without
 * it into the caller's map with the authored text.
 */
#include "platform/ui/TextKeys.h"

#include <set>
#include <vector>

#include "platform/ui/PackageDefs.h"

namespace ui::text_keys {
namespace {

struct Assigner {
    const std::string& package;
    std::map<std::string, std::string>& entries;

    void text(std::string& keyOut, const std::string& key, const std::string& authored) {
        keyOut = qualified(package, key);
        // A key met again overwrites the earlier entry.
        entries[key] = authored;
    }

    // parentControllers: the controllers of the component the object sits in (its gears').
    void walk(ObjectDef& def, const std::string& key,
              const std::vector<ControllerDef>* parentControllers) {
        // A reference of another type counts only if it overrides the text.
        bool hasText = def.type == ObjectType::Text || def.type == ObjectType::Button ||
                       (def.isRef && (def.overrides & override_bits::kText));
        if (hasText && !def.text.empty()) text(def.textKey, key, def.text);
        for (Gear& g : def.gears) {
            // The top component has no parent controllers, so its own text gears get no keys here.
            if (g.kind != GearKind::Text || !parentControllers) continue;
            const ControllerDef* c = nullptr;
            for (const ControllerDef& cd : *parentControllers)
                if (cd.name == g.controller) c = &cd;
            if (!c) continue;
            for (auto& [page, value] : g.values)
                if (const auto* s = std::get_if<std::string>(&value);
                    s && page >= 0 && page < static_cast<int>(c->pages.size()))
                    text(g.textKeys[page], key + "@" + c->name + "=" + c->pages[page], *s);
        }
        // Kept parallel to refTexts, one key per entry in the same order; clearing first stops a
        // second run from doubling the list.
        def.refTextKeys.clear();
        for (auto& [path, value] : def.refTexts) {
            def.refTextKeys.emplace_back();
            text(def.refTextKeys.back(), key + "/" + path, value);
        }
        std::set<std::string> named;
        for (std::size_t i = 0; i < def.children.size(); ++i) {
            ObjectDef& child = def.children[i];
            std::string name = child.name;
            // The index makes the name unique among siblings: a second "label" at index 3 becomes
            // "label#3", an unnamed child there "#3". Reordering such children changes their keys.
            if (name.empty() || !named.insert(name).second) {
                name += '#';  // in steps: GCC 12 -O2 warns (-Wrestrict) on "#" + to_string
                name += std::to_string(i);
            }
            walk(child, key + "/" + name, &def.controllers);
        }
    }
};

}  // namespace

std::string qualified(const std::string& packageName, const std::string& key) {
    return packageName + "/" + key;
}

void assign(ObjectDef& component, const std::string& packageName, const std::string& componentName,
            std::map<std::string, std::string>& entries) {
    Assigner{packageName, entries}.walk(component, componentName, nullptr);
}

}  // namespace ui::text_keys
