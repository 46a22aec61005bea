#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Names taken from data that end up in file paths: pool and template names, enemy and weapon
// ids, clip names, UI package and item names, art paths. Each may only name a file inside the
// assets folder, so a name is a plain name (letters, digits, '_', '-' and '.', not starting
// with '.', no "..": no separator, nothing a file system or a shell reads specially) and a path
// is plain names joined by single '/'. Every loader that turns a name into a path asks here.
class AssetName {
public:
    static constexpr std::size_t kMaxLength = 128;  // of one name
    static constexpr std::size_t kMaxPathLength = 1024;

    static bool isPlain(std::string_view name);
    // "art/player.svg", "Prefab/Enemy/1001": one or more plain names joined by single '/'.
    static bool isPath(std::string_view path);

    // Why the name or path is refused ("" when it is not): the offending text (cut short)
    // and the rule it breaks.
    static std::string problem(std::string_view name);
    static std::string pathProblem(std::string_view path);

    // Throw engine::Error "WHERE: PROBLEM" for a name or path that is refused.
    static void require(std::string_view name, const std::string& where);
    static void requirePath(std::string_view path, const std::string& where);

    // Outside text as messages quote it: at most about 60 bytes, never a split UTF-8 character.
    static std::string quote(std::string_view text);
};

}  // namespace engine
