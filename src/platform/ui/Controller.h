#pragma once

#include <string>
#include <vector>

#include "platform/ui/EventListener.h"

namespace ui {

class GComponent;

// A named page switch of a component. Changing the page applies the gears of the component's
// children for that page, then fires onChanged.
class Controller {
public:
    Controller(GComponent& owner, std::string name, std::vector<std::string> pages);

    const std::string& name() const { return name_; }
    GComponent& parent() const { return *owner_; }

    int selectedIndex() const { return selected_; }
    // Throws engine::Error for a page the controller does not have.
    void setSelectedIndex(int index);
    const std::string& selectedPage() const;
    void setSelectedPage(const std::string& pageName);
    int previousIndex() const { return previous_; }

    int pageCount() const { return static_cast<int>(pages_.size()); }
    const std::string& GetPageName(int index) const;
    int GetPageIndex(const std::string& pageName) const;  // -1 when there is no such page
    bool HasPage(const std::string& pageName) const { return GetPageIndex(pageName) >= 0; }
    // A page by name, or by its index written as digits ("1"); -1 when there is none.
    static int pageIndexOf(const std::vector<std::string>& pages, const std::string& page);

    EventListener onChanged{"onChanged"};

private:
    GComponent* owner_;
    std::string name_;
    std::vector<std::string> pages_;
    int selected_ = 0;
    int previous_ = -1;
};

}  // namespace ui
