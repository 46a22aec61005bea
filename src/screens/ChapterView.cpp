/*
 * Shows the chapters as a looping carousel whose middle card is the largest and gives the title.
 * Start fills the list, and from then on each scroll runs DoSpecialEffect, which rescales the
 * cards and sets _scrollIndex, the chapter in the middle. Clicks and the arrow buttons only scroll
 * and leave _scrollIndex to that handler. A click on chapter 0 while it is in the middle opens the
 * level screen.
 */
#include "screens/ChapterView.h"

#include <any>
#include <cmath>

#include "foundation/config/LevelDataConfig.h"
#include "foundation/config/TableText.h"
#include "platform/base/Log.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GList.h"
#include "platform/ui/GLoader.h"
#include "platform/ui/ScrollPane.h"
#include "platform/ui/UIPackage.h"
#include "screens/UIManager.h"

namespace {

// The item must be a picture name within the XZJM package, without a prefix of its own.
std::string picture(const std::string& item) {
    return "ui://XZJM/" + item;
}

}  // namespace

void ChapterView::Start() {
    _chapters = LevelDataConfig::getInstance().GetChapterData();
    engine::Log("_chapters.Count:" + std::to_string(_chapters.size()));
    ui::GComponent& v = *view;
    _titleLoader = v.GetChild("n3")->asLoader();
    _titleName = v.FindChild("chaptername");
    _list = v.GetChild("list")->asList();
    _list->SetVirtualAndLoop();
    _list->itemRenderer = [this](int index, ui::GObject* item) { RenderListItem(index, item); };
    _list->setNumItems(static_cast<int>(_chapters.size()));
    _list->scrollPane()->ScrollLeft(1, false);  // chapter 0 to the middle

    auto guard = engine::OwnerGuard::of(this);
    _list->scrollPane()->onScroll.Add([this] { DoSpecialEffect(); }, guard);
    // The first scroll above came before the handler was added, so the starting scales and title
    // are set by hand.
    DoSpecialEffect();
    v.GetChild("n13")->onClick.Add([this] { OnClickBgClose(); }, guard);
    v.GetChild("n7")->onClick.Add([this] { OnClickLeftBtn(); }, guard);
    v.GetChild("n8")->onClick.Add([this] { OnClickRightBtn(); }, guard);
}

void ChapterView::RenderListItem(int index, ui::GObject* item) {
    // A centred pivot makes DoSpecialEffect shrink a card around its middle instead of toward its
    // corner.
    item->SetPivot(0.5f, 0.5f);
    item->data = index;
    item->setTouchable(true);
    const Chapter& chapter = _chapters[static_cast<std::size_t>(index)];
    if (index == 0) {
        item->setIcon(picture(chapter.OpenIcon));
        // Read at click time: the list reuses its item objects for other chapters.
        item->onClick.Set(
            [this](ui::EventContext& context) {
                if (context.sender) OnClickItem(std::any_cast<int>(context.sender->data));
            },
            engine::OwnerGuard::of(this));
    } else {
        item->setIcon(picture(chapter.LockIcon));
    }
}

void ChapterView::DoSpecialEffect() {
    ui::GList* list = _list.get();
    // An empty table must stop here: the item count would be 0, and the remainder below would
    // divide by it.
    if (!list || _chapters.empty()) return;
    float midX = list->scrollPane()->posX() + list->scrollPane()->viewWidth() * 0.5f;
    for (int i = 0; i < list->numChildren(); ++i) {
        ui::GObject* item = list->GetChildAt(i);
        float dist = std::fabs(midX - item->x() - item->width() * 0.5f);
        // The scale falls evenly from 1 in the middle to 0.5 at one card width away, and stays
        // there. For a card 200 wide, a distance of 100 gives (1 - 0.5) * 0.5 + 0.5 = 0.75.
        float scale = dist > item->width() ? 0.5f : (1 - dist / item->width()) * 0.5f + 0.5f;
        item->SetScale(scale, scale);
    }
    int count = list->numItems();
    // The remainder wraps round the loop: with 5 chapters and chapter 4 first in view, the middle
    // one is 0.
    _scrollIndex = (list->GetFirstChildInView() + 1) % count;  // the middle one of three
    const Chapter& middle = _chapters[static_cast<std::size_t>(_scrollIndex)];
    if (ui::GLoader* title = _titleLoader.get()) title->setUrl(picture(middle.TitleIcon));
    if (ui::GObject* name = _titleName.get())
        TableText::chapterName(static_cast<std::size_t>(_scrollIndex), middle).showOn(*name);
}

void ChapterView::OnClickItem(int index) {
    engine::Log("OnClickItem index:" + std::to_string(index));
    if (index != _scrollIndex) {
        // The carousel loops: turn toward the clicked card the short way round (the last
        // chapter's right neighbour is chapter 0).
        int count = static_cast<int>(_chapters.size());
        // Steps to the right, from 0 to count - 1; count is added because % keeps a minus sign.
        // With 5 chapters and 4 in the middle, a click on 0 gives 1 and turns right, a click on 3
        // gives 4 and turns left. A tie turns right.
        int ahead = ((index - _scrollIndex) % count + count) % count;
        if (ahead <= count - ahead)
            _list->scrollPane()->ScrollRight(1, true);
        else
            _list->scrollPane()->ScrollLeft(1, true);
        return;
    }
    if (index == 0) UIManager::getInstance().openUI("LevelsView");
}

void ChapterView::OnClickBgClose() {
    engine::Log("OnClickBgClose");
    UIManager::getInstance().closeUI(className());
}

void ChapterView::OnClickLeftBtn() {
    // Logs the middle chapter as it was before the turn.
    engine::Log("OnClickLeftBtn:" + std::to_string(_scrollIndex));
    _list->scrollPane()->ScrollLeft(1, true);
}

void ChapterView::OnClickRightBtn() {
    engine::Log("OnClickRightBtn:" + std::to_string(_scrollIndex));
    _list->scrollPane()->ScrollRight(1, true);
}
