// Every loader that turns a name into a file path refuses a name that could leave the assets
// folder, with a message quoting the name; nothing outside the folder is ever read. The assets
// folder here sits inside a temporary folder that also holds readable "secret" files where the
// bad names would lead.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioComponents.h"
#include "platform/audio/ClipCache.h"
#include "platform/base/AssetName.h"
#include "platform/base/Error.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/GLoader.h"
#include "platform/ui/UIPackage.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::AssetName;
using engine::Resources;

// A template (and package) and a picture, complete and readable, outside the assets folder and
// at its top, where the names below lead.
constexpr const char* kSecretJson = R"({"name": "Secret"})";
constexpr const char* kSecretSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"></svg>)";

struct Outside {
    Outside() {
        fs::create_directories(top.path() / "assets/Resources/Prefab");
        fs::create_directories(top.path() / "assets/Scenes");
        for (const char* name : {"secret.json", "assets/secret.json"}) top.write(name, kSecretJson);
        top.write("secret.svg", kSecretSvg);
    }
    testsupport::TempFolder top;
};

class NamesBecomePaths : public Outside, public testsupport::EngineTest {
protected:
    NamesBecomePaths() : EngineTest((top.path() / "assets").string()) {
        engine::registerRenderComponents();
        audio::registerAudioComponents();
    }

    // What a call said: its exception, or the log lines it wrote.
    static std::string said(const std::function<void()>& call) {
        testsupport::LogCapture log;
        try {
            call();
        } catch (const engine::Error& e) {
            return e.what();
        }
        std::string out;
        for (const auto& line : log.lines) out += line.text + "\n";
        return out;
    }
};

// Names that lead from each loader's folder to a secret file, or that no file system should see.
const std::vector<std::string> kBadNames = {"../../secret",
                                            "../../../secret",
                                            "/tmp/secret",
                                            "Prefab/../../secret",
                                            "a b",
                                            "名字",
                                            std::string("x\0/../../secret", 15)};

struct Loader {
    const char* name;
    // Tries the bad name; true when it was refused (nothing loaded), or throws engine::Error.
    std::function<bool(const std::string&)> refuses;
    bool explains = true;  // says why, in an exception or a log line
};

TEST_F(NamesBecomePaths, EveryLoaderRefusesAndQuotesTheName) {
    const std::vector<Loader> loaders = {
        {"Resources::readText",
         [](const std::string& n) { return !Resources::readText(n + ".json"); }},
        {"Resources::exists", [](const std::string& n) { return !Resources::exists(n + ".json"); },
         false},
        {"Resources::LoadPrefab",
         [](const std::string& n) { return Resources::LoadPrefab(n) == nullptr; }},
        {"UIPackage::AddPackage",
         [](const std::string& n) { return ui::UIPackage::AddPackage(n) == nullptr; }},
        {"ClipCache::Load", [](const std::string& n) { return !audio::ClipCache::Load(n); }},
        {"UIPackage::GetItemByURL",
         [](const std::string& n) { return !ui::UIPackage::GetItemByURL(n + ".svg"); }, false},
        {"scene load",
         [this](const std::string& n) {
             engine_.loadSceneNow(n);
             return engine_.roots().empty();
         }},
    };
    for (const Loader& loader : loaders) {
        for (const std::string& bad : kBadNames) {
            SCOPED_TRACE(std::string(loader.name) + " " + AssetName::quote(bad));
            bool refused = true;  // by an exception, unless the call returns
            std::string message = said([&] { refused = loader.refuses(bad); });
            EXPECT_TRUE(refused);
            if (!loader.explains) continue;
            // Refused for its name, not for what a file there held, and quoted as the checker
            // quotes it (a control character escaped).
            EXPECT_TRUE(message.find("is not a plain name") != message.npos ||
                        message.find("is not a path inside the assets folder") != message.npos)
                << message;
            std::string shown = AssetName::quote(bad);
            shown = shown.substr(1, std::min<std::size_t>(shown.size() - 2, 8));
            EXPECT_NE(message.find(shown), std::string::npos) << message;
        }
    }
}

// A template or scene object names art and clips by path: the message names the file, the
// object, the component and the member.
TEST_F(NamesBecomePaths, TemplateMembersThatNameFilesAreChecked) {
    struct Case {
        const char* component;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"type": "SpriteRenderer", "sprite": "../../secret.svg"})",
         "Resources/Prefab/Thing.json: Thing/SpriteRenderer: sprite: '../../secret.svg' is not a "
         "path inside the assets folder"},
        {R"({"type": "ParticleSystem", "texture": "/tmp/secret.svg"})",
         "Thing/ParticleSystem: texture: '/tmp/secret.svg' is not a path"},
        {R"({"type": "AudioSource", "clip": "Audio/../../../secret"})",
         "Thing/AudioSource: clip: 'Audio/../../../secret' is not a path"},
        {R"({"type": "Animator", "states": [{"frames": ["art/a.svg", "../secret.svg"]}]})",
         "Thing/Animator: states[0].frames: '../secret.svg' is not a path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        top.write("assets/Resources/Prefab/Thing.json",
                  std::string(R"({"name": "Thing", "components": [)") + c.component + "]}");
        std::string message = said([] {
            auto prefab = engine::Prefab::fromText(
                *Resources::readText("Resources/Prefab/Thing.json"), "Resources/Prefab/Thing.json");
            engine::GameObject::Instantiate(*prefab);
        });
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        frames(1);
        EXPECT_EQ(engine::GameObject::Find("Thing"), nullptr) << "the partial object is gone";
    }
    // "" keeps meaning "none".
    top.write("assets/Resources/Prefab/Thing.json",
              R"({"name": "Thing", "components": [{"type": "AudioSource", "clip": ""}]})");
    EXPECT_NE(engine::GameObject::Instantiate(*Resources::LoadPrefab("Prefab/Thing")), nullptr);
}

TEST_F(NamesBecomePaths, ALoaderSaysWhyItsAddressIsRefused) {
    struct Case {
        const char* url;
        const char* expected;
    };
    const Case cases[] = {
        {"ui://XZJM/../../../secret",
         "UI loader 'icon': item '../../../secret' is not a plain name"},
        {"ui://../XZJM/title", "UI loader 'icon': package '..' is not a plain name"},
        {"../secret.svg",
         "UI loader 'icon': '../secret.svg' is not a path inside the assets folder"},
    };
    for (const Case& c : cases) {
        ui::GLoader loader;
        loader.name = "icon";
        testsupport::LogCapture log;
        loader.setUrl(c.url);
        EXPECT_TRUE(loader.assetPath().empty());
        ASSERT_EQ(log.lines.size(), 1u) << c.url;
        EXPECT_NE(log.lines[0].text.find(c.expected), std::string::npos) << log.lines[0].text;
    }
}

}  // namespace
