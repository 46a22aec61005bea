/*
 * Loads the key-to-text file of a language and compares it with the texts the game is written in.
 * The check reads and validates the file first, then gathers the game's texts from the UI packages
 * and the tables, and matches the two by key in both directions. Reading throws at the first
 * fault, which the check turns into a single problem, as there is nothing left to compare. A
 * package that fails to load does not stop the gathering; its name is passed along so that its
 * keys are not called unused.
 */
#include "foundation/config/LanguageFile.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

#include "foundation/config/RepeatedMember.h"
#include "foundation/config/TableText.h"
#include "platform/base/Error.h"
#include "platform/engine/Resources.h"
#include "platform/json/Json.h"
#include "platform/ui/TextKeys.h"
#include "platform/ui/UIPackage.h"

namespace {

// How much of a text a problem line quotes.
constexpr std::size_t kQuoted = 40;

std::string quoted(const std::string& text) {
    std::size_t cut = std::min(text.size(), kQuoted);
    // Steps back over continuation bytes (10xxxxxx) to the start of a character. With three-byte
    // Chinese characters byte 40 is the middle of the fourteenth, so the cut moves to 39 and
    // thirteen whole characters are quoted.
    while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;  // not inside a UTF-8 character
    // Built in steps: GCC 12 -O2 warns (-Wrestrict) on "\"" + text.
    std::string q = "\"";
    q += text.substr(0, cut);
    q += cut < text.size() ? "...\"" : "\"";
    return q;
}

// The names of the UI packages of the assets, Assembly first (the others use its styles).
std::vector<std::string> packageNames() {
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(engine::Resources::fullPath("Resources/uipk"), ec), end;
    // With the error code nothing throws here: a folder that cannot be opened gives an empty list,
    // and a failure midway keeps the names found so far.
    for (; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") names.push_back(it->path().stem().string());
    // Directory order is unspecified, so sorting keeps the result the same on every machine. When
    // exactly one name is Assembly it wins; otherwise the names compare alphabetically.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return (a == "Assembly") != (b == "Assembly") ? a == "Assembly" : a < b;
    });
    return names;
}

// Texts of plain ASCII (numbers, "Lv.1", "x2") read the same in every language.
bool needsTranslation(const std::string& text) {
    // The cast matters where char is signed: UTF-8 bytes would be negative there and never reach
    // 0x80.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

std::string LanguageFile::pathOf(const std::string& code) {
    return "Languages/" + code + ".json";
}

std::map<std::string, std::string> LanguageFile::read(const std::string& code) {
    const std::string file = pathOf(code);
    std::optional<std::string> text = engine::Resources::readTextOrThrow(file);
    if (!text) throw engine::Error(file + ": cannot read file");
    json::Value v;
    try {
        v = json::parse(*text, file);
    } catch (const engine::Error& e) {
        throw engine::Error(file + ": " + parseFaultText(file, e.what()));
    }
    if (!v.is_object())
        throw engine::Error(file + ": should be one object (key: text), found " + json::excerpt(v));
    // Only repeated top-level keys matter here. A repeat inside a nested object needs no message
    // of its own, because the loop below rejects any value that is not a string.
    for (const RepeatedMember& r : findRepeatedMembers(*text))
        if (r.member.empty())
            throw engine::Error(file + ": " + r.record + ": the key occurs more than once");
    std::map<std::string, std::string> texts;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (!it.value().is_string())
            throw engine::Error(file + ": " + it.key() + ": should be a text, found " +
                                json::excerpt(it.value()));
        texts[it.key()] = it.value().get<std::string>();
    }
    return texts;
}

std::vector<LanguageFile::Entry> LanguageFile::gameTexts(const std::string& dataDir,
                                                         std::vector<std::string>* unreadable) {
    std::vector<Entry> all;
    for (const std::string& name : packageNames()) {
        const ui::UIPackage* pkg = nullptr;
        try {
            pkg = ui::UIPackage::AddPackage("uipk/" + name);
        } catch (const std::exception&) {
            if (unreadable) unreadable->push_back(name);
            continue;
        }
        for (const auto& [key, written] : pkg->textEntries())
            if (needsTranslation(written))
                all.push_back({ui::text_keys::qualified(name, key), written});
    }
    for (const TableText& t : TableText::allIn(dataDir))
        if (needsTranslation(t.written)) all.push_back({t.key, t.written});
    return all;
}

std::vector<DataProblem> LanguageFile::check(const std::string& code, const std::string& dataDir) {
    const std::string file = pathOf(code);
    std::map<std::string, std::string> texts;
    try {
        texts = read(code);
    } catch (const std::exception& e) {
        std::string what = e.what();
        // The problem has its own file column, so the prefix read puts before its messages is cut:
        // "Languages/en.json: cannot read file" becomes "cannot read file".
        if (what.rfind(file + ": ", 0) == 0) what = what.substr(file.size() + 2);
        return {{file, "-", "-", what}};
    }
    std::vector<std::string> unreadable;
    std::vector<DataProblem> problems;
    std::set<std::string> known;
    for (const Entry& e : gameTexts(dataDir, &unreadable)) {
        // Recorded even when the translation is missing or empty, so the second pass reports only
        // keys the game does not have.
        known.insert(e.key);
        auto it = texts.find(e.key);
        if (it == texts.end())
            problems.push_back({file, e.key, "-", "missing: no text for " + quoted(e.written)});
        else if (it->second.empty())
            problems.push_back({file, e.key, "-", "empty: the text of " + quoted(e.written)});
    }
    // The slash ends the package name, so an unreadable package "Bag" covers "Bag/Main/title" but
    // not "Bag2/Main/title".
    auto ofUnreadable = [&](const std::string& key) {
        for (const std::string& p : unreadable)
            if (key.rfind(p + "/", 0) == 0) return true;
        return false;
    };
    for (const auto& [key, text] : texts)
        if (!known.count(key) && !ofUnreadable(key))
            problems.push_back({file, key, "-", "unused: no text of the game has this key"});
    return problems;
}
