#include "screens/BaseUI.h"

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/GTween.h"
#include "platform/ui/UIPackage.h"
#include "screens/UIManager.h"

void BaseUI::Awake() {
    ClassAwake();
    LoadPkg();
}

void BaseUI::LoadPkg() {
    ui::UIPackage::AddPackage("uipk/" + pkgName());
    UIManager& manager = UIManager::getInstance();
    if (canremovepackage) manager.AddOpenUIPakageName(pkgName());

    // Checked before it joins the root, so a wrong kind of item leaves nothing behind.
    std::unique_ptr<ui::GObject> made = ui::UIPackage::CreateObject(pkgName(), winName());
    ui::GComponent* v = made->asCom();
    v->setModal(modal());
    ui::GRoot& root = ui::GRoot::inst();
    root.AddChild(std::move(made));
    v->SetXY(root.width() / 2, root.height() / 2);
    root.SetChildIndex(v, zIndex());
    view = v;

    manager.setUiList(className(), this, [this](const Boxed& given) { data = given; });
    manager.setAllUilist(className(), this);
    ConfigUI();
    uiinitover = true;
    SceneTalkPlay();
}

void BaseUI::onDestroy() {
    end();
    if (ui::GComponent* v = view.get()) v->Dispose();
    engine::GameObject::Destroy(&gameObject());
}

void BaseUI::OnDestroy() {
    end();
    // A scene load destroys the object without closeUI: the view must not stay on the root.
    if (ui::GComponent* v = view.get()) v->Dispose();
    UIManager::getInstance().screenDestroyed(*this);
}

void BaseUI::end() {
    // The object lives to the end of the frame; until then an event, a due call or a step of
    // the rest of the frame would find the view gone.
    open_.reset();
    CancelInvoke();
    stopAllRoutines();
    setEnabled(false);
}

ui::GTweener& BaseUI::unscaled(ui::GTweener& tween) {
    return tween.SetIgnoreEngineTimeScale(true);
}
