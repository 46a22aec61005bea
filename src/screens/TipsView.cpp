/*
 * Creates a toast, places it at the middle of the UI root above the screens, and disposes of it
 * when its transition ends.
 */
#include "screens/TipsView.h"

#include <memory>

#include "platform/ui/GComponent.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIPackage.h"

namespace {
constexpr int kAboveEverything = 99999;  // the root's layer for toasts
}

void TipsView::ShowToast() {
    std::unique_ptr<ui::GObject> made = ui::UIPackage::CreateObject("Assembly", "TipsCom");
    ui::GComponent* toast = made->asCom();
    toast->name = "TipsCom";
    ui::GRoot& root = ui::GRoot::inst();
    toast->SetXY(root.width() / 2, root.height() / 2);
    root.AddChild(std::move(made));
    // The toast must already be a child of the root before its place among the children can be
    // set.
    root.SetChildIndex(toast, kAboveEverything);
    // The callback holds a Ref instead of the plain pointer, so a toast that is already gone when
    // the transition ends is skipped.
    ui::Ref<ui::GComponent> ref = toast;
    toast->GetTransition("t0")->Play([ref] {
        if (ui::GComponent* t = ref.get()) t->Dispose();
    });
}
