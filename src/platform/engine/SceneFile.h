#pragma once

#include <string>

#include "platform/json/Json.h"

namespace engine {

// A scene's file: Scenes/<name>.json under the assets folder, an object whose one member
// "objects" lists the object descriptions of the scene's root objects, in order.
class SceneFile {
public:
    // "Scenes/<name>.json"; the name must be a plain name (AssetName).
    static std::string path(const std::string& name);
    // The scene's list of object descriptions. Throws engine::Error naming the file (and the
    // place) when it cannot be read, parsed or has another shape.
    static json::Value objects(const std::string& name);
};

}  // namespace engine
