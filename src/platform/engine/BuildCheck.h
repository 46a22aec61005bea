#pragma once

#include <string>
#include <vector>

namespace engine {

// Builds templates and scenes the way the game will (shape, component classes, every field
// each component reads, the art it names) without waking anything: the tree is built under an
// inactive object of a scratch engine, so no behaviour's Awake or Start runs and nothing is
// left behind. For checks of a data folder before any battle needs it. Problems name the
// file and the place; a warning a component gives while it is built (missing art, say) counts
// as one, prefixed with the file.
class BuildCheck {
public:
    // Resources/<resourcePath>.json ("Prefab/Enemy/1001"); at most one problem: the first
    // fault stops the build, as it would stop the pool.
    static std::vector<std::string> templateProblems(const std::string& resourcePath);
    // Scenes/<name>.json: the file's fault, or one problem per object that would be left out.
    static std::vector<std::string> sceneProblems(const std::string& name);
};

}  // namespace engine
