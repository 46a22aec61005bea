/*
 * Turns a scene name into its object list: the name is checked and made into a path, the text read
 * and parsed, and the top level's shape checked before the list is returned.
 */
#include "platform/engine/SceneFile.h"

#include "platform/base/AssetName.h"
#include "platform/base/Error.h"
#include "platform/engine/Resources.h"
#include "platform/json/ObjectReader.h"

namespace engine {

std::string SceneFile::path(const std::string& name) {
    AssetName::require(name, "scene");
    return "Scenes/" + name + ".json";
}

json::Value SceneFile::objects(const std::string& name) {
    const std::string file = path(name);
    auto text = Resources::readTextOrThrow(file);
    // Empty here means nothing is at the path; a refused file has thrown already.
    if (!text) throw Error("scene '" + name + "': cannot read " + Resources::fullPath(file));
    json::Value scene = json::parse(*text, file);
    json::ObjectReader top(scene, file, "top level");
    json::Value objects = top.require("objects", "the scene's objects");
    if (!objects.is_array()) top.wrong("objects", "a list of objects", objects);
    top.finish("a scene (objects)");
    return objects;
}

}  // namespace engine
