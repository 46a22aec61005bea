#pragma once

#include <map>
#include <string>
#include <vector>

#include "foundation/config/DataValidator.h"

// The texts of one language beside the ones the game is written in (Chinese): the assets'
// "Languages/<code>.json", one JSON object from the key of each text (where it is used: a UI
// package's "PKG/COMP/child", a table's "Weapon.json/300/Name") to its text in that language.
// docs/languages.md says how a translator works on it.
class LanguageFile {
public:
    // "Languages/en.json", the path under the assets root.
    static std::string pathOf(const std::string& code);
    // The texts of a language. Throws engine::Error naming the file and the place (line and
    // column, or the key) when the file is missing, broken, holds a key twice or a text that is
    // not a string.
    static std::map<std::string, std::string> read(const std::string& code);

    // A key and the text the game writes under it (in the packages and the tables).
    struct Entry {
        std::string key;
        std::string written;
    };
    // Every text the player can read that a language translates (any but plain ASCII: numbers
    // and "Lv.1" read the same in every language): those of each UI package of the assets (Assembly
    // first, then by name; each package added for it) and those of the tables of dataDir. A package
    // that cannot be read gives none and is named in `unreadable` (`survivor --check-ui` says
    // why).
    static std::vector<Entry> gameTexts(const std::string& dataDir,
                                        std::vector<std::string>* unreadable = nullptr);

    // What is wrong with a language's file against the game's texts, in the data check's form
    // ("Languages/en.json: KEY: -: what"): a text with no translation, a key no text has, an
    // empty translation; or the one fault that keeps the file from being read.
    static std::vector<DataProblem> check(const std::string& code, const std::string& dataDir);
};
