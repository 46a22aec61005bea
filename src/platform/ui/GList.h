#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/GComponent.h"

namespace ui {

// A scrolling list of items made from one component (defaultItem). The item renderer fills
// item `index` into an item object.
//
// Plain lists hold numItems children laid out in order. Virtual lists hold only the items in
// view (all items share the default item's size); the renderer runs for each item as it comes
// into view. Looping lists are virtual lists that wrap around endlessly both ways; their child
// objects then stand for item indices modulo numItems.
class GList : public GComponent {
public:
    GList();
    ~GList() override;

    std::function<void(int index, GObject* item)> itemRenderer;
    // context.item is the clicked item.
    EventListener onClickItem{"onClickItem"};
    void RemoveEventListeners() override;

    const std::string& defaultItem() const { return defaultItem_; }
    void setDefaultItem(const std::string& url);
    ListLayout layout() const { return layout_; }
    void setLayout(ListLayout layout);
    float lineGap() const { return lineGap_; }
    void setLineGap(float gap);
    float columnGap() const { return columnGap_; }
    void setColumnGap(float gap);
    // Items per row (flowHorizontal) or per column (flowVertical); 0: as many as fit.
    int lineItemCount() const { return lineItemCount_; }
    void setLineItemCount(int count);

    // Single selection selects the clicked item (a button item shows it), multiple toggles.
    SelectionMode selectionMode = SelectionMode::None;
    int selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(int index);
    void ClearSelection() { setSelectedIndex(-1); }

    int numItems() const;
    void setNumItems(int count);
    void SetVirtual();
    void SetVirtualAndLoop();
    bool isVirtual() const { return virtual_; }
    bool isLoop() const { return loop_; }
    // Runs the renderer again for every item object that exists.
    void RefreshVirtualList();
    int ChildIndexToItemIndex(int childIndex) const;
    int ItemIndexToChildIndex(int itemIndex) const;  // -1 when the item has no object now
    // The item index of the first item in view, -1 when none.
    int GetFirstChildInView() const override;
    void ScrollToView(int index, bool animated = false, bool setFirst = false);
    // Size of one item of a virtual list (the default item's size; 0 x 0 before it is known).
    Vec2 itemSize() const { return itemSize_; }

    // Item objects of plain lists.
    GObject* AddItemFromPool(const std::string& url = "");
    std::unique_ptr<GObject> GetFromPool(const std::string& url = "");
    void ReturnToPool(std::unique_ptr<GObject> item);
    void RemoveChildToPool(GObject* child);
    void RemoveChildrenToPool();

    // ---- toolkit internals --------------------------------------------------------------
    Vec2 contentSizeHint() const override;
    void childChanged(GObject* child) override;
    void handleScroll() override;
    Vec2 adjustScrollTarget(Vec2 current, Vec2 target) const override;
    void itemClicked(GObject* item, EventContext& context);

protected:
    void childAdded(GObject* child) override;
    void childDetached(int index) override;
    void handleSizeChanged() override;

private:
    void ensurePane();
    void measureItem();
    void layoutItems();
    void refreshVirtual(bool renderAll);
    void normalizeLoop();
    void renderItem(int index, GObject* item);
    void renderChildren();
    void applySelection();
    bool horizontal() const;
    float stride() const;
    float loopLength() const;
    int realCount() const;
    std::string itemUrl(const std::string& url) const { return url.empty() ? defaultItem_ : url; }

    std::string defaultItem_;
    ListLayout layout_ = ListLayout::Column;
    float lineGap_ = 0, columnGap_ = 0;
    int lineItemCount_ = 0;
    bool virtual_ = false, loop_ = false;
    int numItems_ = 0;
    int selectedIndex_ = -1;
    Vec2 itemSize_;
    bool measured_ = false;
    bool laying_ = false;
    bool refreshing_ = false, refreshAgain_ = false;
    std::vector<int> virtualIndex_;  // per child of a virtual list: its place in the endless strip
    std::map<std::string, std::vector<std::unique_ptr<GObject>>> pool_;
    std::map<const GObject*, std::string> otherItems_;  // items not made from the default item
};

}  // namespace ui
