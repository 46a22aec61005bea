/*
 * Places, recycles and selects list items in two modes. A plain list has a child for every item,
 * and layoutItems places them all; in a virtual list refreshVirtual makes children just for the
 * slots the view covers and swaps the rest through pool_. There, virtualIndex_ runs parallel to
 * children_ and holds slot numbers; a slot number times stride() is the item's position. Code that
 * adds or removes children must keep the two in line. laying_ and refreshing_ keep the list's own
 * changes from starting another layout.
 */
#include "platform/ui/GList.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/base/Error.h"
#include "platform/base/Log.h"
#include "platform/ui/Disposal.h"
#include "platform/ui/GButton.h"
#include "platform/ui/PackageDefs.h"
#include "platform/ui/ScrollPane.h"
#include "platform/ui/UIPackage.h"

namespace ui {
namespace {

// Puts the object's top left corner at (x, y), whatever its anchor. With the pivot as anchor,
// SetXY places the pivot, so for x 100, width 80 and pivot 0.5 it is given 140.
void placeTopLeft(GObject& o, float x, float y) {
    if (o.pivotAsAnchor()) {
        x += o.pivotX() * o.width();
        y += o.pivotY() * o.height();
    }
    o.SetXY(x, y);
}

}  // namespace

GList::GList() : GComponent(ObjectType::List) {}

GList::~GList() {
    // The pooled items are destroyed here, while the list's other members still exist.
    pool_.clear();
}

void GList::RemoveEventListeners() {
    GComponent::RemoveEventListeners();
    onClickItem.Clear();
}

// ---- settings ---------------------------------------------------------------------------

void GList::setDefaultItem(const std::string& url) {
    defaultItem_ = url;
    // Only drops the old measurement; measureItem takes the new size when a virtual list next
    // needs it.
    measured_ = false;
}

void GList::setLayout(ListLayout layout) {
    layout_ = layout;
    if (virtual_)
        refreshVirtual(false);
    else
        layoutItems();
}

void GList::setLineGap(float gap) {
    lineGap_ = gap;
    if (virtual_)
        refreshVirtual(false);
    else
        layoutItems();
}

void GList::setColumnGap(float gap) {
    columnGap_ = gap;
    if (virtual_)
        refreshVirtual(false);
    else
        layoutItems();
}

void GList::setLineItemCount(int count) {
    lineItemCount_ = std::max(0, count);
    layoutItems();
}

bool GList::horizontal() const {
    // A virtual list treats every layout but Row as one vertical strip. A plain FlowVertical list
    // fills columns downwards and grows sideways, so it scrolls horizontally.
    if (virtual_) return layout_ == ListLayout::Row;
    return layout_ == ListLayout::Row || layout_ == ListLayout::FlowVertical;
}

void GList::ensurePane() {
    if (scrollPane()) return;
    ScrollDef def;
    // The direction follows from the layout and mode at this moment, so both should be set before
    // the pane is made.
    def.direction = horizontal() ? ScrollDirection::Horizontal : ScrollDirection::Vertical;
    enableScrolling(def, 0);
}

void GList::measureItem() {
    if (measured_) return;
    // Borrows a real item to learn its size and hands it back, so the object is reused for the
    // first item shown. Throws when there is no default item.
    auto probe = GetFromPool();
    itemSize_ = probe->size();
    measured_ = true;
    ReturnToPool(std::move(probe));
}

float GList::stride() const {
    return horizontal() ? itemSize_.x + columnGap_ : itemSize_.y + lineGap_;
}

float GList::loopLength() const {
    return static_cast<float>(numItems_) * stride();
}

int GList::realCount() const {
    if (!loop_ || numItems_ == 0) return numItems_;
    // Enough copies that the view, kept within the second copy, never reaches either end.
    float view = horizontal() ? width() : height();
    float L = loopLength();
    // With 5 items, a stride of 100 and a view of 600, L is 500 and ceil(1.2) is 2, which makes 5
    // copies or 25 slots.
    int copies = 3 + (L > 0 ? static_cast<int>(std::ceil(view / L)) : 1);
    return numItems_ * copies;
}

// ---- items ------------------------------------------------------------------------------

int GList::numItems() const {
    return virtual_ ? numItems_ : numChildren();
}

void GList::setNumItems(int count) {
    // A renderer may dispose the list (or its screen): free nothing before we are done here.
    DispatchScope scope;
    count = std::max(0, count);
    if (virtual_) {
        numItems_ = count;
        // A virtual list needs its default item by now, even for a count of 0; without one this
        // throws.
        measureItem();
        refreshVirtual(true);
        if (ScrollPane* pane = scrollPane()) pane->contentChanged();
        return;
    }
    // layoutItems returns at once while this is set, so the items are placed in one go below,
    // however many come or go.
    laying_ = true;
    while (numChildren() > count) RemoveChildToPool(children_.back().get());
    while (numChildren() < count) {
        auto item = GetFromPool();
        insertChildQuietly(std::move(item), numChildren());
    }
    laying_ = false;
    layoutItems();
    renderChildren();
}

// A renderer that throws is logged and costs only its own item; the callers' loops go on with the
// next one.
void GList::renderItem(int index, GObject* item) {
    if (!itemRenderer) return;
    DispatchScope scope;
    try {
        itemRenderer(index, item);
    } catch (const std::exception& e) {
        engine::LogError("UI list '" + name + "' item renderer at " + std::to_string(index) + ": " +
                         e.what());
    } catch (...) {
        engine::LogError("UI list '" + name + "' item renderer at " + std::to_string(index) +
                         ": unknown failure");
    }
}

// Takes the most recently returned object made from this URL, or creates one if there is none.
// Objects of other URLs than the default are noted in otherItems_, so that ReturnToPool can file
// them under the right key. The caller owns the result.
std::unique_ptr<GObject> GList::GetFromPool(const std::string& url) {
    std::string key = itemUrl(url);
    if (key.empty()) throw engine::Error("UI list '" + name + "' has no default item");
    auto& free = pool_[key];
    if (!free.empty()) {
        // Nothing resets a pooled object: it still shows what its last use left, so a renderer has
        // to set everything that varies between items.
        auto item = std::move(free.back());
        free.pop_back();
        if (key != defaultItem_) otherItems_[item.get()] = key;
        return item;
    }
    auto item = UIPackage::CreateObjectFromURL(key);
    if (key != defaultItem_) otherItems_[item.get()] = key;
    return item;
}

void GList::ReturnToPool(std::unique_ptr<GObject> item) {
    // A disposed object must not be handed out again; it is let go here instead.
    if (!item || item->isDisposed()) return;
    std::string key = defaultItem_;
    if (auto it = otherItems_.find(item.get()); it != otherItems_.end()) {
        key = it->second;
        // The note lasts only while the object is out of the pool; GetFromPool writes it anew.
        otherItems_.erase(it);
    }
    pool_[key].push_back(std::move(item));
}

GObject* GList::AddItemFromPool(const std::string& url) {
    return AddChild(GetFromPool(url));
}

void GList::RemoveChildToPool(GObject* child) {
    auto owned = RemoveChild(child);
    ReturnToPool(std::move(owned));
}

void GList::RemoveChildrenToPool() {
    laying_ = true;
    while (!children_.empty()) ReturnToPool(takeChildQuietly(numChildren() - 1));
    // Must be emptied along with children_, as the two are matched by position. A virtual list
    // gets its items back at the next refresh.
    virtualIndex_.clear();
    laying_ = false;
    layoutItems();
}

void GList::RefreshVirtualList() {
    DispatchScope scope;
    if (virtual_)
        refreshVirtual(true);
    else
        renderChildren();
}

void GList::renderChildren() {
    // A renderer may destroy the list or change its children, so the loop checks self and the
    // child count anew before each item and holds no iterator.
    Ref<GList> self(this);
    for (int i = 0; self && i < numChildren(); ++i)
        renderItem(i, children_[static_cast<std::size_t>(i)].get());
    if (self) applySelection();
}

// ---- plain layout -----------------------------------------------------------------------

void GList::childAdded(GObject* child) {
    if (!virtual_) {
        layoutItems();
        return;
    }
    // Not one of ours: it gives way to the items at the next refresh.
    int i = GetChildIndex(child);
    // The -1 keeps later entries matched to their children. It lies outside any range of visible
    // slots, so refreshVirtual sorts the object out.
    if (i >= 0 && i <= static_cast<int>(virtualIndex_.size()))
        virtualIndex_.insert(virtualIndex_.begin() + i, -1);
}

void GList::childDetached(int index) {
    // Without this, every child after the removed one would be taken for its neighbour's slot.
    if (virtual_ && index >= 0 && index < static_cast<int>(virtualIndex_.size()))
        virtualIndex_.erase(virtualIndex_.begin() + index);
}

void GList::childChanged(GObject* child) {
    // These changes come from the list placing its own items; answering them would start a layout
    // inside a layout.
    if (laying_ || refreshing_) return;
    // A virtual list does not move its items when one changes size, since its slots are all one
    // stride apart.
    if (!virtual_) layoutItems();
    GComponent::childChanged(child);
}

void GList::layoutItems() {
    // Virtual lists are placed by refreshVirtual alone.
    if (virtual_ || laying_) return;
    laying_ = true;
    float x = 0, y = 0, lineSize = 0;
    int inLine = 0;
    for (auto& c : children_) {
        GObject& o = *c;
        switch (layout_) {
            case ListLayout::Column:
                placeTopLeft(o, 0, y);
                y += o.height() + lineGap_;
                break;
            case ListLayout::Row:
                placeTopLeft(o, x, 0);
                x += o.width() + columnGap_;
                break;
            case ListLayout::FlowHorizontal: {
                // With no fixed count a row breaks when the next item would cross the right edge:
                // at width 100, items 40 wide and a gap of 10 sit at 0 and 50, and the third, at
                // 100, wraps. The inLine test lets an item wider than the list have a row to
                // itself instead of leaving an empty one before it.
                bool full = lineItemCount_ > 0 ? inLine == lineItemCount_
                                               : (inLine > 0 && x + o.width() > width());
                if (full) {
                    x = 0;
                    // The tallest item of the finished row decides where the next row starts.
                    y += lineSize + lineGap_;
                    lineSize = 0;
                    inLine = 0;
                }
                placeTopLeft(o, x, y);
                x += o.width() + columnGap_;
                lineSize = std::max(lineSize, o.height());
                ++inLine;
                break;
            }
            case ListLayout::FlowVertical: {
                // The same with the axes swapped: columns fill downwards, and the widest item sets
                // the distance to the next column.
                bool full = lineItemCount_ > 0 ? inLine == lineItemCount_
                                               : (inLine > 0 && y + o.height() > height());
                if (full) {
                    y = 0;
                    x += lineSize + columnGap_;
                    lineSize = 0;
                    inLine = 0;
                }
                placeTopLeft(o, x, y);
                y += o.height() + lineGap_;
                lineSize = std::max(lineSize, o.width());
                ++inLine;
                break;
            }
        }
    }
    laying_ = false;
    if (ScrollPane* pane = scrollPane()) {
        // One step of a plain list is one item (the first one's size) and its gap.
        if (!pane->hasOwnStep() && !children_.empty())
            pane->setDefaultStep(horizontal() ? children_[0]->width() + columnGap_
                                              : children_[0]->height() + lineGap_);
        pane->contentChanged();
    }
}

void GList::handleSizeChanged() {
    // The base class goes first; then a virtual list works out anew which slots are in view, and a
    // plain flow list where its lines break.
    GComponent::handleSizeChanged();
    if (virtual_)
        refreshVirtual(false);
    else
        layoutItems();
}

// ---- virtual lists ----------------------------------------------------------------------

void GList::SetVirtual() {
    if (virtual_) return;
    laying_ = true;
    while (!children_.empty()) ReturnToPool(takeChildQuietly(numChildren() - 1));
    laying_ = false;
    virtual_ = true;
    // After virtual_ is set, because horizontal() answers differently for a virtual FlowVertical
    // list and the pane takes its direction from it.
    ensurePane();
    if (!defaultItem_.empty()) measureItem();
}

void GList::SetVirtualAndLoop() {
    loop_ = true;
    SetVirtual();
}

Vec2 GList::contentSizeHint() const {
    if (!virtual_) return GComponent::contentSizeHint();
    int n = realCount();
    // The gap after the last item is no content: 10 items of 50 with a gap of 5 give 10 * 55 - 5 =
    // 545. A loop keeps that gap, so the seam between two copies looks like any other place.
    float main = n > 0 ? static_cast<float>(n) * stride() -
                             (loop_ ? 0 : (horizontal() ? columnGap_ : lineGap_))
                       : 0;
    return horizontal() ? Vec2{main, itemSize_.y} : Vec2{itemSize_.x, main};
}

void GList::handleScroll() {
    if (virtual_) refreshVirtual(false);
}

Vec2 GList::adjustScrollTarget(Vec2 current, Vec2 target) const {
    float L = loopLength();
    if (!loop_ || L <= 0) return target;
    // Going round the loop whole times lands on the same items: travel the remainder only.
    if (horizontal())
        target.x = current.x + std::fmod(target.x - current.x, L);
    else
        target.y = current.y + std::fmod(target.y - current.y, L);
    return target;
}

void GList::normalizeLoop() {
    ScrollPane* pane = scrollPane();
    float L = loopLength();
    if (!pane || L <= 0) return;
    float p = horizontal() ? pane->posX() : pane->posY();
    // Counts the whole loops between the position and the second copy, which spans L to 2L. With L
    // 500, position 1150 gives 1 and moves back to 650; position 300 gives -1 and moves on to 800.
    int cycles = static_cast<int>(std::floor((p - L) / L));
    if (cycles == 0) return;
    float delta = -static_cast<float>(cycles) * L;
    pane->shift(horizontal() ? Vec2{delta, 0} : Vec2{0, delta});
    // Slot numbers move with the position, so the objects in view are recognised as kept and not
    // made again.
    for (auto& v : virtualIndex_) v -= cycles * numItems_;
}

// Each pass finds the slots in view, sorts the present children into kept and pooled, puts the
// children back in slot order and then renders. A call from within a pass, say from a renderer
// that scrolls, only asks for another pass, as a nested one would take apart the children being
// placed.
void GList::refreshVirtual(bool renderAll) {
    if (!virtual_) return;
    if (refreshing_) {
        refreshAgain_ = true;
        return;
    }
    // Declared first so that it ends last: Busy still writes to refreshing_ on the way out, even
    // if a renderer has disposed the list.
    DispatchScope scope;
    Ref<GList> self(this);
    struct Busy {
        bool& flag;
        ~Busy() { flag = false; }
    } busy{refreshing_};  // also when making an item fails
    refreshing_ = true;
    bool renderEverything = renderAll;
    do {
        refreshAgain_ = false;
        ensurePane();
        ScrollPane* pane = scrollPane();
        if (!defaultItem_.empty()) measureItem();
        float s = stride();
        if (!pane->hasOwnStep()) pane->setDefaultStep(s);
        if (loop_) normalizeLoop();

        int total = realCount();
        // This empty range stays when there is nothing to show, and every child then goes to the
        // pool.
        int first = 0, last = -1;
        if (total > 0 && s > 0) {
            float pos = horizontal() ? pane->posX() : pane->posY();
            float view = horizontal() ? width() : height();
            first = std::clamp(static_cast<int>(std::floor(pos / s)), 0, total - 1);
            // With stride 50, position 100 and view 200, the slots are 2 to 5; the 0.001 keeps out
            // slot 6, which starts exactly where the view ends.
            last = std::clamp(static_cast<int>(std::floor((pos + view - 0.001f) / s)), first,
                              total - 1);
        }

        // Keep the objects still in view, send the others back to the pool.
        std::map<int, std::unique_ptr<GObject>> kept;
        // Works from the back, so that the indices of the remaining children still match
        // virtualIndex_.
        while (!children_.empty()) {
            int i = numChildren() - 1;
            int v = i < static_cast<int>(virtualIndex_.size())
                        ? virtualIndex_[static_cast<std::size_t>(i)]
                        : -1;
            auto obj = takeChildQuietly(i);
            if (v >= first && v <= last && !kept.count(v))
                kept[v] = std::move(obj);
            else
                ReturnToPool(std::move(obj));
        }
        virtualIndex_.clear();

        // Rendering waits until all children are in place, since a renderer may look at the list
        // or change it. The references and the parent check below skip items that an earlier
        // renderer call destroyed or took out.
        std::vector<std::pair<int, Ref<GObject>>> toRender;
        for (int v = first; v <= last; ++v) {
            std::unique_ptr<GObject> obj;
            bool fresh = false;
            if (auto it = kept.find(v); it != kept.end()) {
                obj = std::move(it->second);
            } else {
                obj = GetFromPool();
                fresh = true;
            }
            GObject* raw = obj.get();
            float main = static_cast<float>(v) * s;
            if (horizontal())
                placeTopLeft(*raw, main, 0);
            else
                placeTopLeft(*raw, 0, main);
            insertChildQuietly(std::move(obj), numChildren());
            virtualIndex_.push_back(v);
            if (fresh || renderEverything) toRender.emplace_back(v, Ref<GObject>(raw));
        }
        renderEverything = false;
        for (auto& [v, item] : toRender) {
            if (!self) return;
            if (GObject* obj = item.get(); obj && obj->parent() == this)
                renderItem(loop_ ? v % numItems_ : v, obj);
        }
        if (!self) return;
        // After rendering, because a recycled button may still show the selection of the item it
        // stood for before.
        applySelection();
    } while (refreshAgain_);
}

int GList::ChildIndexToItemIndex(int childIndex) const {
    if (!virtual_) return childIndex;
    if (childIndex < 0 || childIndex >= static_cast<int>(virtualIndex_.size())) return -1;
    int v = virtualIndex_[static_cast<std::size_t>(childIndex)];
    // In a loop of 5 items, slot 12 is item 2.
    return loop_ && numItems_ > 0 ? v % numItems_ : v;
}

int GList::ItemIndexToChildIndex(int itemIndex) const {
    if (!virtual_) return itemIndex >= 0 && itemIndex < numChildren() ? itemIndex : -1;
    // A loop can show an item more than once; the first copy among the children is the one
    // returned.
    for (int i = 0; i < static_cast<int>(virtualIndex_.size()); ++i)
        if (ChildIndexToItemIndex(i) == itemIndex) return i;
    return -1;
}

int GList::GetFirstChildInView() const {
    return ChildIndexToItemIndex(GComponent::GetFirstChildInView());
}

void GList::ScrollToView(int index, bool animated, bool setFirst) {
    // An empty list has no valid index, so any call on it throws.
    if (index < 0 || index >= numItems())
        throw engine::Error("UI list '" + name + "': ScrollToView(" + std::to_string(index) +
                            ") out of range (" + std::to_string(numItems()) + " items)");
    ensurePane();
    ScrollPane* pane = scrollPane();
    if (!virtual_) {
        pane->ScrollToView(GetChildAt(index), animated, setFirst);
        return;
    }
    float s = stride();
    int v = index;
    if (loop_) {
        // The copy of the item nearest to where the view is now.
        float pos = horizontal() ? pane->posX() : pane->posY();
        int copies = realCount() / std::max(1, numItems_);
        float best = -1;
        for (int k = 0; k < copies; ++k) {
            // With 5 items, a stride of 100 and position 900, item 1 lies at 100, 600, 1100 and so
            // on; slot 11 at 1100 is nearest.
            int cand = index + k * numItems_;
            float d = std::fabs(static_cast<float>(cand) * s - pos);
            if (best < 0 || d < best) {
                best = d;
                v = cand;
            }
        }
    }
    float main = static_cast<float>(v) * s;
    // The item may have no object now, so the pane gets the box it would fill.
    render::Rect r = horizontal() ? render::Rect{main, 0, itemSize_.x, itemSize_.y}
                                  : render::Rect{0, main, itemSize_.x, itemSize_.y};
    pane->ScrollToView(r, animated, setFirst);
}

// ---- selection and clicks ---------------------------------------------------------------

void GList::setSelectedIndex(int index) {
    // Not checked against the item count: an index that matches no item just leaves every button
    // unselected in single mode.
    selectedIndex_ = index;
    applySelection();
}

// Brings the buttons that exist now in line with selectedIndex_. An item out of view gets its
// state when a refresh gives it an object. In multiple mode the buttons are left as they are.
void GList::applySelection() {
    if (selectionMode == SelectionMode::None) return;
    for (int i = 0; i < numChildren(); ++i)
        if (auto* b = dynamic_cast<GButton*>(children_[static_cast<std::size_t>(i)].get()))
            if (selectionMode == SelectionMode::Single)
                b->setSelected(ChildIndexToItemIndex(i) == selectedIndex_);
}

void GList::itemClicked(GObject* item, EventContext& context) {
    int childIndex = GetChildIndex(item);
    // The object is no longer a child of this list, so there is no item to select or report.
    if (childIndex < 0) return;
    if (selectionMode == SelectionMode::Single) {
        setSelectedIndex(ChildIndexToItemIndex(childIndex));
    } else if (selectionMode == SelectionMode::Multiple) {
        if (auto* b = dynamic_cast<GButton*>(item)) b->setSelected(!b->selected());
    }
    context.item = item;
    // Called last, so listeners already see the new selection.
    onClickItem.Call(context, this);
}

}  // namespace ui
