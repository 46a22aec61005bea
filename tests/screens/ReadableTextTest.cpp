/*
 * Builds each component of the shipped packages and walks its object tree, then lays out the data
 * tables' descriptions over a range of widths, once for each language. The fixture sets the
 * translation before it adds the packages, so what the tests build afterwards is made with that
 * language in force. Both tests gather their findings as lines in `problems` and report them at
 * the end, so one run lists them together instead of stopping at the first.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/config/LanguageFile.h"
#include "foundation/config/TableText.h"
#include "platform/json/Json.h"
#include "platform/ui/GButton.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GProgressBar.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/GTextField.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Translation.h"
#include "platform/ui/UIPackage.h"
#include "support/EngineFixture.h"
#include "support/ShippedPackages.h"

// Every text of the game as a phone shows it (6 inches across 1334 design pixels: 20 px is
// about 2 mm): at the design size no text is under 20 px and none that wraps over lines (a
// description) under 22, and no line begins with punctuation that closes the line before.
namespace {

// Both limits are compared with the font size times the scales of the objects around the text, not
// with the bare font size.
constexpr float kSmallest = 20;
constexpr float kSmallestDescription = 22;

// Punctuation a line may not begin with, as a reader of Chinese expects.
bool beginsWithClosing(std::string_view line) {
    // The marks are strings and not characters because the Chinese ones take several bytes in
    // UTF-8.
    static constexpr std::string_view kClosing[] = {"。", "，", "、", "！", "？", "：", "；",
                                                    "）", "」", "』", "》", "…",  "％", "】",
                                                    "”",  ".",  ",",  "!",  "?",  ";",  ")"};
    // A line shorter than the mark gives a shorter substring, which can't be equal, so an empty
    // line passes.
    for (std::string_view c : kClosing)
        if (line.substr(0, c.size()) == c) return true;
    return false;
}

// A file that can't be opened gives an empty string here, not an error.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// In each language the game shows (parameter: "zh" or "en").
class ReadableText : public testsupport::EngineTest,
                     public ::testing::WithParamInterface<std::string> {
protected:
    ReadableText() {
        // For "zh" the map stays empty, and the test of the data descriptions takes that as the
        // sign to keep the tables' own texts.
        if (GetParam() != "zh") translation = LanguageFile::read(GetParam());
        ui::Translation::set(GetParam(), translation);
        packages = testsupport::addShippedPackages();
    }

    // Walks a built object: every text it shows, with its size on the design screen.
    void walk(const ui::GObject& o, const std::string& path, float scale) {
        // Scales multiply on the way down: a 30 px text inside a component scaled to 0.5 counts as
        // 15 px and is reported.
        scale *= o.scaleX();
        if (const auto* text = dynamic_cast<const ui::GTextField*>(&o)) {
            ++texts;
            float size = text->fontSize() * scale;
            // A field counts as wrapping when it may break lines, doesn't grow in both directions
            // and has room for two lines: at a font size of 24, a box 40 high is one line and a
            // box 48 high is a description. Height and font size are both unscaled, so the scale
            // doesn't change the answer.
            bool wraps = !text->singleLine() && text->autoSize() != ui::AutoSize::Both &&
                         text->height() >= 2 * text->fontSize();
            float least = wraps ? kSmallestDescription : kSmallest;
            if (size < least)
                problems.push_back(path + ": " + std::to_string(size) + " px, under " +
                                   std::to_string(static_cast<int>(least)));
            if (wraps) checkLines(path, text->text(), text->fontSize(), text->width());
        }
        // A title with a child object of its own is left to the walk over the children below,
        // which measures it as a text field; only a title the button holds itself is checked here.
        if (const auto* button = dynamic_cast<const ui::GButton*>(&o))
            if (!button->title().empty() && !button->FindChild("title") &&
                button->titleStyle().fontSize * scale < kSmallest)
                problems.push_back(path + ": title under " + std::to_string(kSmallest));
        if (const auto* bar = dynamic_cast<const ui::GProgressBar*>(&o))
            if (bar->titleType() != ui::ProgressTitle::None &&
                bar->titleStyle().fontSize * scale < kSmallest)
                problems.push_back(path + ": title under " + std::to_string(kSmallest));
        if (const auto* com = dynamic_cast<const ui::GComponent*>(&o))
            for (int i = 0; i < com->numChildren(); ++i) {
                // Children without a name appear in the path by index, such as "#3", so a finding
                // can still be traced to its object.
                const ui::GObject* child = com->GetChildAt(i);
                walk(*child,
                     path + "/" + (child->name.empty() ? "#" + std::to_string(i) : child->name),
                     scale);
            }
    }

    // Lays the text out at the given width and reports each line that opens with a closing mark.
    // Font size and width must be in the same unit; the walk passes both unscaled.
    void checkLines(const std::string& where, const std::string& text, float fontSize,
                    float width) {
        for (const std::string& line : ui::layoutText(text, fontSize, width).lines)
            if (beginsWithClosing(line))
                problems.push_back(where + ": at " + std::to_string(static_cast<int>(width)) +
                                   " px a line begins '" + line + "'");
    }

    ui::GRoot root_;
    std::map<std::string, std::string> translation;
    std::vector<ui::UIPackage*> packages;
    std::vector<std::string> problems;
    int texts = 0;
};

TEST_P(ReadableText, EveryTextOfEveryPackageIsLargeEnoughAndBreaksWell) {
    for (const ui::UIPackage* p : packages)
        for (const std::string& name : p->componentNames()) {
            std::unique_ptr<ui::GObject> built = ui::UIPackage::CreateObject(p->name(), name);
            walk(*built, p->name() + "/" + name, 1);
        }
    // Guards against an empty pass: with no packages or a broken walk there would be no problems
    // to report either.
    EXPECT_GT(texts, 200);
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

TEST_P(ReadableText, TheDataDescriptionsBreakWellInAnyCardWidth) {
    // What the cards and lists show from the tables: weapon, part and accessory texts, skills.
    const std::filesystem::path data = std::string(SURVIVOR_SOURCE_DIR) + "/assets/StreamingAssets";
    std::vector<std::string> texts;
    for (const char* table :
         {"Weapon.json", "WeaponPart.json", "WeaponPeijian.json", "Role.json"}) {
        json::Value v = json::parse(readFile(data / table), table);
        // A table is either an array of records or an object whose values are the records. The
        // pointers lead into `v`, so they are used up before this pass of the loop ends.
        std::vector<const json::Value*> records;
        if (v.is_array())
            for (const json::Value& r : v) records.push_back(&r);
        else
            for (auto it = v.begin(); it != v.end(); ++it) records.push_back(&it.value());
        for (const json::Value* r : records)
            for (const char* field : {"Text", "PartsText", "Skill"})
                if (r->contains(field) && (*r)[field].is_string())
                    texts.push_back((*r)[field].get<std::string>());
    }
    // The descriptions as this language shows them (the skills have none: no screen shows them).
    if (!translation.empty()) {
        // The texts just read are replaced by the translated ones, so only one language is checked
        // at a time.
        texts.clear();
        for (const TableText& t : TableText::allIn(data.string()))
            if (t.key.size() > 4 && t.key.compare(t.key.size() - 4, 4, "Text") == 0)
                texts.push_back(t.shown());
    }
    ASSERT_GT(texts.size(), 30u);
    // Tries 101 widths, from 120 to 420 in steps of 3, since a bad break may show at one width and
    // be gone at the next.
    for (const std::string& t : texts)
        for (float width = 120; width <= 420; width += 3) checkLines("'" + t + "'", t, 22, width);
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

// The last argument names the runs by language, so a failure reads ".../zh" or ".../en" instead of
// an index.
INSTANTIATE_TEST_SUITE_P(Languages, ReadableText, ::testing::Values("zh", "en"),
                         [](const auto& info) { return info.param; });

}  // namespace
