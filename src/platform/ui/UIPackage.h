#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/PackageDefs.h"

namespace ui {

class GObject;

// A UI package: the components and pictures of one data file, assets/Resources/uipk/NAME.json
// (format: docs/ui-packages.md). Packages are registered per engine; objects made from one
// keep working after it is removed.
class UIPackage {
public:
    // "uipk/YXJM" reads Resources/uipk/YXJM.json. Adding a package that is already there returns
    // it. A missing or broken file throws engine::Error naming the file and the place, as does
    // a reference of its own into a package loaded before that does not hold (it is not added);
    // a broken reference of an earlier package into this one is logged under the earlier file.
    static UIPackage* AddPackage(const std::string& resourcePath);
    // The package read as AddPackage reads it, but not added (its references into packages
    // added before are checked against them); throws the same errors.
    static std::unique_ptr<UIPackage> ReadPackage(const std::string& resourcePath);
    // Removing a package that is not there does nothing.
    static void RemovePackage(const std::string& packageName);
    static void RemoveAllPackages();
    static UIPackage* GetByName(const std::string& packageName);

    // Throws engine::Error when the package is not added or has no such component.
    static std::unique_ptr<GObject> CreateObject(const std::string& packageName,
                                                 const std::string& componentName);
    static std::unique_ptr<GObject> CreateObjectFromURL(const std::string& url);

    // "ui://Package/item", or "" when the package has no such picture or component.
    static std::string GetItemURL(const std::string& packageName, const std::string& itemName);
    // The picture at an address ("ui://Package/item") or asset path ("art/player.svg"), null
    // when no added package has it, no file is there, or the address is not well formed.
    static const PackageItem* GetItemByURL(const std::string& url);
    // Why url is neither "ui://Package/item" of plain names nor an asset path of plain names
    // ("" when it is one of them).
    static std::string URLProblem(const std::string& url);
    // The picture's size as declared, else as its file says, else 100 x 100.
    static Vec2 GetItemSize(const PackageItem& item);
    // Splits "ui://Package/name"; false for anything else.
    static bool SplitURL(const std::string& url, std::string& packageName, std::string& itemName);

    UIPackage(std::string name, std::string file);

    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }
    float scrollStep() const { return scrollStep_; }
    // A number of the package's "values" (what a screen tunes: caps, windows, durations);
    // throws engine::Error naming the package when it has none of that name.
    float value(const std::string& valueName) const;
    const PackageItem* GetItem(const std::string& itemName) const;
    // Every picture of the package, by name.
    const std::map<std::string, PackageItem>& items() const { return items_; }
    std::shared_ptr<const ObjectDef> GetComponent(const std::string& componentName) const;
    std::vector<std::string> componentNames() const;
    // The package's named text styles, with what they inherit laid in.
    const std::map<std::string, TextStyleDef>& styles() const { return styles_; }
    // A text the code shows, by its name in the package's "texts", in the language shown;
    // throws engine::Error naming the package when it has none of that name.
    std::string text(const std::string& textName) const;
    // The key of a named text ("YXJM/texts/goldCaption"), for GObject::setKeyedText.
    std::string textKey(const std::string& textName) const;
    // Every text of the package by its key without the package's name ("COMP/child",
    // "texts/NAME"), as the package writes it (docs/ui-packages.md, "Texts and languages").
    const std::map<std::string, std::string>& textEntries() const { return textEntries_; }

private:
    friend class PackageReader;

    std::string name_;
    std::string file_;
    float scrollStep_ = 25;
    std::map<std::string, float> values_;
    std::map<std::string, PackageItem> items_;
    std::map<std::string, std::shared_ptr<const ObjectDef>> components_;
    std::map<std::string, TextStyleDef> styles_;
    std::map<std::string, std::string> texts_;        // name -> text, as written
    std::map<std::string, std::string> textEntries_;  // key -> text, as written
};

}  // namespace ui
