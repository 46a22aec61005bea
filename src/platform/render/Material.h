#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// Named integer properties a renderer reads when drawing ("_BeAttack" 1 draws the sprite white).
// Each renderer owns its own material, so setting a property changes that renderer only.
class Material {
public:
    void SetInt(const std::string& name, int value) {
        for (auto& p : ints_) {
            if (p.first == name) {
                p.second = value;
                return;
            }
        }
        ints_.emplace_back(name, value);
    }
    // 0 for a property never set.
    int GetInt(const std::string& name) const {
        for (const auto& p : ints_)
            if (p.first == name) return p.second;
        return 0;
    }
    bool HasProperty(const std::string& name) const {
        for (const auto& p : ints_)
            if (p.first == name) return true;
        return false;
    }

private:
    std::vector<std::pair<std::string, int>> ints_;  // a handful at most: a list beats a map
};

}  // namespace engine
