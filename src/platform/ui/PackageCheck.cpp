/*
 * Tests the UI packages by loading each one, building each of its components once and looking up
 * the pictures they name. Mistakes are collected as PackageProblem lines instead of ending the
 * run, so one pass shows as many as possible. checkPackageFolder loads all packages first, then
 * gives each its own Checker, and all Checkers write to the same list.
 */
#include "platform/ui/PackageCheck.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <variant>

#include "platform/base/Error.h"
#include "platform/engine/Resources.h"
#include "platform/render/ImageSize.h"
#include "platform/ui/GObject.h"
#include "platform/ui/UIPackage.h"

namespace ui {
namespace {

// The folder as the problem lines show it; AddPackage gets the same place as "uipk/NAME".
constexpr const char* kFolder = "Resources/uipk";

// A message without the file name that the line starts with anyway.
std::string withoutFile(const std::string& message, const std::string& file) {
    // Only a prefix at position 0 is cut: "Resources/uipk/A.json: bad" becomes "bad", and a file
    // named later in the message stays.
    std::string prefix = file + ": ";
    return message.rfind(prefix, 0) == 0 ? message.substr(prefix.size()) : message;
}

// Checks one package. component_ holds the name that report() puts in each line, so component()
// and items() set it before anything can be reported.
class Checker {
public:
    Checker(const UIPackage& package, std::vector<PackageProblem>& out)
        : package_(package), out_(out) {}

    void component(const std::string& name) {
        component_ = name;
        try {
            // The built object is dropped at once; only an exception from building it matters
            // here.
            UIPackage::CreateObject(package_.name(), name);
        } catch (const std::exception& e) {
            report(e.what());
        }
        // The walk also runs after a failed build, so a component's picture mistakes show together
        // with its build error.
        if (auto def = package_.GetComponent(name)) walk(*def);
    }

private:
    // Visits the definition and its children but does not enter embedded components, which are
    // visited under their own package.
    void walk(const ObjectDef& def) {
        picture(def, def.url);
        picture(def, def.icon);
        for (const Gear& g : def.gears) {
            if (g.kind != GearKind::Icon) continue;
            // Gear values are a variant, and only the strings among them are addresses.
            for (auto& [page, value] : g.values)
                if (auto* url = std::get_if<std::string>(&value)) picture(def, *url);
        }
        for (const ObjectDef& child : def.children) walk(child);
    }

public:
    // Every picture the package lists, also those only code names ("ui://Assembly/305").
    void items() {
        component_ = "-";
        for (const auto& [name, item] : package_.items())
            file("items/" + name, "ui://" + package_.name() + "/" + name, item);
    }

private:
    void picture(const ObjectDef& def, const std::string& url) {
        // An empty address means that no picture was asked for.
        if (url.empty()) return;
        const PackageItem* item = UIPackage::GetItemByURL(url);
        if (!item) {
            report(def.place + ": no picture at '" + url + "'");
            return;
        }
        file(def.place, url, *item);
    }

    void file(const std::string& place, const std::string& url, const PackageItem& item) {
        // A picture has to exist and also tell its size; the second test needs the bytes the first
        // one read.
        auto bytes = engine::Resources::readText(item.assetPath);
        if (!bytes)
            report(place + ": the picture '" + url + "' has no file '" + item.assetPath + "'");
        else if (!engine::readImageInfo(*bytes))
            report(place + ": the picture file '" + item.assetPath +
                   "' says no size (expected an SVG with width/height or a viewBox, or a PNG)");
    }

    void report(const std::string& what) {
        PackageProblem p{package_.file(), component_, withoutFile(what, package_.file())};
        // A picture named on several pages of a gear is one mistake.
        if (std::none_of(out_.begin(), out_.end(), [&](const PackageProblem& q) {
                return q.file == p.file && q.component == p.component && q.what == p.what;
            }))
            out_.push_back(std::move(p));
    }

    const UIPackage& package_;
    std::vector<PackageProblem>& out_;
    std::string component_;
};

}  // namespace

std::vector<PackageProblem> checkPackageFolder() {
    std::vector<PackageProblem> out;
    std::vector<std::string> names;
    // With an error code the iterator does not throw for a missing folder: it comes out empty, the
    // loop is skipped and the error becomes the single problem returned.
    std::error_code ec;
    for (const auto& e :
         std::filesystem::directory_iterator(engine::Resources::fullPath(kFolder), ec))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    if (ec) {
        out.push_back({kFolder, "-", "cannot list the folder: " + ec.message()});
        return out;
    }
    // Directory order is unspecified, so sorting makes load order and output repeatable.
    std::sort(names.begin(), names.end());

    std::vector<const UIPackage*> added;
    for (const std::string& name : names) {
        std::string file = std::string(kFolder) + "/" + name + ".json";
        try {
            // A package that fails to load becomes one problem and is left out of the checks
            // below, while the others go on.
            added.push_back(UIPackage::AddPackage("uipk/" + name));
        } catch (const std::exception& e) {
            out.push_back({file, "-", withoutFile(e.what(), file)});
        }
    }
    for (const UIPackage* package : added) {
        Checker checker(*package, out);
        checker.items();
        for (const std::string& component : package->componentNames()) checker.component(component);
    }
    // Load failures came first; keep every file's lines together, in file order.
    std::stable_sort(out.begin(), out.end(), [](const PackageProblem& a, const PackageProblem& b) {
        // Comparing the file alone is enough, because a stable sort keeps the order within each
        // file.
        return a.file < b.file;
    });
    return out;
}

}  // namespace ui
