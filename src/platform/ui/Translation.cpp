/*
 * Keeps the shown translation and the texts as written in one service of the current engine.
 * text() fills the record of written texts as keys are looked up, and relabel() relies on it to
 * work out what an object showed before and should show now. Without an engine, lookups return the
 * written text and changes do nothing.
 */
#include "platform/ui/Translation.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GObject.h"
#include "platform/ui/GRoot.h"

namespace ui {
namespace {

struct Texts : engine::Service {
    std::string language;
    std::map<std::string, std::string> translated;  // key -> text in `language`
    std::map<std::string, std::string> written;     // key -> text as written, once looked up
};

Texts* texts() {
    engine::Engine* e = engine::Engine::currentOrNull();
    return e ? &e->service<Texts>() : nullptr;
}

const std::string* find(const std::map<std::string, std::string>& m, const std::string& key) {
    auto it = m.find(key);
    return it == m.end() ? nullptr : &it->second;
}

}  // namespace

std::string Translation::text(const std::string& key, const std::string& written) {
    Texts* t = texts();
    if (!t || key.empty()) return written;
    // Recorded even when a translation exists, since a later language may lack the key.
    t->written[key] = written;
    const std::string* translated = find(t->translated, key);
    return translated ? *translated : written;
}

std::string Translation::language() {
    Texts* t = texts();
    return t ? t->language : std::string();
}

void Translation::set(const std::string& language, std::map<std::string, std::string> shown) {
    Texts* t = texts();
    if (!t) return;
    // The old map is kept until relabelling is done: it tells which texts still show their key's
    // text.
    std::map<std::string, std::string> before = std::exchange(t->translated, std::move(shown));
    t->language = language;
    if (GRoot* root = GRoot::instOrNull()) relabel(*root, before);
}

void Translation::relabel(GObject& root, const std::map<std::string, std::string>& before) {
    Texts* t = texts();
    if (!t) return;
    // Tries the translation, then the written text, then gives an empty string. For a key written
    // "Start" that only the old map translates, was() gives the old translation and now() gives
    // "Start".
    auto in = [t](const std::map<std::string, std::string>& translation, const std::string& key) {
        if (const std::string* s = find(translation, key)) return *s;
        const std::string* w = find(t->written, key);
        return w ? *w : std::string();
    };
    auto was = [&](const std::string& key) { return in(before, key); };
    auto now = [&](const std::string& key) { return in(t->translated, key); };
    // Takes itself as an argument because a lambda cannot call itself by name.
    auto walk = [&](auto& self, GObject& o) -> void {
        o.relabelTexts(was, now);
        if (auto* com = dynamic_cast<GComponent*>(&o))
            for (int i = 0; i < com->numChildren(); ++i) self(self, *com->GetChildAt(i));
    };
    walk(walk, root);
}

}  // namespace ui
