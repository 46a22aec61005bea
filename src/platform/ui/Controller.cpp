/*
 * Keeps a component's list of pages and the index of the selected one. Both setters end in
 * setSelectedIndex, which has the owner apply the change to its children before it fires
 * onChanged. Lookups go by exact name; the static pageIndexOf works on a bare list and also
 * accepts an index written as digits.
 */
#include "platform/ui/Controller.h"

#include <algorithm>
#include <cctype>

#include "platform/base/Error.h"
#include "platform/ui/GComponent.h"

namespace ui {

Controller::Controller(GComponent& owner, std::string name, std::vector<std::string> pages)
    : owner_(&owner), name_(std::move(name)), pages_(std::move(pages)) {
    // An empty list becomes the single page "0", so the initial selected_ of 0 is a valid index
    // and selectedPage() needs no range check.
    if (pages_.empty()) pages_.push_back("0");
}

void Controller::setSelectedIndex(int index) {
    if (index < 0 || index >= pageCount())
        throw engine::Error("UI controller '" + name_ + "' of '" + owner_->name + "' has no page " +
                            std::to_string(index) + " (" + std::to_string(pageCount()) + " pages)");
    if (index == selected_) return;
    // Both indices are stored before anyone is told, so gears and listeners already read the new
    // page.
    previous_ = selected_;
    selected_ = index;
    owner_->controllerChanged(*this);
    onChanged.Call(owner_);
}

const std::string& Controller::selectedPage() const {
    return pages_[static_cast<std::size_t>(selected_)];
}

void Controller::setSelectedPage(const std::string& pageName) {
    int i = GetPageIndex(pageName);
    if (i < 0)
        throw engine::Error("UI controller '" + name_ + "' of '" + owner_->name +
                            "' has no page '" + pageName + "'");
    setSelectedIndex(i);
}

const std::string& Controller::GetPageName(int index) const {
    if (index < 0 || index >= pageCount())
        throw engine::Error("UI controller '" + name_ + "' has no page " + std::to_string(index));
    return pages_[static_cast<std::size_t>(index)];
}

int Controller::GetPageIndex(const std::string& pageName) const {
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (pages_[i] == pageName) return static_cast<int>(i);
    return -1;
}

int Controller::pageIndexOf(const std::vector<std::string>& pages, const std::string& page) {
    // Names win over digits: with pages {"1", "0"}, "1" gives index 0, not 1.
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i] == page) return static_cast<int>(i);
    // Longer runs of digits are no index (and would not fit an int).
    bool digits = !page.empty() && page.size() <= 6 &&
                  std::all_of(page.begin(), page.end(),
                              [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    if (!digits) return -1;
    // With three pages "02" gives 2, while "3" gives -1.
    int i = std::stoi(page);
    return i < static_cast<int>(pages.size()) ? i : -1;
}

}  // namespace ui
