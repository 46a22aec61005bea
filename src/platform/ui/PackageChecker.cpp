/*
 * Checks a package's definitions without building any object and throws engine::Error at the first
 * mistake. run() starts height() for each component; height() and walk() call each other down
 * through children, refs and list items, measure how deep a build would nest, and check names,
 * pages and pictures on the way. Components on the current path are kept in active_ to catch
 * loops, and finished ones in heights_ so that each is walked once. Whatever leads into a package
 * that `find` does not know is skipped, not reported.
 */
#include "platform/ui/PackageChecker.h"

#include <algorithm>
#include <map>
#include <set>
#include <variant>

#include "platform/base/Error.h"
#include "platform/json/ObjectReader.h"
#include "platform/ui/Controller.h"
#include "platform/ui/UIPackage.h"

namespace ui {
namespace {

using json::ObjectReader;

// 'text', cut short.
std::string inQuotes(std::string_view text) {
    std::string out(1, '\'');
    out += ObjectReader::cut(text);
    out += '\'';
    return out;
}

// The types that can have controllers; a transition that changes a page must aim at one of these.
bool componentLike(ObjectType t) {
    return t == ObjectType::Component || t == ObjectType::Button || t == ObjectType::Progress ||
           t == ObjectType::Slider || t == ObjectType::List;
}

// Does the work for one check() call. It keeps references to the package and the find function, so
// both must outlive it.
class Checker {
public:
    Checker(const UIPackage& package, const PackageChecker::Find& find)
        : package_(package), find_(find) {}

    void run() {
        // Each component starts at depth 1, like an outermost build. One already reached through
        // another component returns its stored height at once.
        for (const std::string& name : package_.componentNames())
            height(package_.name(), name, package_.GetComponent(name).get(), "", 1);
    }

private:
    // Marked noreturn so that callers can use a pointer after their null test without another
    // branch.
    [[noreturn]] static void fail(const std::string& place, const std::string& what) {
        throw engine::Error(place + ": " + what);
    }

    // Names the checked package simply as "the package" and any other one by its name.
    std::string ownerText(const std::string& pkg) const {
        return pkg == package_.name() ? std::string("the package")
                                      : "package '" + ObjectReader::cut(pkg) + "'";
    }

    // The component pkg/name, or null when pkg is not loaded; a loaded package without it is an
    // error at `place`.
    const ObjectDef* component(const std::string& pkg, const std::string& name,
                               const std::string& place, const char* member) const {
        const UIPackage* p = find_(pkg);
        // Null means "cannot tell" here, and the callers then skip their checks.
        if (!p) return nullptr;
        auto def = p->GetComponent(name);
        if (!def)
            fail(place, std::string("member '") + member + "': " + ownerText(pkg) +
                            " has no component '" + ObjectReader::cut(name) + "'");
        return def.get();
    }

    // What a (possibly embedded) object is once its refs are followed; null when unknown.
    const ObjectDef* resolved(const ObjectDef* def) const {
        // A ref may point at a component that is itself a ref, so this repeats until a real type
        // is found. A missing package or component ends it with null.
        for (int hops = 0; def && def->isRef; ++hops) {
            if (hops > json::kMaxNesting) return nullptr;  // a loop, reported by height()
            const UIPackage* p = find_(def->refPackage);
            if (!p) return nullptr;
            auto target = p->GetComponent(def->refComponent);
            def = target.get();
        }
        return def;
    }

    // The child at a path ("n3/n24") inside def, following embedded components. Sets `known`
    // to false when the path leads into a package that is not loaded.
    const ObjectDef* child(const ObjectDef& def, const std::string& path, bool& known) const {
        // Two kinds of null have to be told apart: known stays true when the child does not exist,
        // which is a mistake, and turns false when the way there cannot be followed, which is not
        // reported.
        known = true;
        const ObjectDef* at = &def;
        std::size_t start = 0;
        while (start <= path.size()) {
            std::size_t slash = path.find('/', start);
            // For "n3/n24" the first round takes "n3" (slash at 2) and sets start to 3; the second
            // finds no slash, takes "n24" and ends the loop.
            std::string part =
                path.substr(start, slash == std::string::npos ? slash : slash - start);
            // Refs are opened before their children are searched. The last child on the path is
            // returned unopened, so callers that need its type pass it to resolved().
            const ObjectDef* in = resolved(at);
            if (!in) {
                known = false;
                return nullptr;
            }
            const ObjectDef* next = nullptr;
            for (auto& c : in->children)
                if (c.name == part) next = &c;
            if (!next) return nullptr;
            at = next;
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return at;
    }

    // An address that SplitURL does not accept is left alone, and so is one in a package that is
    // not loaded. A component's name counts as a picture too.
    void checkPicture(const std::string& url, const std::string& place, const char* member) const {
        std::string pkg, name;
        if (!UIPackage::SplitURL(url, pkg, name)) return;
        const UIPackage* p = find_(pkg);
        if (p && !p->GetItem(name) && !p->GetComponent(name))
            fail(place, std::string("member '") + member + "': " + ownerText(pkg) +
                            " has no picture '" + ObjectReader::cut(name) + "'");
    }

    // The settings a ref gives must be ones its component takes.
    void checkRefSettings(const ObjectDef& ref, const ObjectDef& target) const {
        // The target may be a ref as well, so the type that counts is the one at the end of the
        // chain. When that is unknown, nothing can be judged.
        const ObjectDef* t = resolved(&target);
        if (!t) return;
        using namespace override_bits;
        const char* kind = typeName(t->type);
        std::string who = inQuotes(ref.refComponent) + " is a " + kind;
        // Fails only when the ref really gave the member; a type without it is fine as long as the
        // ref stays silent.
        auto needs = [&](unsigned bit, const char* member, bool ok, const char* what) {
            if ((ref.overrides & bit) && !ok)
                fail(ref.place,
                     std::string("member '") + member + "': " + who + " and has no " + what);
        };
        ObjectType y = t->type;
        // These types mirror the object builder: value, max and selected are applied there only to
        // bars and buttons, so a wrong type would drop the setting without a word.
        needs(kText, "title", y == ObjectType::Button || y == ObjectType::Text, "title or text");
        needs(kIcon, "icon", y == ObjectType::Button || y == ObjectType::Loader, "icon");
        needs(kValue, "value", y == ObjectType::Progress || y == ObjectType::Slider, "value");
        needs(kMax, "max", y == ObjectType::Progress || y == ObjectType::Slider, "maximum");
        needs(kSelected, "selected", y == ObjectType::Button, "selected state");
        for (auto& [controller, page] : ref.refPages) {
            const ControllerDef* c = nullptr;
            for (auto& cd : t->controllers)
                if (cd.name == controller) c = &cd;
            if (!c)
                fail(ref.place, "member 'pages': '" + ObjectReader::cut(ref.refComponent) +
                                    "' has no controller '" + ObjectReader::cut(controller) + "'");
            // Uses the builder's own page lookup, so a page accepted here is found there too.
            if (Controller::pageIndexOf(c->pages, page) < 0)
                fail(ref.place, "member 'pages': controller '" + ObjectReader::cut(controller) +
                                    "' has no page '" + ObjectReader::cut(page) + "'");
        }
        // Shared by texts and icons: each path must lead to a child, and that child, once its refs
        // are opened, must be of a type that `accepts` allows. Unknown paths and unknown types
        // pass.
        auto inside = [&](const auto& list, const char* member, auto accepts, const char* what) {
            for (auto& [path, value] : list) {
                bool known = true;
                const ObjectDef* c = child(*t, path, known);
                if (!known) continue;
                if (!c)
                    fail(ref.place, std::string("member '") + member + "': '" +
                                        ObjectReader::cut(ref.refComponent) + "' has no child '" +
                                        ObjectReader::cut(path) + "'");
                const ObjectDef* r = resolved(c);
                if (r && !accepts(r->type))
                    fail(ref.place, std::string("member '") + member + "': '" +
                                        ObjectReader::cut(path) + "' is a " + typeName(r->type) +
                                        " and shows no " + what);
            }
        };
        inside(
            ref.refTexts, "texts",
            [](ObjectType y) { return y == ObjectType::Text || y == ObjectType::Button; }, "text");
        inside(
            ref.refIcons, "icons",
            [](ObjectType y) { return y == ObjectType::Loader || y == ObjectType::Button; },
            "picture");
        // Only the addresses are left to check here, since the paths were checked above.
        for (auto& [path, url] : ref.refIcons) checkPicture(url, ref.place, "icons");
        if (ref.overrides & kIcon) checkPicture(ref.icon, ref.place, "icon");
        if (ref.overrides & kIcon) checkPicture(ref.icon, ref.place, "icon");
    }

    // Checks what each transition item aims at, and for items that change a controller also the
    // controller and its page.
    void checkTransitions(const ObjectDef& com) const {
        for (auto& t : com.transitions)
            for (auto& item : t->items) {
                // An empty target means the component that owns the transition.
                const ObjectDef* target = &com;
                if (!item.target.empty()) {
                    bool known = true;
                    target = child(com, item.target, known);
                    if (!known) continue;
                    if (!target)
                        fail(item.place, "member 'target': the component has no child '" +
                                             ObjectReader::cut(item.target) + "'");
                }
                // Other properties need only an existing target.
                if (item.prop != TransitionProp::Controller) continue;
                std::string who =
                    item.target.empty() ? std::string("the component") : inQuotes(item.target);
                const ObjectDef* r = resolved(target);
                if (!r) continue;
                if (!componentLike(r->type))
                    fail(item.place, "member 'target': " + who + " is a " + typeName(r->type) +
                                         " and has no controllers");
                const ControllerDef* c = nullptr;
                for (auto& cd : r->controllers)
                    if (cd.name == item.controller) c = &cd;
                if (!c)
                    fail(item.place, "member 'controller': " + who + " has no controller '" +
                                         ObjectReader::cut(item.controller) + "'");
                // A page given by name is looked up by name; otherwise its index must lie below
                // the page count. With three pages, index 2 passes and index 3 fails.
                if (!item.pageName.empty() ? Controller::pageIndexOf(c->pages, item.pageName) < 0
                                           : item.page >= static_cast<int>(c->pages.size()))
                    fail(item.place, "member 'value': controller '" +
                                         ObjectReader::cut(item.controller) + "' has no such page");
            }
    }

    [[noreturn]] static void tooDeep(const std::string& place) {
        fail(place, "building it nests objects more than " + std::to_string(json::kMaxNesting) +
                        " levels deep");
    }

    // How deep building pkg/name nests objects (as the object builder counts them), checking it
    // on the way; `depth` is the level it is built at, checked before each step down.
    int height(const std::string& pkg, const std::string& name, const ObjectDef* def,
               const std::string& place, int depth) {
        // The package is part of the key, because two packages may use the same component name.
        std::string key = pkg + "/" + name;
        // A stored height does not depend on where the component is used. This return skips walk()
        // and its depth test, so embeds() has to add the height to the current depth itself.
        if (auto it = heights_.find(key); it != heights_.end()) return it->second;
        if (!def) return 0;
        // Still being walked further up, so the component contains itself and building it would
        // not end. Testing before the insert is what keeps a second visit apart from the first.
        if (active_.count(key))
            fail(place, "component '" + ObjectReader::cut(name) + "' embeds itself");
        // In active_ only while its walk runs, so a component used twice side by side is no loop.
        // After a throw the entry stays, which does no harm because the Checker ends with it.
        active_.insert(key);
        int h = walk(*def, depth);
        active_.erase(key);
        heights_[key] = h;
        return h;
    }

    // The height of def, built at `depth`.
    int walk(const ObjectDef& def, int depth) {
        // Tested before going down, which also limits the recursion of this check itself.
        if (depth > json::kMaxNesting) tooDeep(def.place);
        int h = 1;
        // Adds a component built one level below def. A ref at depth 5 whose target has height 3
        // reaches level 8, which is compared with the limit, and gives the ref itself a height of
        // 4.
        auto embeds = [&](const std::string& pkg, const std::string& name,
                          const ObjectDef* target) {
            int below = height(pkg, name, target, def.place, depth + 1);
            if (depth + below > json::kMaxNesting) tooDeep(def.place);
            h = std::max(h, 1 + below);
        };
        if (def.isRef) {
            if (const ObjectDef* target =
                    component(def.refPackage, def.refComponent, def.place, "component")) {
                // Runs before the target is walked, so a loop of refs may not have been found yet;
                // resolved() limits its steps for that reason.
                checkRefSettings(def, *target);
                embeds(def.refPackage, def.refComponent, target);
            }
            return h;
        }
        // An item counts as a level below the list, just like a child, because the list builds
        // items while it is being built itself.
        if (def.type == ObjectType::List) {
            std::string pkg, item;
            if (UIPackage::SplitURL(def.item, pkg, item))
                if (const ObjectDef* target = component(pkg, item, def.place, "item")) {
                    // Building the list builds an item (to measure it), which would build the list.
                    if (active_.count(pkg + "/" + item))
                        fail(def.place, "member 'item': component '" + ObjectReader::cut(item) +
                                            "' would be its own list item");
                    embeds(pkg, item, target);
                }
        }
        if (def.type == ObjectType::Image) checkPicture(def.url, def.place, "src");
        if (def.type == ObjectType::Loader) checkPicture(def.url, def.place, "url");
        if (def.type == ObjectType::Button) checkPicture(def.icon, def.place, "icon");
        // Only icon gears hold picture addresses; the values of other kinds are not looked at.
        for (auto& g : def.gears)
            if (g.kind == GearKind::Icon)
                for (auto& [page, v] : g.values)
                    if (auto* url = std::get_if<std::string>(&v))
                        checkPicture(*url, def.place, "gears");
        checkTransitions(def);
        // The deepest child decides: children of heights 1 and 3 give this object a height of 4.
        for (auto& c : def.children) h = std::max(h, 1 + walk(c, depth + 1));
        return h;
    }

    const UIPackage& package_;
    const PackageChecker::Find& find_;
    // Keys of the components being walked now, from the outermost down to the current one.
    std::set<std::string> active_;
    // Heights of fully checked components by key, kept across all of run().
    std::map<std::string, int> heights_;
};

}  // namespace

// Returns normally when no mistake was found. The Checker lives only for this statement, so its
// references to `package` and `find` stay valid.
void PackageChecker::check(const UIPackage& package, const Find& find) {
    Checker(package, find).run();
}

}  // namespace ui
