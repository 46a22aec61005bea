#include "screens/UIManager.h"

#include <algorithm>
#include <memory>

#include "foundation/startup/ScreenRouter.h"
#include "platform/base/Error.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/ScreenDirectory.h"
#include "screens/BaseUI.h"
#include "screens/ScreenRegistry.h"

namespace {

constexpr const char* kDataSuffix = "_data";
constexpr std::size_t kShownNameLength = 60;

// Class names come from callers and scripts; a long one is cut in messages.
std::string shown(const std::string& name) {
    if (name.size() <= kShownNameLength) return name;
    return name.substr(0, kShownNameLength) + "...";
}

// Null while no engine runs (the manager outlives engines in tests). Looked up, not made: a
// screen may report its end while its engine is being torn down.
ui::ScreenDirectory* directory() {
    engine::Engine* e = engine::Engine::currentOrNull();
    return e ? e->findService<ui::ScreenDirectory>() : nullptr;
}

// Handles to screens and the package names belong to the engine they were made in: a handle
// kept past it could name an object of the next engine. Its end makes the manager forget them.
class EngineBinding : public engine::Service {
public:
    ~EngineBinding() override { UIManager::getInstance().reset(); }
};

void bindToEngine() {
    engine::Engine::current().service<EngineBinding>();
}

}  // namespace

UIManager& UIManager::getInstance() {
    static UIManager manager;
    return manager;
}

void UIManager::install() {
    ScreenRouter::install({
        [](const std::string& c) { getInstance().openUI(c); },
        [](const std::string& c, const Boxed& d) { getInstance().openUI(c, d); },
        [](const std::string& c) { getInstance().closeUI(c); },
    });
}

void UIManager::openUI(const std::string& UIClass) {
    const ScreenRegistry::Entry* entry = ScreenRegistry::instance().find(UIClass);
    if (!entry) throw engine::Error("UIManager.openUI: no screen class '" + shown(UIClass) + "'");
    if (!entry->factory) {
        // Not an error: the battle goes on without a screen whose class is still to come.
        engine::LogWarning("UIManager.openUI: screen class " + UIClass +
                           " is not built yet, not opened");
        return;
    }
    bindToEngine();
    std::unique_ptr<BaseUI> made = entry->factory();
    if (!made) throw engine::Error("UIManager.openUI: the factory of " + UIClass + " made nothing");
    BaseUI* screen = made.get();
    engine::GameObject* object = engine::GameObject::Create(UIClass);
    // Attaching runs the creation step at once; the engine logs a failure in it.
    object->addComponent(std::move(made));
    // A screen whose package or view could not be made has nothing to show: drop its object.
    // It goes at the end of the frame; disabled now, it gets no Start or Update before then
    // (they would reach for the view it does not have).
    if (!screen->view) {
        screen->setEnabled(false);
        engine::GameObject::Destroy(object);
    }
}

void UIManager::openUI(const std::string& UIClass, const Boxed& data) {
    const ScreenRegistry::Entry* entry = ScreenRegistry::instance().find(UIClass);
    if (!entry) throw engine::Error("UIManager.openUI: no screen class '" + shown(UIClass) + "'");
    bool given = !data.isNone() && !(data.is(Boxed::Kind::Object) && !data.asObject());
    if (given && entry->factory) uiList[UIClass + kDataSuffix] = data;
    openUI(UIClass);
}

void UIManager::closeUI(const std::string& UIClass) {
    BaseUI* screen = getUI(UIClass);
    if (!screen) return;
    screen->onDestroy();
    markClosed(UIClass);
}

BaseUI* UIManager::getUI(const std::string& UIClass) const {
    if (!uiList.contains(UIClass))
        throw engine::Error("UIManager.getUI: screen '" + shown(UIClass) + "' was never opened");
    return findUI(UIClass);
}

BaseUI* UIManager::findUI(const std::string& UIClass) const {
    auto it = uiList.find(UIClass);
    if (it == uiList.end()) return nullptr;
    const auto* screen = std::get_if<engine::Ref<BaseUI>>(&it->second);
    return screen ? screen->get() : nullptr;
}

void UIManager::closeIfOpen(const std::string& UIClass) {
    if (uiList.contains(UIClass)) closeUI(UIClass);
}

void UIManager::setUiList(const std::string& key, BaseUI* value, const UIdataDelegate& callback) {
    if (!key.empty()) {
        bindToEngine();
        uiList[key] = engine::Ref<BaseUI>(value);
        auto& d = ui::ScreenDirectory::current();
        if (value && value->view)
            d.opened(key, value->view.get());
        else
            d.closed(key);
    }
    auto it = uiList.find(key + kDataSuffix);
    if (it == uiList.end() || !callback) return;
    if (const Boxed* data = std::get_if<Boxed>(&it->second)) callback(*data);
}

void UIManager::setAllUilist(const std::string& key, BaseUI* value) {
    if (key.empty()) return;
    bindToEngine();
    Alluilist[key] = engine::Ref<BaseUI>(value);
}

void UIManager::AddOpenUIPakageName(const std::string& packagename) {
    if (std::find(AllPakageNameList.begin(), AllPakageNameList.end(), packagename) ==
        AllPakageNameList.end()) {
        bindToEngine();
        AllPakageNameList.push_back(packagename);
    }
}

void UIManager::screenDestroyed(BaseUI& screen) {
    std::string name = screen.className();
    auto it = uiList.find(name);
    if (it == uiList.end()) return;
    const auto* held = std::get_if<engine::Ref<BaseUI>>(&it->second);
    // Still the registered instance (not one opened again since, not closed already).
    if (held && (held->get() == &screen || !held->get())) markClosed(name);
}

void UIManager::markClosed(const std::string& UIClass) {
    uiList[UIClass] = engine::Ref<BaseUI>();
    uiList.erase(UIClass + kDataSuffix);
    if (ui::ScreenDirectory* d = directory()) d->closed(UIClass);
}

void UIManager::reset() {
    uiList.clear();
    Alluilist.clear();
    AllPakageNameList.clear();
}
