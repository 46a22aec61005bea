/*
 * Lays out the game's texts with its real font and collects a line for each one that does not fit,
 * so that one run reports them together. misfit judges a single text field, titleMisfit a button's
 * own title, and check walks an object tree, applying both and also looking for texts covered by
 * later siblings. The checker is first tried on small trees built by hand. Then, for each
 * language, it goes over every component of the packages, and misfit alone over the table texts
 * put into the fields listed for them. Without a font the tests are skipped, as no width could be
 * trusted.
 */
#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/config/LanguageFile.h"
#include "foundation/config/TableText.h"
#include "platform/backends/sdl/FontLibrary.h"
#include "platform/engine/Resources.h"
#include "platform/json/Json.h"
#include "platform/render/DrawList.h"
#include "platform/ui/GButton.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GGraph.h"
#include "platform/ui/GLoader.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/GTextField.h"
#include "platform/ui/Translation.h"
#include "platform/ui/UIPackage.h"
#include "support/EngineFixture.h"
#include "support/ShippedPackages.h"

// Every text the player reads fits the box it is shown in, in each language: no line runs out
// of its box or past its box's bottom (where the text would be cut or run over its neighbours),
// no word is broken across lines, a text that grows stays inside its parent, and a text shrunk
// to fit stays readable. The packages' own texts as built, and every name and description of the
// tables in every field that shows them, measured with the game's font.
namespace {

constexpr float kSlack = 0.5f;        // measuring rounds to whole pixels
constexpr float kSmallestShown = 20;  // a text shrunk to fit is still this big (as ReadableText)

// In the default locale only ASCII letters and digits count. The bytes of a Chinese character in
// UTF-8 are all 0x80 or above, so a line may end between any two of them. The unsigned parameter
// matters: isalnum is undefined for negative values.
bool latin(unsigned char c) {
    return std::isalnum(c) != 0;
}

// What is wrong with how a text field shows its text, or "" when it fits.
std::string misfit(const ui::GTextField& t) {
    // The lines as the field has wrapped them; lines.width and lines.height() below measure this
    // layout, not the raw text.
    const ui::TextLines& lines = t.lines();
    if (t.text().empty() || lines.lines.empty()) return "";
    const std::string shown = "'" + t.text().substr(0, 48) + "'";
    // A line that ends inside a word: the next one goes on with no space or break between.
    const std::string& whole = t.text();
    // The search position moves past each line found, so a line that repeats is matched to its own
    // place in the text and not to an earlier one.
    std::size_t at = 0;
    for (std::size_t i = 0; i + 1 < lines.lines.size(); ++i) {
        const std::string& a = lines.lines[i];
        const std::string& b = lines.lines[i + 1];
        std::size_t found = whole.find(a, at);
        // A line that does not stand in the text as it is cannot be located, so the word check
        // ends there; the size checks below still run.
        if (found == std::string::npos) break;
        at = found + a.size();
        // If "Accessory" wrapped as "Access" and "ory", at would be 6, both neighbours are letters
        // and the text goes on with "ory" right there: a broken word. For "Spirit" and "Sword"
        // position 6 holds the space, so the comparison fails and nothing is reported.
        if (!a.empty() && !b.empty() && latin(a.back()) && latin(b.front()) &&
            whole.compare(at, b.size(), b) == 0)
            return shown + " breaks a word: '" + a + "' / '" + b + "'";
    }
    if (t.autoSize() == ui::AutoSize::Shrink && t.drawnFontSize() < kSmallestShown)
        return shown + " is shrunk to " + std::to_string(t.drawnFontSize()) + " px to fit";
    // With AutoSize::Both the box takes its size from the text in both directions, so there is no
    // fixed box to exceed; only the parent limits it, further down.
    if (t.autoSize() != ui::AutoSize::Both) {
        if (lines.width > t.width() + kSlack)
            return shown + " is " + std::to_string(static_cast<int>(lines.width)) +
                   " px wide in a box of " + std::to_string(static_cast<int>(t.width()));
        // In Height mode the box follows the number of lines, so its width is checked but not its
        // height.
        if (t.autoSize() != ui::AutoSize::Height && lines.height() > t.height() + kSlack)
            return shown + " takes " + std::to_string(lines.lines.size()) + " lines, " +
                   std::to_string(static_cast<int>(lines.height())) + " px in a box of " +
                   std::to_string(static_cast<int>(t.height()));
    }
    // A text whose box grows with it stays inside the component it is in.
    const ui::GComponent* parent = t.parent();
    // Texts with a fixed box are done by now. The root is left out as a parent, since it is not a
    // component with a designed frame around the text.
    if (t.autoSize() != ui::AutoSize::None && t.autoSize() != ui::AutoSize::Shrink && parent &&
        !dynamic_cast<const ui::GRoot*>(parent)) {
        // With the pivot as anchor, x and y name the pivot point and not the corner: x 100, pivot
        // 0.5 and width 60 give a left edge of 70.
        float left = t.pivotAsAnchor() ? t.x() - t.pivotX() * t.width() : t.x();
        float top = t.pivotAsAnchor() ? t.y() - t.pivotY() * t.height() : t.y();
        if (left < -kSlack || left + t.width() > parent->width() + kSlack ||
            top + t.height() > parent->height() + kSlack)
            return shown + " grows to [" + std::to_string(static_cast<int>(left)) + ", " +
                   std::to_string(static_cast<int>(left + t.width())) + "] x " +
                   std::to_string(static_cast<int>(top + t.height())) + ", out of its " +
                   std::to_string(static_cast<int>(parent->width())) + " x " +
                   std::to_string(static_cast<int>(parent->height())) + " parent";
    }
    return "";
}

// A button that draws its title itself (no child "title") holds it inside its face.
std::string titleMisfit(const ui::GButton& b) {
    // A child named "title" is a text field of its own, which check reaches as one of the button's
    // children, so it is not measured twice.
    if (b.title().empty() || b.FindChild("title")) return "";
    // Measured as a single unwrapped line, so only the width is compared with the button.
    float wide = render::measureText(b.title(), b.titleStyle().fontSize).x;
    if (wide <= b.width() + kSlack) return "";
    return "title '" + b.title() + "' is " + std::to_string(static_cast<int>(wide)) +
           " px wide on a button of " + std::to_string(static_cast<int>(b.width()));
}

// A rectangle in the coordinates of some parent. Two boxes can be compared only when both are in
// the same parent's coordinates; drawnOver shifts them where it goes down a level.
struct Box {
    float left, top, right, bottom;
    // Boxes that merely touch do not overlap: with one ending at 400 and the next starting at 400,
    // 400 < 399.5 is false. An overlap has to exceed kSlack in both directions.
    bool overlaps(const Box& o) const {
        return left < o.right - kSlack && o.left < right - kSlack && top < o.bottom - kSlack &&
               o.top < bottom - kSlack;
    }
};

// The same pivot rule as in misfit: the position is turned into the top left corner before the
// size is added.
Box boxOf(const ui::GObject& o) {
    float left = o.pivotAsAnchor() ? o.x() - o.pivotX() * o.width() : o.x();
    float top = o.pivotAsAnchor() ? o.y() - o.pivotY() * o.height() : o.y();
    return {left, top, left + o.width(), top + o.height()};
}

// Where a text's lines are drawn, in its parent.
Box inkOf(const ui::GTextField& t) {
    Box box = boxOf(t);
    const ui::TextLines& lines = t.lines();
    float w = lines.width, h = lines.height();
    float x = t.style().align == ui::AlignH::Left     ? box.left
              : t.style().align == ui::AlignH::Center ? box.left + (t.width() - w) / 2
                                                      : box.right - w;
    float y = t.style().valign == ui::AlignV::Top      ? box.top
              : t.style().valign == ui::AlignV::Middle ? box.top + (t.height() - h) / 2
                                                       : box.bottom - h;
    // The glyphs: a line is taller than its letters by the space between lines.
    float leading = std::max(0.0f, (lines.lineHeight - t.drawnFontSize()) / 2);
    // Half of the space between lines comes off at the top and at the bottom: a line height of 30
    // with a 24 px font takes 3 px from each. The maximum with 0 keeps a line height below the
    // font size from enlarging the box.
    return {x, y + leading, x + w, y + h - leading};
}

// What of an object is drawn over a box (in the object's parent): the object itself, or for a
// component, whatever of its children is.
const ui::GObject* drawnOver(const ui::GObject& o, const Box& box) {
    // A hidden or fully transparent object ends the search for everything inside it as well.
    if (!o.visible() || o.alpha() <= 0) return nullptr;
    // A text covers only where its lines are, not with its whole box.
    if (const auto* t = dynamic_cast<const ui::GTextField*>(&o))
        return !t->text().empty() && inkOf(*t).overlaps(box) ? &o : nullptr;
    // A loader without a url has no picture to draw, so it covers nothing.
    if (const auto* l = dynamic_cast<const ui::GLoader*>(&o); l && l->url().empty()) return nullptr;
    // A plain component has no face of its own, so its children decide. A button is the exception
    // and counts as solid over its whole box, below.
    if (const auto* com = dynamic_cast<const ui::GComponent*>(&o);
        com && !dynamic_cast<const ui::GButton*>(&o)) {
        Box own = boxOf(o);
        // The box is moved into the component's own coordinates for its children: a left edge of
        // 200 over a component at 150 becomes 50.
        Box inside{box.left - own.left, box.top - own.top, box.right - own.left,
                   box.bottom - own.top};
        for (int i = 0; i < com->numChildren(); ++i)
            if (const ui::GObject* hit = drawnOver(*com->GetChildAt(i), inside)) return hit;
        return nullptr;
    }
    // Whatever is left, such as a graph, a button or a loader with a url, covers with its full
    // rectangle, even where its picture may be transparent.
    return boxOf(o).overlaps(box) ? &o : nullptr;
}

// A child without a name is reported by its index, as "#3", so that the path still leads to it.
std::string nameOf(const ui::GComponent& com, int i) {
    const ui::GObject* child = com.GetChildAt(i);
    return child->name.empty() ? "#" + std::to_string(i) : child->name;
}

// Every text of an object and what is in it, with the problems found: each text on its own,
// and a text that something drawn after it (a later sibling) covers.
void check(const ui::GObject& o, const std::string& path, std::vector<std::string>& problems) {
    // Problems are only appended, so one list can gather many trees. A hidden text is still
    // measured, as a screen may show it later; visibility matters only for the covering check
    // below.
    if (const auto* t = dynamic_cast<const ui::GTextField*>(&o))
        if (std::string p = misfit(*t); !p.empty()) problems.push_back(path + ": " + p);
    // No else here: a button is also a component, so after its own title its children are walked
    // too.
    if (const auto* b = dynamic_cast<const ui::GButton*>(&o))
        if (std::string p = titleMisfit(*b); !p.empty()) problems.push_back(path + ": " + p);
    const auto* com = dynamic_cast<const ui::GComponent*>(&o);
    if (!com) return;
    for (int i = 0; i < com->numChildren(); ++i) {
        const ui::GObject* child = com->GetChildAt(i);
        check(*child, path + "/" + nameOf(*com, i), problems);
        const auto* t = dynamic_cast<const ui::GTextField*>(child);
        // A text that is hidden or empty has nothing that could be covered.
        if (!t || !t->visible() || t->text().empty()) continue;
        Box ink = inkOf(*t);
        // Children are drawn in index order, so only those after i can lie over the text. Each
        // sibling that covers it adds one problem, naming the inner object when that is what was
        // hit.
        for (int j = i + 1; j < com->numChildren(); ++j)
            if (const ui::GObject* hit = drawnOver(*com->GetChildAt(j), ink))
                problems.push_back(path + "/" + nameOf(*com, i) + ": '" + t->text().substr(0, 48) +
                                   "' is covered by " + nameOf(*com, j) +
                                   (hit != com->GetChildAt(j) ? "/" + hit->name : "") +
                                   " drawn after it");
    }
}

// The game's packages under the game's font.
class FontTest : public testsupport::EngineTest {
protected:
    // The font may fail to open, which leaves fonts_ null and the text metrics unset; every test
    // has to look at fonts_ before it measures.
    FontTest() : fonts_(backends::FontLibrary::open()) {
        if (fonts_) render::setTextMetrics(fonts_.get());
    }
    // The metrics are a bare pointer into fonts_. This body runs before the members are destroyed,
    // so the pointer is withdrawn while the font still exists.
    ~FontTest() override { render::setTextMetrics(nullptr); }

    void addPackages() { packages = testsupport::addShippedPackages(); }

    std::unique_ptr<backends::FontLibrary> fonts_;
    ui::GRoot root_;
    std::vector<ui::UIPackage*> packages;
};

// The checker itself, on boxes made for it.
class TextFitChecker : public FontTest {
protected:
    // Makes a field with a 24 px font, which leaves a shrinking text only 4 px before it drops
    // below kSmallestShown.
    std::unique_ptr<ui::GTextField> text(const std::string& s, ui::AutoSize mode, float w,
                                         float h) {
        auto t = std::make_unique<ui::GTextField>();
        t->setFontSize(24);
        t->setAutoSize(mode);
        t->SetSize(w, h);
        t->setText(s);
        return t;
    }
};

TEST_F(TextFitChecker, FindsTextsThatRunOutOfTheirBoxesAndPassesTheOnesThatFit) {
    if (!fonts_) GTEST_SKIP() << "no font on this machine";
    struct Case {
        const char* name;
        const char* text;
        ui::AutoSize mode;
        float width, height;
        const char* problem;  // a part of the problem, "" when it fits
    };
    // The same sentence appears with heights 30 and 70, so only the height decides between failing
    // and passing. The Chinese row wraps between characters and must not be taken for a broken
    // word.
    const Case cases[] = {
        {"fits", "Accessory", ui::AutoSize::None, 200, 40, ""},
        {"a word broken in a narrow box", "Accessory", ui::AutoSize::None, 70, 80, "breaks a word"},
        {"too many lines for the box", "Shots fly 20% farther. Stacks.", ui::AutoSize::None, 200,
         30, "lines"},
        {"two lines that fit", "Shots fly 20% farther. Stacks.", ui::AutoSize::None, 200, 70, ""},
        {"Chinese wraps anywhere", "飞行距离+20%，可叠加。", ui::AutoSize::None, 130, 100, ""},
        {"shrunk below readable", "Choose an upgrade, and take some gold too", ui::AutoSize::Shrink,
         120, 40, "shrunk"},
        {"shrunk a little", "Spirit Sword", ui::AutoSize::Shrink, 130, 40, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = text(c.text, c.mode, c.width, c.height);
        std::string p = misfit(*t);
        // Only a part of the message is compared, because the pixel counts in it depend on the
        // font.
        if (*c.problem)
            EXPECT_NE(p.find(c.problem), std::string::npos) << p;
        else
            EXPECT_EQ(p, "");
    }
}

TEST_F(TextFitChecker, ATextDrawnUnderALaterSiblingIsCovered) {
    if (!fonts_) GTEST_SKIP() << "no font on this machine";
    ui::GComponent screen;
    screen.SetSize(600, 300);
    // The heading's box reaches x 400 and the panel starts at 150, so the two boxes overlap
    // throughout; whether a problem is reported depends on how far the letters go.
    ui::GObject* heading = screen.AddChild(text("Choose Your Hero", ui::AutoSize::None, 400, 40));
    auto panel = std::make_unique<ui::GGraph>();
    panel->name = "panel";
    panel->SetXY(150, 20);
    panel->SetSize(450, 280);
    ui::GObject* drawn = screen.AddChild(std::move(panel));
    std::vector<std::string> problems;
    check(screen, "screen", problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("covered by panel"), std::string::npos) << problems[0];
    heading->setText("Heroes");  // ends before the panel
    // The list has to be emptied by hand, since check never clears it. The message with
    // problems[0] is evaluated only on failure, when the list has an entry.
    problems.clear();
    check(screen, "screen", problems);
    EXPECT_TRUE(problems.empty()) << problems[0];
    // The boxes stay as in the first check and only the order changes, so this shows that the
    // drawing order counts.
    screen.SetChildIndex(drawn, 0);  // the panel drawn first, under the text
    heading->setText("Choose Your Hero");
    check(screen, "screen", problems);
    EXPECT_TRUE(problems.empty()) << problems[0];
}

TEST_F(TextFitChecker, AGrowingTextStaysInsideItsParent) {
    if (!fonts_) GTEST_SKIP() << "no font on this machine";
    ui::GComponent card;
    card.SetSize(200, 100);
    // The card owns the field and is its parent, which misfit needs for its last check; a field on
    // its own would skip it.
    ui::GTextField* inside =
        static_cast<ui::GTextField*>(card.AddChild(text("Power", ui::AutoSize::Both, 0, 0)));
    inside->SetXY(10, 10);
    EXPECT_EQ(misfit(*inside), "");
    // From x 150 only 50 px are left in the card of 200, less than the word needs.
    inside->SetXY(150, 10);
    EXPECT_NE(misfit(*inside).find("out of its 200 x 100 parent"), std::string::npos);
    ui::GTextField* down = static_cast<ui::GTextField*>(
        card.AddChild(text("One more shot each attack. Stacks.", ui::AutoSize::Height, 180, 30)));
    // From y 60 the card has 40 px left, so the text passes the bottom while its width of 180
    // still fits.
    down->SetXY(10, 60);
    EXPECT_NE(misfit(*down).find("out of its"), std::string::npos) << "three lines from y 60";
}

// The shipped packages and tables, in each language.
class TextFit : public FontTest, public ::testing::WithParamInterface<std::string> {
protected:
    // A skip in SetUp also keeps the test body from running, so the bodies below need no font
    // check. For "zh" no language file is read and the map stays empty.
    void SetUp() override {
        if (!fonts_) GTEST_SKIP() << "no font on this machine";
        if (GetParam() != "zh") english_ = LanguageFile::read(GetParam());
        ui::Translation::set(GetParam(), english_);
        addPackages();
    }

    std::unique_ptr<ui::GObject> build(const std::string& package, const std::string& component) {
        return ui::UIPackage::CreateObject(package, component);
    }

    std::map<std::string, std::string> english_;
};

TEST_P(TextFit, EveryTextOfEveryPackageFitsItsBox) {
    // Collected first and reported at the end, so that one bad text does not hide the others.
    std::vector<std::string> problems;
    int components = 0;
    for (const ui::UIPackage* p : packages)
        for (const std::string& name : p->componentNames()) {
            std::unique_ptr<ui::GObject> built = build(p->name(), name);
            check(*built, p->name() + "/" + name, problems);
            ++components;
        }
    // Without this the test would pass on an empty list if the packages brought no components.
    EXPECT_GT(components, 30);
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

TEST_P(TextFit, EveryNameAndDescriptionFitsEachFieldThatShowsIt) {
    const std::string data = std::string(SURVIVOR_SOURCE_DIR) + "/assets/StreamingAssets";
    // "Weapon.json/Name" -> texts; the ordinary weapons (the only ones the weapon screen and the
    // new-weapon cards show) also under "ordinary Weapon.json/Name".
    std::map<std::string, std::vector<std::string>> shown;
    const json::Value weapons =
        json::parse(*engine::Resources::readFile(data + "/Weapon.json"), "Weapon.json");
    for (const TableText& t : TableText::allIn(data)) {
        // The key is cut at its first and last slash. "Weapon.json/1001/Name" has them at 11 and
        // 16, giving the file "Weapon.json", a record of 16 - 11 - 1 = 4 characters, "1001", and
        // the member "Name".
        std::string file = t.key.substr(0, t.key.find('/'));
        std::string record = t.key.substr(file.size() + 1, t.key.rfind('/') - file.size() - 1);
        std::string member = t.key.substr(t.key.rfind('/') + 1);
        shown[file + "/" + member].push_back(t.shown());
        // A weapon without a Type counts as 0 and so as ordinary. Its texts go into both groups,
        // since some fields show every weapon and others only these.
        if (file == "Weapon.json" && weapons[record].value("Type", 0) == 0)
            shown["ordinary " + file + "/" + member].push_back(t.shown());
    }
    const ui::UIPackage* yxjm = ui::UIPackage::GetByName("YXJM");
    ASSERT_NE(yxjm, nullptr);
    std::vector<std::string> attributes;
    // These captions come from the package and not from the tables, so they get groups of their
    // own, attribute0 to attribute4 in one.
    for (int i = 0; i < 5; ++i) attributes.push_back(yxjm->text("attribute" + std::to_string(i)));
    shown["attributes"] = attributes;
    shown["goldCaption"] = {yxjm->text("goldCaption")};
    shown["levelUpReward"] = {yxjm->text("levelUpReward")};

    // Where the screens show them (the children the code sets).
    struct Field {
        const char* package;
        const char* component;
        const char* path;
        std::vector<const char*> texts;
    };
    // A field with several groups must hold the texts of each: n2/n5 is tried with every weapon
    // description and with the gold caption.
    const std::vector<Field> fields = {
        {"YXJM", "SectionNormal", "n24", {"WeaponPeijian.json/PartsName", "WeaponPart.json/Name"}},
        {"YXJM", "SectionNormal", "n25", {"WeaponPeijian.json/PartsText", "WeaponPart.json/Text"}},
        {"YXJM", "SectionSelected", "n7", {"WeaponPeijian.json/PartsName", "WeaponPart.json/Name"}},
        {"YXJM", "SectionSelected", "n8", {"WeaponPeijian.json/PartsText", "WeaponPart.json/Text"}},
        {"YXJM", "YXJM_Component_KZTC", "n24", {"Weapon.json/Name"}},
        {"YXJM", "YXJM_Component_KZTC", "n37/n38", {"WeaponPart.json/Name"}},
        {"YXJM", "YXJM_Component_BXTC", "title", {"levelUpReward"}},
        {"YXJM", "YXJM_Component_BXTC", "n2/n4", {"Weapon.json/Name"}},
        {"YXJM", "YXJM_Component_BXTC", "n2/n5", {"Weapon.json/Text", "goldCaption"}},
        {"YXJM", "YXJM_Component_BXTC", "n2/p1/n38", {"WeaponPart.json/Name"}},
        {"YXJM", "YXJM_Component_BXTC", "n2/p1/n34", {"attributes"}},
        {"YXJM", "TreasureCard", "n16", {"ordinary Weapon.json/Name"}},
        {"YXJM", "TreasureCard", "n17", {"ordinary Weapon.json/Text"}},
        {"YXJM", "YXJM_Component_window", "bossname", {"Enemy.json/Name"}},
        {"YXJM", "YXJM_Component_window", "bossbanner/name", {"Enemy.json/Name"}},
        {"WQJM", "WQJM_Component_window", "n36", {"ordinary Weapon.json/Name"}},
        {"WQJM", "WQJM_Component_window", "n33", {"ordinary Weapon.json/Text"}},
        {"WQJM", "PartItem", "n17", {"WeaponPeijian.json/PartsName"}},
        {"WQJM", "PartItem", "n18", {"WeaponPeijian.json/PartsText"}},
        {"WQJM", "WQJM_Component_pjjs", "n15", {"WeaponPeijian.json/PartsName"}},
        {"WQJM", "WQJM_Component_pjjs", "n16", {"WeaponPeijian.json/PartsText"}},
        {"GHJSJM", "GHJSJM_Component_window", "rolename", {"Role.json/Name"}},
        {"GHJSJM", "GHJSJM_Component_window", "n13", {"ordinary Weapon.json/Name"}},
        {"XZJM", "XZJM_Component_window", "chaptername", {"Chapter.json/Name"}},
    };
    std::vector<std::string> problems;
    for (const Field& f : fields) {
        // Built once for each row and reused for its texts. The field stays inside its real
        // component, so the parent check in misfit applies here too.
        std::unique_ptr<ui::GObject> built = build(f.package, f.component);
        ui::GObject* child = built->asCom()->FindChildByPath(f.path);
        ASSERT_NE(child, nullptr) << f.component << "/" << f.path;
        auto* field = dynamic_cast<ui::GTextField*>(child);
        ASSERT_NE(field, nullptr) << f.component << "/" << f.path << " is no text field";
        for (const char* group : f.texts) {
            // Looking up an unknown group creates an empty one, so a misspelled key fails here and
            // does not pass with nothing tested.
            ASSERT_FALSE(shown[group].empty()) << group;
            for (const std::string& text : shown[group]) {
                field->setText(text);
                // Only the field itself is judged; covering by siblings is left to the test over
                // whole packages.
                if (std::string p = misfit(*field); !p.empty())
                    problems.push_back(std::string(f.package) + "/" + f.component + "/" + f.path +
                                       ": " + p);
            }
        }
    }
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

// The language becomes the end of the test's name, so a failure tells which one it belongs to.
// Such names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Languages, TextFit, ::testing::Values("zh", "en"),
                         [](const auto& info) { return info.param; });

}  // namespace
