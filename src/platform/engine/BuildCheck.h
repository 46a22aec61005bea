#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// Builds templates and scenes the way the game will (shape, component classes, every field
// each component reads, the art it names) without waking anything: the tree is built under an
// inactive object of a scratch engine, so no behaviour's Awake or Start runs and nothing is
// left behind. For checks of a data folder before any battle needs it. Problems name the
// file and the place; a warning a component gives while it is built (missing art, say) counts
// as one, prefixed with the file.
class BuildCheck {
public:
    // What the caller needs of what was built, as problems "PLACE: what" (the file is put in
    // front): a template's root, or the object the scene's roots were built under.
    using Inspect = std::function<std::vector<std::string>(const GameObject& built)>;

    // Resources/<resourcePath>.json ("Prefab/Enemy/1001"); at most one problem of the build:
    // the first fault stops it, as it would stop the pool. A template that builds is inspected.
    static std::vector<std::string> templateProblems(const std::string& resourcePath,
                                                     const Inspect& inspect = {});
    // Scenes/<name>.json: the file's fault, or one problem per object that would be left out;
    // a scene that builds whole is inspected.
    static std::vector<std::string> sceneProblems(const std::string& name,
                                                  const Inspect& inspect = {});
};

}  // namespace engine
