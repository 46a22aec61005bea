#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/UIPackage.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

// A picture is laid out by the UI at the size the sprites and the image cache read from the
// same file: the root tag's width/height (units, exponents), else its viewBox, kept in range.
TEST(ItemSizeTest, PackagesAndSpritesReadTheSameSize) {
    testsupport::TempFolder folder;
    engine::Engine engine(testsupport::engineConfig(folder.path().string()));
    struct Case {
        const char* file;
        const char* svg;
        engine::Vec2 size;
    };
    const Case cases[] = {
        {"exponent.svg", R"(<svg width="12e1" height="3E1">)", {120, 30}},
        {"percent.svg", R"(<svg width="100%" height="100%" viewBox="0 0 40 20">)", {40, 20}},
        {"mm.svg", R"(<svg width="25.4mm" height="1in">)", {96, 96}},
        {"huge.svg", R"(<svg width="1e30" height="64">)", {8192, 64}},
        {"stroke.svg", R"(<svg stroke-width="9" width="5" height="6">)", {5, 6}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        folder.write(k.file, k.svg);
        const ui::PackageItem* item = ui::UIPackage::GetItemByURL(k.file);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(ui::UIPackage::GetItemSize(*item), k.size);
        EXPECT_EQ(engine::RenderWorld::current().artSize(k.file), k.size);
    }
}

}  // namespace
