#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/config/Chapter.h"
#include "platform/ui/Ref.h"
#include "screens/BaseUI.h"

namespace ui {
class GList;
class GLoader;
class GObject;
class GTextField;
}  // namespace ui

// The chapters as a looping carousel over the main menu: the middle card grows to full size
// and names the screen's title; only the first chapter is open and leads to its level map.
class ChapterView : public BaseUI {
public:
    std::string pkgName() const override { return "XZJM"; }
    std::string winName() const override { return "XZJM_Component_window"; }
    int zIndex() const override { return 100; }
    std::string className() const override { return "ChapterView"; }

    // The set-up runs on the screen's first frame.
    void Start() override;

    void RenderListItem(int index, ui::GObject* item);
    void DoSpecialEffect();
    void OnClickItem(int index);
    void OnClickBgClose();
    void OnClickLeftBtn();
    void OnClickRightBtn();

    std::vector<Chapter> _chapters;
    int32_t _scrollIndex = 1;
    ui::Ref<ui::GList> _list;
    ui::Ref<ui::GLoader> _titleLoader;
    ui::Ref<ui::GObject> _titleName;  // the middle chapter's name over its title picture
};
