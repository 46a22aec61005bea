#pragma once

#include <map>
#include <string>

namespace ui {

class GObject;

// The texts the player reads, in the language shown. Every text has a key that says where it
// is used: a package text "PKG/COMP/child" (TextKeys.h), a text of a data table
// "Weapon.json/300/Name". Until a translation is set, each shows as it is written (in the
// packages and the tables); a key the translation lacks does so too.
//
// Objects remember the key of the text they show (GObject::textKey), so setting another
// translation replaces, at once, the text of every object under the UI root that still shows
// its key's text in the language before: a number or a name the code has set since is the
// code's to set again. Per engine, like the packages.
class Translation {
public:
    // The text under a key in the language shown: the translation's, else `written`. Remembers
    // `written` as the key's own text, for the next change of language.
    static std::string text(const std::string& key, const std::string& written);
    // The language shown ("" until one is set: the texts as written).
    static std::string language();
    // Shows another language: `texts` (key -> text) replace the translation, and every object
    // under the UI root is relabelled.
    static void set(const std::string& language, std::map<std::string, std::string> texts);
    // The relabelling of set() for one object and everything in it, from the translation
    // `before` to the one shown now.
    static void relabel(GObject& root, const std::map<std::string, std::string>& before);
};

}  // namespace ui
