#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/base/Error.h"
#include "platform/ui/GList.h"
#include "platform/ui/ScrollPane.h"

using namespace ui;
using uitest::UiTest;

namespace {

// Lists of the fixture "Lists", with a renderer that writes the index into each item's label
// and counts how often it ran for each index.
class ListTest : public UiTest {
protected:
    ListTest() { view_ = show("Lists"); }

    GList* list(const char* name) {
        GList* l = view_->GetChild(name)->asList();
        l->itemRenderer = [this](int index, GObject* item) {
            item->asCom()->GetChild("label")->setText(std::to_string(index));
            ++rendered_[index];
        };
        return l;
    }
    static std::vector<std::string> labels(GList* l) {
        std::vector<std::string> out;
        for (auto& c : l->children()) out.push_back(c->asCom()->GetChild("label")->text());
        return out;
    }
    // Item indices of the items whose objects are in view, in order.
    static std::vector<int> inView(GList* l) {
        std::vector<int> out;
        for (int i = 0; i < l->numChildren(); ++i)
            if (l->IsChildInView(l->GetChildAt(i))) out.push_back(l->ChildIndexToItemIndex(i));
        return out;
    }

    GComponent* view_ = nullptr;
    std::map<int, int> rendered_;
};

using Ints = std::vector<int>;

}  // namespace

TEST_F(ListTest, VirtualListMakesOnlyTheItemsInView) {
    GList* column = list("column");  // items 80 high, gap 20: one item every 100 in a view of 200
    column->setNumItems(100);
    EXPECT_EQ(column->numItems(), 100);
    EXPECT_EQ(column->numChildren(), 2);
    EXPECT_EQ(rendered_, (std::map<int, int>{{0, 1}, {1, 1}}));

    column->scrollPane()->ScrollDown();
    EXPECT_FLOAT_EQ(column->scrollPane()->posY(), 100);
    EXPECT_EQ(inView(column), (Ints{1, 2}));
    EXPECT_EQ(rendered_, (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}}));  // only the newcomer

    column->scrollPane()->setPosY(250);
    EXPECT_EQ(inView(column), (Ints{2, 3, 4}));
    EXPECT_EQ(column->GetFirstChildInView(), 2);
    EXPECT_EQ(column->ItemIndexToChildIndex(4), 2);
    EXPECT_EQ(column->ItemIndexToChildIndex(0), -1);
    EXPECT_EQ(rendered_[3], 1);
    EXPECT_EQ(rendered_[4], 1);
    EXPECT_EQ(labels(column), (std::vector<std::string>{"2", "3", "4"}));

    column->RefreshVirtualList();
    EXPECT_EQ(rendered_[3], 2);
    EXPECT_EQ(rendered_[0], 1);

    column->setNumItems(3);  // the view now reaches past the end: clamp to the last items
    EXPECT_FLOAT_EQ(column->scrollPane()->posY(), 80);
    EXPECT_EQ(inView(column), (Ints{1, 2}));  // item 0 ends exactly where the view begins
}

TEST_F(ListTest, LoopingListWrapsAroundBothWays) {
    GList* carousel = list("carousel");  // 100 wide items, three in view
    carousel->setNumItems(5);
    EXPECT_EQ(inView(carousel), (Ints{0, 1, 2}));
    EXPECT_EQ(carousel->GetFirstChildInView(), 0);

    struct Step {
        int steps;  // > 0 right, < 0 left
        Ints expected;
    };
    const Step path[] = {
        {-1, {4, 0, 1}}, {-1, {3, 4, 0}},  {-3, {0, 1, 2}}, {+2, {2, 3, 4}},
        {+3, {0, 1, 2}}, {-11, {4, 0, 1}}, {+6, {0, 1, 2}},
    };
    for (auto& s : path) {
        if (s.steps < 0)
            carousel->scrollPane()->ScrollLeft(static_cast<float>(-s.steps));
        else
            carousel->scrollPane()->ScrollRight(static_cast<float>(s.steps));
        EXPECT_EQ(inView(carousel), s.expected) << "after " << s.steps;
        EXPECT_EQ(carousel->numChildren(), 3);
        // However far it went, the pane stays inside its strip of copies.
        EXPECT_GE(carousel->scrollPane()->posX(), 0);
        EXPECT_LE(carousel->scrollPane()->posX(), carousel->scrollPane()->contentWidth() - 300);
    }
    EXPECT_EQ(labels(carousel), (std::vector<std::string>{"0", "1", "2"}));
}

TEST_F(ListTest, AnimatedStepsOfALoopAddUpAndWrap) {
    GList* carousel = list("carousel");
    carousel->setNumItems(3);
    int scrolls = 0, ends = 0;
    carousel->scrollPane()->onScroll.Add([&] { ++scrolls; });
    carousel->scrollPane()->onScrollEnd.Add([&] { ++ends; });
    carousel->scrollPane()->ScrollLeft(1, true);
    carousel->scrollPane()->ScrollLeft(1, true);  // a second tap adds to where the first goes
    uiSeconds(ScrollPane::kAnimationSeconds + 0.05f, 0.0f);
    EXPECT_EQ(inView(carousel), (Ints{1, 2, 0}));
    EXPECT_GT(scrolls, 5);
    EXPECT_EQ(ends, 1);
}

TEST_F(ListTest, ScrollByStepsLandsOnItemBoundaries) {
    GList* plain = list("plain");  // six items 100 wide with gaps of 10 in a view of 250
    ScrollPane* pane = plain->scrollPane();
    EXPECT_EQ(plain->numChildren(), 6);
    EXPECT_FLOAT_EQ(pane->scrollStep(), 110);
    EXPECT_FLOAT_EQ(pane->contentWidth(), 650);

    struct Case {
        float steps;
        float expected;
    };
    const Case right[] = {{1, 110}, {1, 220}, {1, 330}, {1, 400}, {1, 400}};  // the end stops it
    for (auto& c : right) {
        pane->ScrollRight(c.steps);
        EXPECT_FLOAT_EQ(pane->posX(), c.expected);
    }
    pane->ScrollLeft(2);
    EXPECT_FLOAT_EQ(pane->posX(), 180);
    pane->ScrollLeft(5);
    EXPECT_FLOAT_EQ(pane->posX(), 0);

    pane->ScrollRight(2, true);
    uiSeconds(0.1f);
    EXPECT_GT(pane->posX(), 0);
    EXPECT_LT(pane->posX(), 220);
    uiSeconds(0.3f);
    EXPECT_FLOAT_EQ(pane->posX(), 220);
}

TEST_F(ListTest, PaneStepComesFromThePackageOutsideLists) {
    ScrollPane* map = view_->GetChild("map")->asCom()->scrollPane();
    EXPECT_FLOAT_EQ(map->scrollStep(), 30);
    EXPECT_FLOAT_EQ(map->contentWidth(), 2500);
    map->ScrollRight(20, true);
    uiSeconds(0.4f, 0.0f);
    EXPECT_FLOAT_EQ(map->posX(), 600);
    map->setContentSize(500, 200);
    EXPECT_FLOAT_EQ(map->posX(), 100);  // the content shrank under the view
}

TEST_F(ListTest, ClickOnAnItemReportsTheItem) {
    GList* plain = list("plain");
    GObject* clickedItem = nullptr;
    std::vector<std::string> order;
    plain->GetChildAt(1)->onClick.Add([&] { order.push_back("item"); });
    plain->onClickItem.Add([&](EventContext& c) {
        clickedItem = c.item;
        order.push_back("list");
    });
    tapAt(centreOf(plain->GetChildAt(1)->asCom()->GetChild("label")));
    EXPECT_EQ(clickedItem, plain->GetChildAt(1));
    EXPECT_EQ(order, (std::vector<std::string>{"item", "list"}));
}

TEST_F(ListTest, ScrollToViewBringsAnItemIntoView) {
    GList* column = list("column");
    column->setNumItems(100);
    column->ScrollToView(50);
    EXPECT_FLOAT_EQ(column->scrollPane()->posY(),
                    50 * 100 + 80 - 200);  // its bottom at the view's bottom
    EXPECT_EQ(inView(column).back(), 50);
    column->ScrollToView(10, false, true);
    EXPECT_EQ(column->GetFirstChildInView(), 10);

    GList* plain = list("plain");
    plain->ScrollToView(5);
    EXPECT_FLOAT_EQ(plain->scrollPane()->posX(), 400);
    EXPECT_ANY_THROW(plain->ScrollToView(6));
}

TEST_F(ListTest, DraggingScrollsInsteadOfClicking) {
    GList* plain = list("plain");
    int clicks = 0;
    plain->onClickItem.Add([&] { ++clicks; });
    Vec2 start = centreOf(plain->GetChildAt(1));
    press(start);
    move(start + Vec2{-4, 0});  // under the drag threshold: still a touch
    EXPECT_FLOAT_EQ(plain->scrollPane()->posX(), 0);
    uiFrames(1);
    move(start + Vec2{-60, 0});
    uiFrames(1);
    move(start + Vec2{-100, 0});
    EXPECT_TRUE(plain->scrollPane()->isDragged());
    EXPECT_FLOAT_EQ(plain->scrollPane()->posX(), 100);
    release(start + Vec2{-100, 0});
    EXPECT_EQ(clicks, 0);
    uiSeconds(1.5f);  // the throw carries on a little, then stops
    EXPECT_GT(plain->scrollPane()->posX(), 100);
    EXPECT_FALSE(plain->scrollPane()->isMoving());
}

// The renderer may close the screen the list is on (a failing screen does); the list stops
// touching itself and its items.
TEST_F(ListTest, RendererThatDisposesTheScreenEndsTheRefresh) {
    for (const char* name : {"column", "plain"}) {
        SCOPED_TRACE(name);
        GComponent* view = show("Lists");
        Ref<GComponent> handle(view);
        GList* l = view->GetChild(name)->asList();
        int calls = 0;
        l->itemRenderer = [&](int, GObject*) {
            ++calls;
            if (GComponent* v = handle.get()) v->Dispose();
        };
        l->setNumItems(10);
        EXPECT_FALSE(handle);
        EXPECT_EQ(calls, 1);
    }
}

// Making an item can fail (its package was removed); the list still works once it can again.
TEST_F(ListTest, VirtualListRecoversFromAnItemThatCouldNotBeMade) {
    GList* column = list("column");
    UIPackage::RemovePackage("Test");
    EXPECT_THROW(column->setNumItems(10), engine::Error);
    UIPackage::AddPackage("uipk/Test");
    column->setNumItems(10);
    EXPECT_EQ(inView(column), (Ints{0, 1}));
}
