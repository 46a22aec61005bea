/*
 * Makes live UI objects from the definitions of a package. ObjectBuilder::build creates one
 * object, applies the members common to all types, then those of its type; for component types
 * buildComponent calls build again for each child. A definition that embeds another component goes
 * through buildRef instead, which builds the target and lays the ref's overrides on top. The order
 * of the setters matters in many places, as sizes, controllers and children have to exist before
 * what depends on them. Broken references throw engine::Error with the place of the definition.
 */
#include "platform/ui/ObjectBuilder.h"

#include <algorithm>

#include "platform/base/Error.h"
#include "platform/json/ObjectReader.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GButton.h"
#include "platform/ui/GGraph.h"
#include "platform/ui/GGroup.h"
#include "platform/ui/GImage.h"
#include "platform/ui/GList.h"
#include "platform/ui/GLoader.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/GSlider.h"
#include "platform/ui/GTextField.h"
#include "platform/ui/ScrollPane.h"
#include "platform/ui/Transition.h"
#include "platform/ui/Translation.h"
#include "platform/ui/UIPackage.h"

namespace ui {
namespace {

// How deep the builds running now are nested: children, embedded components and the items
// that lists make while they are built (those start over from CreateObject, so a depth passed
// down could not see a loop that runs through another package).
int g_nesting = 0;

// Ties the count to a scope, so a build that throws gives its level back as well. Copying is off
// because a copy would count down without having counted up.
struct Nesting {
    Nesting() { ++g_nesting; }
    ~Nesting() { --g_nesting; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
};

// The class made here has to match the static_cast for the same type in build; change both
// together. The line after the switch only serves a value outside the enum.
std::unique_ptr<GObject> create(ObjectType type) {
    switch (type) {
        case ObjectType::Component:
            return std::make_unique<GComponent>();
        case ObjectType::Button:
            return std::make_unique<GButton>();
        case ObjectType::Text:
            return std::make_unique<GTextField>();
        case ObjectType::Loader:
            return std::make_unique<GLoader>();
        case ObjectType::Image:
            return std::make_unique<GImage>();
        case ObjectType::Graph:
            return std::make_unique<GGraph>();
        case ObjectType::Progress:
            return std::make_unique<GProgressBar>();
        case ObjectType::Slider:
            return std::make_unique<GSlider>();
        case ObjectType::Group:
            return std::make_unique<GGroup>();
        case ObjectType::List:
            return std::make_unique<GList>();
    }
    return std::make_unique<GComponent>();
}

// Without a live root the size falls back to 1334 by 750, so full-screen definitions can be built
// before a root exists.
Vec2 designSize() {
    GRoot* root = GRoot::instOrNull();
    return root ? root->designSize() : Vec2{1334, 750};
}

// The right and bottom edges the children reach, measured from the component's origin; what sticks
// out to the left or top adds nothing, and scale and rotation are not counted. When the pivot is
// the anchor, x is the pivot's position: x 100, width 50 and pivot 0.5 give a left edge of 75 and
// a right edge of 125. Groups are passed over, since build gives them no size of their own.
Vec2 extentOf(const std::vector<std::unique_ptr<GObject>>& kids) {
    Vec2 e;
    for (auto& c : kids) {
        if (c->type() == ObjectType::Group) continue;
        float left = c->pivotAsAnchor() ? c->x() - c->pivotX() * c->width() : c->x();
        float top = c->pivotAsAnchor() ? c->y() - c->pivotY() * c->height() : c->y();
        e.x = std::max(e.x, left + c->width());
        e.y = std::max(e.y, top + c->height());
    }
    return e;
}

// A gear as the language shown has it: its pages' texts translated.
Gear shownIn(Gear gear) {
    // Works on its own copy, so the definition keeps the authored texts for later builds. Keys of
    // pages without a value, or with one that is not a string, are skipped.
    for (const auto& [page, key] : gear.textKeys)
        if (auto it = gear.values.find(page); it != gear.values.end())
            if (auto* s = std::get_if<std::string>(&it->second)) *s = Translation::text(key, *s);
    return gear;
}

// The part shared by plain components, buttons, bars, sliders and lists. Children are built
// detached first, because the component's size may depend on theirs, and are added only once that
// size is set.
void buildComponent(GComponent& com, const ObjectDef& def, const std::string& packageName) {
    // Controllers come first, with their pages selected, because the gears applied further down
    // refer to them by name.
    for (auto& c : def.controllers) {
        Controller* ctrl = com.AddController(c.name, c.pages);
        ctrl->setSelectedIndex(c.selected);
    }
    com.setBackground(def.background);
    com.setOpaque(def.opaque);
    com.setClipChildren(def.clip);

    // kids, and later added, run parallel to def.children: the loops below match an object to its
    // definition by index, so no entry may be skipped.
    std::vector<std::unique_ptr<GObject>> kids;
    for (auto& cd : def.children) kids.push_back(ObjectBuilder::build(cd, packageName));
    // The size comes first so that relations measure later changes from it.
    Vec2 size = def.size ? *def.size : def.fullScreen ? designSize() : extentOf(kids);
    // An authored size wins over full screen, and full screen over the extent of the children.
    com.SetSize(size.x, size.y);
    for (std::size_t i = 0; i < kids.size(); ++i)
        if (def.children[i].fillParent) {
            // Replaces the position and size the child was built with. Those still counted in
            // extentOf when the component has no size of its own.
            kids[i]->SetXY(0, 0);
            kids[i]->SetSize(size.x, size.y);
        }
    if (def.scroll) {
        const UIPackage* pkg = UIPackage::GetByName(packageName);
        // Lists pass 0 as the step; other types pass their package's step, or 25 when the package
        // is not found.
        float step = def.type == ObjectType::List ? 0 : (pkg ? pkg->scrollStep() : 25);
        com.enableScrolling(*def.scroll, step);
    }

    // AddChild takes the ownership and leaves kids[i] null, so the passes after it work with these
    // plain pointers.
    std::vector<GObject*> added;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        GObject* child = com.AddChild(std::move(kids[i]));
        for (const Gear& g : def.children[i].gears) child->addGear(shownIn(g));
        added.push_back(child);
    }
    // A separate pass, since a group may stand later in the list than its members and FindChild
    // can find it only once it is added. A name that matches no group is ignored.
    for (std::size_t i = 0; i < added.size(); ++i)
        if (!def.children[i].group.empty())
            if (auto* g = dynamic_cast<GGroup*>(com.FindChild(def.children[i].group)))
                added[i]->setGroup(g);
    // Waits until all children are added and grouped, so the first state shown fits the pages
    // selected at the top.
    for (GObject* child : added) child->applyAllGears();

    for (auto& t : def.transitions) {
        auto transition = std::make_unique<Transition>(com, t);
        // The definition says whether to follow scaled time, the transition whether to ignore it,
        // hence the negation.
        transition->ignoreEngineTimeScale = !t->scaledTime;
        com.addTransition(std::move(transition));
    }
}

// Leaves the size out, because each type settles it in its own way and at its own point. Refs do
// not come through here: buildRef sets only what the ref overrides.
void applyCommon(GObject& o, const ObjectDef& def) {
    o.name = def.name;
    o.SetPivot(def.pivot.x, def.pivot.y, def.pivotAnchor);
    o.SetXY(def.xy.x, def.xy.y);
    o.SetScale(def.scale.x, def.scale.y);
    o.setRotation(def.rotation);
    o.setAlpha(def.alpha);
    o.setVisible(def.visible);
    o.setTouchable(def.touchable);
    o.setGrayed(def.grayed);
    o.setRelations(def.relations);
}

// What a ref sets inside the component it embeds: controller pages, then children's texts and
// pictures (so that a page's gears do not undo them).
void insides(GObject& obj, const ObjectDef& def) {
    // An embedded object that is not a component has no insides, so it is left as it is.
    auto* com = dynamic_cast<GComponent*>(&obj);
    if (!com) return;
    for (auto& [name, page] : def.refPages) {
        Controller* c = com->FindController(name);
        if (!c) throw engine::Error(def.place + ": member 'pages': no controller '" + name + "'");
        // Collects the names so that pageIndexOf can resolve the page by the same rules as the
        // pages of gears.
        std::vector<std::string> pages;
        for (int i = 0; i < c->pageCount(); ++i) pages.push_back(c->GetPageName(i));
        int index = Controller::pageIndexOf(pages, page);
        if (index < 0)
            throw engine::Error(def.place + ": member 'pages': controller '" + name +
                                "' has no page '" + page + "'");
        c->setSelectedIndex(index);
    }
    // Throws instead of returning null, so the callers use the result directly; member only serves
    // the message.
    auto child = [&](const std::string& path, const char* member) {
        GObject* c = com->FindChildByPath(path);
        if (!c)
            throw engine::Error(def.place + ": member '" + member + "': no child '" + path + "'");
        return c;
    };
    for (std::size_t i = 0; i < def.refTexts.size(); ++i) {
        const auto& [path, text] = def.refTexts[i];
        // refTextKeys may be shorter than refTexts; the check keeps a text without a key from
        // reading past its end.
        child(path, "texts")
            ->setKeyedText(i < def.refTextKeys.size() ? def.refTextKeys[i] : "", text);
    }
    for (auto& [path, url] : def.refIcons) child(path, "icons")->setIcon(url);
}

std::unique_ptr<GObject> buildRef(const ObjectDef& def) {
    UIPackage* pkg = UIPackage::GetByName(def.refPackage);
    if (!pkg)
        throw engine::Error(def.place + ": embeds ui://" + def.refPackage + "/" + def.refComponent +
                            " but package '" + def.refPackage + "' is not added");
    auto target = pkg->GetComponent(def.refComponent);
    if (!target)
        throw engine::Error(def.place + ": package '" + def.refPackage + "' has no component '" +
                            def.refComponent + "'");
    // Passes the target's package and not the embedding one, so the target's children are built
    // with the package they belong to.
    auto obj = ObjectBuilder::build(*target, pkg->name());
    using namespace override_bits;
    // Each bit marks a member the ref sets itself. Without the check, a field the ref never
    // mentions would overwrite the target's: a target with alpha 0.5 keeps it unless kAlpha is
    // set.
    unsigned o = def.overrides;
    obj->name = def.name;
    if (o & kPivot) obj->SetPivot(def.pivot.x, def.pivot.y, def.pivotAnchor);
    // The target is complete by now, so this counts as a later change of size, which the relations
    // of its children measure from the size it was built with.
    if ((o & kSize) && def.size) obj->SetSize(def.size->x, def.size->y);
    if (o & kXY)
        obj->SetXY(def.xy.x, def.xy.y);
    else
        obj->SetXY(0, 0);
    if (o & kScale) obj->SetScale(def.scale.x, def.scale.y);
    if (o & kRotation) obj->setRotation(def.rotation);
    if (o & kAlpha) obj->setAlpha(def.alpha);
    if (o & kVisible) obj->setVisible(def.visible);
    if (o & kTouchable) obj->setTouchable(def.touchable);
    if (o & kGrayed) obj->setGrayed(def.grayed);
    if (o & kText) obj->setKeyedText(def.textKey, def.text);
    if (o & kIcon) obj->setIcon(def.icon);
    // Only max and value can be overridden; the minimum stays the target's.
    if (auto* bar = dynamic_cast<GProgressBar*>(obj.get())) {
        if (o & kMax) bar->setMax(def.max);
        if (o & kValue) bar->setValue(def.value);
    }
    if (auto* b = dynamic_cast<GButton*>(obj.get()); b && (o & kSelected))
        b->setSelected(def.selected);
    // Relations are replaced as a whole, and only when the ref has some; otherwise the target's
    // own stay.
    if (def.relations) obj->setRelations(def.relations);
    insides(*obj, def);
    return obj;
}

}  // namespace

// Runs for children as well as for the outermost object, so a child's automatic transitions start
// before its parent is complete. They start only when a root exists, since tweens run on the
// current root.
std::unique_ptr<GObject> ObjectBuilder::build(const ObjectDef& def,
                                              const std::string& packageName) {
    // Counts this call before the check, so exactly kMaxNesting nested builds pass and the next
    // one throws. An embedded component takes two levels, one for the ref and one for its target.
    Nesting nesting;
    // Checked before going down, so that no package can overflow the stack.
    if (g_nesting > json::kMaxNesting)
        throw engine::Error(def.place + ": components embed each other too deeply (more than " +
                            std::to_string(json::kMaxNesting) + " levels)");
    // The rest of this function is skipped for the ref itself; the inner build has already gone
    // through it for the target, including its automatic transitions, before the overrides are
    // applied.
    if (def.isRef) return buildRef(def);

    auto obj = create(def.type);
    applyCommon(*obj, def);
    switch (def.type) {
        case ObjectType::Component:
            buildComponent(static_cast<GComponent&>(*obj), def, packageName);
            break;
        case ObjectType::Button: {
            auto& b = static_cast<GButton&>(*obj);
            b.setLook(def.look);
            b.setSelectedLook(def.selectedLook);
            b.setTitleStyle(def.textStyle);
            b.setMode(def.mode);
            b.setDownEffect(def.downEffect);
            buildComponent(b, def, packageName);
            // Text, icon and selected state wait for buildComponent, because the button has no
            // children or controllers before it.
            b.setKeyedText(def.textKey, def.text);
            b.setIcon(def.icon);
            b.setSelected(def.selected);
            break;
        }
        case ObjectType::Progress:
        case ObjectType::Slider: {
            auto& p = static_cast<GProgressBar&>(*obj);
            p.setLook(def.look);
            p.setBarLook(def.bar);
            p.setTitleStyle(def.textStyle);
            buildComponent(p, def, packageName);
            // Has to follow buildComponent, which adds the children. The range is then set before
            // the value that lies in it.
            p.captureBarChild();
            p.setMin(def.min);
            p.setMax(def.max);
            p.setValue(def.value);
            p.setTitleType(def.titleType);
            // Bars and sliders share this case; the grip and the two flags exist on sliders only.
            if (auto* s = dynamic_cast<GSlider*>(&p)) {
                s->setGripLook(def.grip);
                s->wholeNumbers = def.wholeNumbers;
                s->changeOnClick = def.changeOnClick;
            }
            break;
        }
        case ObjectType::List: {
            auto& l = static_cast<GList&>(*obj);
            l.setDefaultItem(def.item);
            l.setLayout(def.layout);
            l.setLineGap(def.lineGap);
            l.setColumnGap(def.columnGap);
            l.setLineItemCount(def.lineItemCount);
            l.selectionMode = def.selection;
            buildComponent(l, def, packageName);
            // loop wins when both flags are set.
            if (def.loop)
                l.SetVirtualAndLoop();
            else if (def.isVirtual)
                l.SetVirtual();
            // Comes last, so that items are made with the default item, layout, size and virtual
            // mode already in place. A count of 0 makes no call.
            if (def.numItems > 0) l.setNumItems(def.numItems);
            break;
        }
        case ObjectType::Text: {
            auto& t = static_cast<GTextField&>(*obj);
            t.setStyle(def.textStyle);
            t.setSingleLine(def.singleLine);
            t.setAutoSize(def.autoSize);  // before the size, which a growing text would replace
            if (def.size) t.SetSize(def.size->x, def.size->y);
            // Set after style, line mode and size, so that the text is laid out with its final
            // settings. With AutoSize::Both the field then grows with the text.
            t.setKeyedText(def.textKey, def.text);
            break;
        }
        case ObjectType::Loader: {
            auto& l = static_cast<GLoader&>(*obj);
            l.setFill(def.fill);
            // A loader has no alignment fields of its own in the definition and borrows those of
            // the text style.
            l.setAlign(def.textStyle.align);
            l.setVerticalAlign(def.textStyle.valign);
            l.setColor(def.color);
            if (def.size)
                l.SetSize(def.size->x, def.size->y);
            else
                l.setAutoSize(true);
            // The url comes after the size or the automatic sizing is decided, so the picture
            // meets its final settings.
            l.setUrl(def.url);
            break;
        }
        case ObjectType::Image: {
            auto& i = static_cast<GImage&>(*obj);
            if (def.size) i.SetSize(def.size->x, def.size->y);
            i.setColor(def.color);
            i.setFlip(def.flipX, def.flipY);
            i.setUrl(def.url);
            break;
        }
        case ObjectType::Graph: {
            auto& g = static_cast<GGraph&>(*obj);
            // A graph without an authored size gets 100 by 100.
            Vec2 size = def.size ? *def.size : Vec2{100, 100};
            g.SetSize(size.x, size.y);
            g.setLook(def.look);
            break;
        }
        // Needs nothing beyond the common members; its members join it in buildComponent of the
        // parent.
        case ObjectType::Group:
            break;
    }
    // Components took the screen's size before their children were added.
    if (def.fullScreen && !dynamic_cast<GComponent*>(obj.get())) {
        // Replaces a size set in the switch, so for these types full screen wins over an authored
        // size, the reverse of the rule for components.
        Vec2 size = designSize();
        obj->SetSize(size.x, size.y);
    }
    // Transitions that start by themselves do so once the object exists.
    if (auto* com = dynamic_cast<GComponent*>(obj.get()); com && GRoot::instOrNull())
        for (auto& t : def.transitions)
            if (t->autoPlay)
                if (Transition* tr = com->FindTransition(t->name))
                    tr->Play(t->autoPlayTimes, t->autoPlayDelay);
    return obj;
}

}  // namespace ui
