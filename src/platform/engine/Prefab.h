#pragma once

#include <memory>
#include <string>

#include "platform/json/Json.h"

namespace engine {

class GameObject;

// An object template: the description of an object tree (names, tags, transforms, components
// with their preset fields, children), read from a data file. See docs/engine.md for the format.
class Prefab {
public:
    // Checks the description's shape, once: instances are built without checking again.
    // Throws engine::Error naming the file and the place.
    static std::shared_ptr<const Prefab> fromText(const std::string& text,
                                                  const std::string& source);

    const json::Value& description() const { return description_; }
    const std::string& source() const { return source_; }

    // Builds the tree under parent (top level when null); the new objects wake once complete.
    GameObject* instantiate(GameObject* parent) const;

private:
    Prefab(json::Value description, std::string source);

    json::Value description_;
    std::string source_;
};

// Builds one object description (shared by templates and scene files).
GameObject* buildObject(const json::Value& description, GameObject* parent,
                        const std::string& source, const std::string& where);

}  // namespace engine
