/*
 * Keeps a list of class names with checked handles to their views. Opening a name first removes
 * its old entry, so a name occurs once at most and moves to the end. An entry may outlive its
 * view: until closed is called, view gives null for it and openScreens leaves it out.
 */
#include "platform/ui/ScreenDirectory.h"

#include <algorithm>

#include "platform/ui/GComponent.h"

namespace ui {

ScreenDirectory& ScreenDirectory::current() {
    return engine::Engine::current().service<ScreenDirectory>();
}

void ScreenDirectory::opened(const std::string& className, GComponent* view) {
    closed(className);  // opening a class again replaces its entry
    entries_.push_back(Entry{className, Ref<GComponent>(view)});
}

void ScreenDirectory::closed(const std::string& className) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& e) { return e.className == className; }),
                   entries_.end());
}

GComponent* ScreenDirectory::view(const std::string& className) const {
    for (const Entry& e : entries_)
        if (e.className == className) return e.view.get();
    return nullptr;
}

std::vector<std::string> ScreenDirectory::openScreens() const {
    std::vector<std::string> names;
    for (const Entry& e : entries_)
        if (e.view) names.push_back(e.className);
    return names;
}

}  // namespace ui
