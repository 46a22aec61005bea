/*
 * Turns the "gears" object of a child's JSON into a flat list of Gear values for the builder. The
 * read goes controller by controller, then kind by kind, and page references pass through pageRef,
 * so the gears hold page indices and not names. Fallbacks and text keys stay empty here. Input
 * that does not fit fails through the node, whose place names the spot.
 */
#include "platform/ui/GearReader.h"

#include "platform/ui/Controller.h"
#include "platform/ui/PackageNode.h"

namespace ui {

using json::Value;

int GearReader::pageRef(const PackageNode& n, const ControllerDef& c, const Value& v,
                        const std::string& where) {
    const std::string who = "controller '" + json::ObjectReader::cut(c.name) + "'";
    if (v.is_number_integer()) {
        // An integer that isInt rejects becomes -1, so it fails the range check like a bad index:
        // with 3 pages, 0 to 2 pass, while 3 and -1 fail.
        long long i = json::ObjectReader::isInt(v) ? v.get<long long>() : -1;
        if (i < 0 || i >= static_cast<long long>(c.pages.size()))
            n.fail(where + ": " + who + " has no page " + json::ObjectReader::cut(v.dump()));
        return static_cast<int>(i);
    }
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        int i = Controller::pageIndexOf(c.pages, s);
        if (i >= 0) return i;
        n.fail(where + ": " + who + " has no page '" + json::ObjectReader::cut(s) + "'");
    }
    n.fail(where + ": a page should be a page index or name, found " + json::typeName(v));
}

std::vector<Gear> GearReader::read(PackageNode& n, const std::vector<ControllerDef>& controllers,
                                   const ObjectDef& self) {
    std::vector<Gear> gears;
    const Value* v = n.get("gears");
    if (!v) return gears;
    if (!v->is_object()) n.wrong("gears", "an object (controller name: gears)", *v);
    for (auto it = v->begin(); it != v->end(); ++it) {
        const ControllerDef* c = nullptr;
        // There is no break, so if two controllers share a name the later one is used.
        for (auto& cd : controllers)
            if (cd.name == it.key()) c = &cd;
        if (!c)
            n.fail("gears: the parent has no controller '" + json::ObjectReader::cut(it.key()) +
                   "'");
        PackageNode g(it.value(), n.context(), n.place() + "/gears/" + c->name);
        if (const Value* vis = g.get("visible")) {
            // A Display gear fills pages and leaves values empty. An empty list still adds a gear,
            // one with no page to be shown on.
            Gear gear{c->name, GearKind::Display, {}, {}, {}, {}};
            if (!vis->is_array()) g.wrong("visible", "a list of pages", *vis);
            for (auto& p : *vis) gear.pages.push_back(pageRef(g, *c, p, "gear 'visible'"));
            gears.push_back(std::move(gear));
        }
        // Adds at most one gear of the given kind, and none when the member is absent. The calls
        // below therefore fix the order of a controller's gears.
        auto perPage = [&](const char* key, GearKind kind, auto readValue) {
            const Value* m = g.get(key);
            if (!m) return;
            if (!m->is_object()) g.wrong(key, "an object (page: value)", *m);
            Gear gear{c->name, kind, {}, {}, {}, {}};
            for (auto p = m->begin(); p != m->end(); ++p) {
                // JSON keys are strings, so this takes the string branch of pageRef. Two keys that
                // resolve to the same page share one entry, and the later one replaces the
                // earlier.
                int page = pageRef(g, *c, Value(p.key()), std::string("gear '") + key + "'");
                gear.values[page] =
                    readValue(p.value(), std::string(key) + "/" + json::ObjectReader::cut(p.key()));
            }
            gears.push_back(std::move(gear));
        };
        perPage("xy", GearKind::XY,
                [&](const Value& x, const std::string& k) { return GearValue(g.pairValue(k, x)); });
        perPage("size", GearKind::Size, [&](const Value& x, const std::string& k) {
            return GearValue(g.pairValue(k, x, 0));
        });
        perPage("color", GearKind::Color, [&](const Value& x, const std::string& k) {
            return GearValue(g.colorValue(k, x));
        });
        perPage("text", GearKind::Text, [&](const Value& x, const std::string& k) {
            if (!x.is_string()) g.wrong(k, "a string", x);
            return GearValue(x.get<std::string>());
        });
        perPage("icon", GearKind::Icon, [&](const Value& x, const std::string& k) {
            if (!x.is_string()) g.wrong(k, "an address", x);
            return GearValue(g.url(k, x.get<std::string>()));
        });
        perPage("look", GearKind::Look, [&](const Value& x, const std::string& k) {
            PackageNode l(x, n.context(), g.place() + "/look/" + k);
            // Members left out keep the child's own values: {"grayed": true} on a child with alpha
            // 0.5 gives a page with alpha 0.5, grayed. So self must have these four fields read
            // before read() is called.
            GearLook look{self.alpha, self.rotation, self.grayed, self.touchable};
            look.alpha = l.number("alpha", look.alpha, 0);
            look.rotation = l.number("rotation", look.rotation);
            look.grayed = l.flag("grayed", look.grayed);
            look.touchable = l.flag("touchable", look.touchable);
            l.finish("a look gear (alpha, rotation, grayed, touchable)");
            return GearValue(look);
        });
        g.finish("gears (visible, xy, size, look, text, color, icon)");
    }
    return gears;
}

}  // namespace ui
