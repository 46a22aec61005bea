#include "app/TemplateCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/engine/BuildCheck.h"

namespace {

constexpr const char* kNone = "-";
constexpr const char* kScenes[] = {"GamePrepareScene", "FightScene"};

// The next ": "-separated part of rest, taken off it; "" when there is none.
std::string takePart(std::string& rest) {
    std::size_t cut = rest.find(": ");
    if (cut == std::string::npos) return {};
    std::string part = rest.substr(0, cut);
    rest.erase(0, cut + 2);
    return part;
}

// Resource paths of every template file, "Prefab/Enemy/1001", sorted.
std::vector<std::string> templatePaths(const std::string& assetsDir) {
    namespace fs = std::filesystem;
    const fs::path resources = fs::path(assetsDir) / "Resources";
    std::vector<std::string> paths;
    std::error_code ec;
    fs::recursive_directory_iterator it(resources / "Prefab", ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".json") continue;
        fs::path relative = fs::relative(it->path(), resources, ec).replace_extension();
        paths.push_back(relative.generic_string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace

DataProblem problemOf(const std::string& file, const std::string& message) {
    DataProblem p{file, kNone, kNone, message};
    if (message.rfind(file, 0) != 0) return p;
    std::string rest = message.substr(file.size());
    int line = 0, column = 0, used = 0;
    if (std::sscanf(rest.c_str(), ":%d:%d: %n", &line, &column, &used) == 2 && used > 0) {
        p.message = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                    rest.substr(static_cast<std::size_t>(used));
        return p;
    }
    if (rest.rfind(": ", 0) != 0) return p;
    rest.erase(0, 2);
    std::string place = takePart(rest);
    if (place.empty()) {
        p.message = rest;
        return p;
    }
    p.key = place;
    // A member name has no spaces; anything else is already the message.
    std::string before = rest;
    std::string member = takePart(rest);
    if (!member.empty() && member.find(' ') == std::string::npos)
        p.field = member;
    else
        rest = before;
    p.message = rest;
    return p;
}

std::vector<DataProblem> checkTemplatesAndScenes(const std::string& assetsDir) {
    std::vector<DataProblem> out;
    for (const std::string& path : templatePaths(assetsDir))
        for (const std::string& m : engine::BuildCheck::templateProblems(path))
            out.push_back(problemOf("Resources/" + path + ".json", m));
    for (const char* scene : kScenes)
        for (const std::string& m : engine::BuildCheck::sceneProblems(scene))
            out.push_back(problemOf(std::string("Scenes/") + scene + ".json", m));
    return out;
}
