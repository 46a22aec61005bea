#pragma once

#include <map>
#include <string>

namespace ui {

struct ObjectDef;

// Every text of a package has a key that says where it is: the component, then the names of
// the children down to it ("RWJM_Component_window/n16/label"), a page of a text gear after '@'
// ("title@c1=menu"), the package's named texts under "texts/" ("texts/goldCaption"). A child
// without a name is "#N" (N its index), a second child of the same name "NAME#N". Translations
// are keyed so (docs/ui-packages.md, "Texts and languages").
namespace text_keys {

// Gives every text of a component, its children, gears and ref settings its key, prefixed with
// the package's name ("RWJM/..."), and adds key (without the prefix) -> authored text to
// `entries`.
void assign(ObjectDef& component, const std::string& packageName, const std::string& componentName,
            std::map<std::string, std::string>& entries);

// "PKG/KEY": the key that objects carry and translations are looked up by.
std::string qualified(const std::string& packageName, const std::string& key);

}  // namespace text_keys
}  // namespace ui
