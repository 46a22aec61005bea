// UI package files that went bad: every case of the corruption table is refused with one clear
// message naming the file, and no package is added; a package that still reads builds every
// component and draws it. Real files in a temporary assets folder, added as screens add them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/base/Error.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/UIPackage.h"
#include "support/Corruptions.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Corruption;

// A complete package from the source tree, used as the good original that the cases are derived
// from.
const fs::path kFixture = fs::path(SURVIVOR_SOURCE_DIR) / "tests/fixtures/uipk/Resources/uipk";

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as empty text.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Children nested `depth` components deep inside the package's one component.
std::string nestedChildren(int depth) {
    // The depth counts the leaf: 1 puts the text directly in A, and 3 puts it inside two nested
    // components. Each loop runs depth - 1 times, so every opened component is closed again.
    std::string text = R"({"name": "Test", "components": {"A": {"children": [)";
    for (int i = 0; i < depth - 1; ++i) text += R"({"type": "component", "children": [)";
    text += R"({"type": "text", "name": "leaf"})";
    for (int i = 0; i < depth - 1; ++i) text += "]}";
    return text + "]}}}";
}

TEST(CorruptPackages, EveryCaseIsOneClearMessageAndAddsNoPackage) {
    // The hand-written cases are well-formed JSON with wrong content, so the parser alone would
    // accept them. The size 3.5e38, for example, is a fine double but lies above the largest
    // float, about 3.4e38.
    const auto cases = testsupport::corruptionsOf(
        readAll(kFixture / "Test.json"),
        {
            {"a list at the top", "[]"},
            {"components a list", R"({"name": "Test", "components": []})"},
            {"items a number", R"({"name": "Test", "items": 5})"},
            {"children not a list", R"({"name": "Test", "components": {"A": {"children": 5}}})"},
            {"a child type that is a number",
             R"({"name": "Test", "components": {"A": {"children": [{"type": 3}]}}})"},
            {"a child position that is text",
             R"({"name": "Test", "components": {"A": {"children": [{"type": "text", "xy": "left"}]}}})"},
            {"a size beyond a float",
             R"({"name": "Test", "components": {"A": {"size": [3.5e38, 10]}}})"},
            {"children nested 300 deep", nestedChildren(300)},
            {"the wrong package name", R"({"name": "Other"})"},
        });
    const std::string file = "Resources/uipk/Test.json";
    for (const Corruption& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder assets;
        fs::create_directories(assets.path() / "Resources/uipk");
        // The package's other files are copied intact, so the JSON file is the one thing that
        // differs between cases.
        fs::copy(kFixture / "Test", assets.path() / "Resources/uipk/Test",
                 fs::copy_options::recursive);
        testsupport::materialise(c, assets.path() / file);
        // Declared after the folder and thus destroyed before it, at the end of each round.
        engine::Engine engine(testsupport::engineConfig(assets.path().string()));
        ui::GRoot root;
        std::string error;
        testsupport::LogCapture log;
        try {
            // Adding, building, updating and drawing share one try block, so a package that loads
            // but fails later is caught as well. An exception of another type is not caught here
            // and fails the test.
            ui::UIPackage* pkg = ui::UIPackage::AddPackage("uipk/Test");
            for (const std::string& name : pkg->componentNames())
                root.AddChild(ui::UIPackage::CreateObject("Test", name));
            root.update(testsupport::kFrame, testsupport::kFrame);
            render::DrawList list;
            root.render(list);
        } catch (const engine::Error& e) {
            error = e.what();
        }
        // Some changes leave a readable package. It must then get through all the steps above and
        // put something on the root.
        if (c.stillValid) {
            EXPECT_EQ(error, "");
            EXPECT_GT(root.numChildren(), 0);
            continue;
        }
        // An error thrown while building or drawing would leave the package registered and fail
        // here, so bad content has to be refused inside AddPackage.
        EXPECT_EQ(ui::UIPackage::GetByName("Test"), nullptr) << "a broken package was added";
        EXPECT_NE(error.find(file), std::string::npos) << error.substr(0, 300);
        // The message stays bounded however large the bad value in the file is.
        EXPECT_LE(error.size(), 4096u) << error.substr(0, 200);
        // The thrown error is the whole report; logging it too would tell the same fault twice.
        EXPECT_TRUE(log.lines.empty()) << "said twice: " << log.lines[0].text.substr(0, 200);
    }
}

}  // namespace
