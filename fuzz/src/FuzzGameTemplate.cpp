#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "LogWatch.h"
#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/ScriptCommands.h"
#include "app/ScriptDriver.h"
#include "battle/GameController.h"
#include "platform/base/Error.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Prefab.h"
#include "screens/UIManager.h"
#include "support/TempFolder.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

// The first shipped template that carries each class, by class name.
const std::map<std::string, json::Value>& shippedTemplates() {
    static const std::map<std::string, json::Value> templates = [] {
        std::map<std::string, json::Value> out;
        std::vector<fs::path> files;
        for (const auto& e :
             fs::recursive_directory_iterator(fs::path(sourceAssetsDir()) / "Resources/Prefab"))
            if (e.path().extension() == ".json") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        std::function<void(const json::Value&, const json::Value&)> collect =
            [&](const json::Value& root, const json::Value& object) {
                if (auto cs = object.find("components"); cs != object.end())
                    for (const json::Value& c : *cs) out.emplace(c.value("type", ""), root);
                if (auto ch = object.find("children"); ch != object.end())
                    for (const json::Value& child : *ch) collect(root, child);
            };
        for (const fs::path& f : files) {
            json::Value root = json::parse(readFile(f), f.string());
            collect(root, root);
        }
        return out;
    }();
    return templates;
}

// Puts `component` in place of the first component of its class in the tree; false if none.
bool replaceComponent(json::Value& object, const json::Value& component) {
    if (auto cs = object.find("components"); cs != object.end())
        for (json::Value& c : *cs)
            if (c.value("type", "") == component["type"]) {
                c = component;
                return true;
            }
    if (auto ch = object.find("children"); ch != object.end())
        for (json::Value& child : *ch)
            if (replaceComponent(child, component)) return true;
    return false;
}

// One battle for the whole process, played as `survivor --battle --invincible` plays it: a fresh
// one for every input would cost the whole start-up (a second per input). The character cannot
// die; a battle that ended anyway (a fuzzed boss killed) is left through the settlement and a
// new one started, as the player and the scripts do.
class Battle {
public:
    static Battle& get() {
        static Battle battle;
        return battle;
    }
    void frames(int n) { run("frames " + std::to_string(n) + "\n"); }
    // After an input: the battle still running, or a new one.
    void keepGoing() {
        if (GameController::Instance() && !UIManager::getInstance().findUI("SettlementView"))
            return;
        run("click SettlementView/n7\nframes 3\nbattle\nframes 3\n");
    }

private:
    Battle() {
        Options options;
        options.headless = true;
        options.battle = true;
        options.invincible = true;
        options.seed = 1;
        options.assetsDir = sourceAssetsDir();
        options.saveDir = saves_.path().string();
        registerComponentsOnce();
        game_ = std::make_unique<Game>(options);
        if (!game_->ready()) throw std::logic_error("game_template: the game did not start");
    }
    void run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        ScriptDriver(ScriptCommands::builtIn(), *game_, in, out).run();
    }

    testsupport::TempFolder saves_;
    std::unique_ptr<Game> game_;
};

}  // namespace

// An object template built around one of the game's real classes, dropped into a running
// battle and played for half a second of game time. The input's first line names the class
// (a name that is not registered picks one by its bytes, so every input reaches some class);
// the rest is the JSON object of that component's preset fields. The component goes in place
// of its class in the first shipped template that carries it (an enemy's body and collider come
// along), or alone on an object of its own. Found besides crashes: an exception other than
// engine::Error out of the template reader, an over-long message.
int fuzzGameTemplate(const uint8_t* data, size_t size) {
    LogWatch log;
    std::string text(asText(data, size));
    std::string name = text.substr(0, text.find('\n'));
    std::string fields = name.size() < text.size() ? text.substr(name.size() + 1) : "{}";
    Battle& battle = Battle::get();
    const std::vector<std::string> classes = engine::ComponentRegistry::instance().names();
    if (!engine::ComponentRegistry::instance().has(name))
        name = classes[std::hash<std::string>{}(name) % classes.size()];
    try {
        json::Value component = json::parse(fields, "Resources/Prefab/Fuzz.json");
        if (!component.is_object()) return 0;
        component["type"] = name;
        json::Value description = json::Value::object();
        auto shipped = shippedTemplates().find(name);
        if (shipped != shippedTemplates().end()) {
            description = shipped->second;
            replaceComponent(description, component);
        } else {
            description["name"] = "Fuzz";
            description["components"] = json::Value::array({component});
        }
        auto prefab =
            engine::Prefab::fromText(json::write(description), "Resources/Prefab/Fuzz.json");
        engine::ObjectRef object(prefab->instantiate(nullptr));
        if (engine::GameObject* o = object.get()) o->transform().setPosition({1.5f, 0.5f, 0});
        battle.frames(30);
        if (engine::GameObject* o = object.get()) engine::GameObject::Destroy(o);
        battle.frames(2);
    } catch (const engine::Error& e) {
        checkMessage(e.what(), "game template");
    }
    battle.keepGoing();
    log.check("game template");
    return 0;
}

}  // namespace fuzz
