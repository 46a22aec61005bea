#include "platform/ui/UIPackage.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/AssetName.h"
#include "platform/base/Error.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/render/ImageSize.h"
#include "platform/ui/GObject.h"
#include "platform/ui/ObjectBuilder.h"
#include "platform/ui/PackageChecker.h"
#include "platform/ui/PackageReader.h"
#include "platform/ui/TextKeys.h"
#include "platform/ui/Translation.h"

namespace ui {
namespace {

// The packages of one engine (each test's engine starts with none).
struct PackageRegistry : engine::Service {
    // Held by pointer, so a UIPackage* handed out stays good when the vector grows; it ends when
    // that package is removed.
    std::vector<std::unique_ptr<UIPackage>> packages;
    // A map keeps its entries in place as others are added, so GetItemByURL can return pointers
    // into it.
    std::map<std::string, PackageItem> looseFiles;  // pictures addressed by their asset path
};

// Null when no engine is running, so callers test the result before they use it.
PackageRegistry* registry() {
    engine::Engine* e = engine::Engine::currentOrNull();
    return e ? &e->service<PackageRegistry>() : nullptr;
}

// The size test must come first: the subtraction is unsigned and would wrap for a string shorter
// than the tail, and compare would then throw out_of_range.
bool endsWith(const std::string& s, const char* tail) {
    std::string t(tail);
    return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

}  // namespace

UIPackage::UIPackage(std::string name, std::string file)
    : name_(std::move(name)), file_(std::move(file)) {}

namespace {

// The file names in a package's picture folder ("Resources/uipk/NAME"); nothing when it is no
// folder on disk (missing, or inside an archive).
std::optional<std::vector<std::string>> pictureFolder(const std::string& relative) {
    // An empty list and nullopt differ: the first is a folder without files, the second no
    // readable folder at all. The error_code overloads report a missing folder through ec instead
    // of throwing.
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(engine::Resources::fullPath(relative), ec), end;
    if (ec) return std::nullopt;
    for (; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
    // A walk that breaks off midway also gives nullopt, so a partial list is not passed off as the
    // whole folder.
    if (ec) return std::nullopt;
    return names;
}

}  // namespace

// A package is known by the last part of its path alone: "uipk/YXJM" is registered as "YXJM", and
// a path in another folder ending in the same name returns the package already there, without
// reading a file.
UIPackage* UIPackage::AddPackage(const std::string& resourcePath) {
    engine::AssetName::requirePath(resourcePath, "UI package");
    std::string name = resourcePath.substr(resourcePath.find_last_of('/') + 1);
    if (UIPackage* existing = GetByName(name)) return existing;
    PackageRegistry* reg = registry();
    if (!reg) throw engine::Error("UI package '" + resourcePath + "': no engine is running");
    // Read before anything is registered, so an error thrown here leaves the registry as it was.
    std::unique_ptr<UIPackage> pkg = ReadPackage(resourcePath);
    // What the packages loaded before refer to in this one can be checked now. A fault found so
    // is the earlier package's: it is reported under that file, and this package is still added.
    for (auto& other : reg->packages) {
        // The try stands inside the loop so that a fault in one package does not keep the others
        // from being checked.
        try {
            PackageChecker::check(*other, [&](const std::string& n) -> const UIPackage* {
                // The new package is not registered yet, so GetByName would miss it; its name is
                // answered with the object just read.
                return n == name ? pkg.get() : GetByName(n);
            });
        } catch (const engine::Error& e) {
            engine::LogError(e.what());
        }
    }
    reg->packages.push_back(std::move(pkg));
    return reg->packages.back().get();
}

std::unique_ptr<UIPackage> UIPackage::ReadPackage(const std::string& resourcePath) {
    engine::AssetName::requirePath(resourcePath, "UI package");
    std::string name = resourcePath.substr(resourcePath.find_last_of('/') + 1);
    std::string file = "Resources/" + resourcePath + ".json";
    auto text = engine::Resources::readTextOrThrow(file);
    if (!text) throw engine::Error(file + ": UI package file not found");
    PackageReader::Sources sources;
    // References to other packages are resolved against the registry as it stands now, so a
    // package added later counts as not loaded here.
    sources.loaded = [](const std::string& n) -> const UIPackage* { return GetByName(n); };
    // Captures resourcePath by reference, so the reader may call it only while ReadPackage runs.
    sources.listFolder = [&] { return pictureFolder("Resources/" + resourcePath); };
    return PackageReader::read(*text, file, name, sources);
}

void UIPackage::RemovePackage(const std::string& packageName) {
    if (PackageRegistry* reg = registry())
        std::erase_if(reg->packages, [&](const std::unique_ptr<UIPackage>& p) {
            return p->name() == packageName;
        });
}

// Drops the packages but leaves the loose file entries, so pointers to those pictures stay good.
void UIPackage::RemoveAllPackages() {
    if (PackageRegistry* reg = registry()) reg->packages.clear();
}

UIPackage* UIPackage::GetByName(const std::string& packageName) {
    PackageRegistry* reg = registry();
    if (!reg) return nullptr;
    for (auto& p : reg->packages)
        if (p->name() == packageName) return p.get();
    return nullptr;
}

std::unique_ptr<GObject> UIPackage::CreateObject(const std::string& packageName,
                                                 const std::string& componentName) {
    UIPackage* pkg = GetByName(packageName);
    if (!pkg)
        throw engine::Error("UI package '" + packageName + "' is not added (creating '" +
                            componentName + "')");
    // The shared pointer keeps the definition alive while the object is built, whatever happens to
    // the package's own entry.
    auto def = pkg->GetComponent(componentName);
    if (!def)
        throw engine::Error("UI package '" + packageName + "' has no component '" + componentName +
                            "'");
    return ObjectBuilder::build(*def, packageName);
}

std::unique_ptr<GObject> UIPackage::CreateObjectFromURL(const std::string& url) {
    std::string pkg, item;
    if (!SplitURL(url, pkg, item))
        throw engine::Error("UI address '" + url + "' is not ui://Package/Component");
    return CreateObject(pkg, item);
}

bool UIPackage::SplitURL(const std::string& url, std::string& packageName, std::string& itemName) {
    if (url.rfind("ui://", 0) != 0) return false;
    std::size_t slash = url.find('/', 5);
    if (slash == std::string::npos || slash == 5 || slash + 1 >= url.size()) return false;
    packageName = url.substr(5, slash - 5);
    itemName = url.substr(slash + 1);
    return true;
}

// Pictures and components are both accepted, so an address from here may name a component, for
// which GetItemByURL returns null.
std::string UIPackage::GetItemURL(const std::string& packageName, const std::string& itemName) {
    UIPackage* pkg = GetByName(packageName);
    if (!pkg || (!pkg->GetItem(itemName) && !pkg->GetComponent(itemName))) return {};
    return "ui://" + packageName + "/" + itemName;
}

std::string UIPackage::URLProblem(const std::string& url) {
    std::string pkg, item;
    if (SplitURL(url, pkg, item)) {
        if (std::string p = engine::AssetName::problem(pkg); !p.empty()) return "package " + p;
        if (std::string p = engine::AssetName::problem(item); !p.empty()) return "item " + p;
        return {};
    }
    return engine::AssetName::pathProblem(url);
}

// The pointer belongs to the package or to the registry, not to the caller; one from a package
// must not be kept after that package is removed.
const PackageItem* UIPackage::GetItemByURL(const std::string& url) {
    if (url.empty() || !URLProblem(url).empty()) return nullptr;
    std::string pkg, item;
    if (SplitURL(url, pkg, item)) {
        UIPackage* p = GetByName(pkg);
        return p ? p->GetItem(item) : nullptr;
    }
    if (!endsWith(url, ".svg") && !endsWith(url, ".png")) return nullptr;
    PackageRegistry* reg = registry();
    if (!reg || !engine::Resources::exists(url)) return nullptr;
    // The same path gets the same entry each time, so a size measured earlier is kept.
    auto& loose = reg->looseFiles[url];
    loose.name = url;
    loose.assetPath = url;
    return &loose;
}

Vec2 UIPackage::GetItemSize(const PackageItem& item) {
    if (item.size) return *item.size;
    if (item.measured) return *item.measured;
    std::optional<Vec2> size;
    if (engine::Engine::currentOrNull())
        if (auto data = engine::Resources::readText(item.assetPath))
            size = engine::readImageSize(*data);
    // The 100 x 100 fallback is stored too, so a picture whose size could not be read is not
    // opened again on every call.
    item.measured = size.value_or(Vec2{100, 100});
    return *item.measured;
}

// A missing name throws rather than giving a default, so a misspelt name in code or data shows at
// once.
float UIPackage::value(const std::string& valueName) const {
    auto it = values_.find(valueName);
    if (it == values_.end())
        throw engine::Error(file_ + ": member 'values' has no '" + valueName + "'");
    return it->second;
}

std::string UIPackage::text(const std::string& textName) const {
    auto it = texts_.find(textName);
    if (it == texts_.end())
        throw engine::Error(file_ + ": member 'texts' has no '" + textName + "'");
    // The name is checked in this package first; the text as written then goes along with its key
    // to the translation.
    return Translation::text(textKey(textName), it->second);
}

std::string UIPackage::textKey(const std::string& textName) const {
    return text_keys::qualified(name_, "texts/" + textName);
}

const PackageItem* UIPackage::GetItem(const std::string& itemName) const {
    auto it = items_.find(itemName);
    return it == items_.end() ? nullptr : &it->second;
}

// The caller shares ownership, so a definition it holds outlives the package.
std::shared_ptr<const ObjectDef> UIPackage::GetComponent(const std::string& componentName) const {
    auto it = components_.find(componentName);
    return it == components_.end() ? nullptr : it->second;
}

// The names come in sorted order, because the map is ordered by name.
std::vector<std::string> UIPackage::componentNames() const {
    std::vector<std::string> out;
    for (auto& [n, d] : components_) out.push_back(n);
    return out;
}

}  // namespace ui
