#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "foundation/events/Boxed.h"
#include "platform/engine/ObjectRef.h"

class BaseUI;

// Receives a screen's opening data.
using UIdataDelegate = std::function<void(const Boxed& data)>;

// Opens and closes screens by class name. A plain singleton for the whole run: it outlives
// scenes, so it holds screens by checked handles and counts a destroyed screen as closed.
// It keeps ui::ScreenDirectory (what scripts see) in step with the open screens. What it holds
// belongs to the running engine and is forgotten when that engine ends.
class UIManager {
public:
    // An entry of uiList: a screen (null once closed) or, under "CLASS_data", its data.
    using UIValue = std::variant<engine::Ref<BaseUI>, Boxed>;

    static UIManager& getInstance();
    // Routes ScreenRouter's requests (the start-up's first screen among them) to the manager.
    static void install();

    // Opens a new instance of the screen class, complete before this returns. A class that is
    // listed but not built yet is logged and skipped; an unlisted name throws engine::Error.
    void openUI(const std::string& UIClass);
    // Stores data under "UIClass_data" (bool, int and vectors always, a live object or an
    // array; none is not stored), then opens the screen, which receives it.
    void openUI(const std::string& UIClass, const Boxed& data);
    // Closing a closed screen does nothing; a class never opened throws engine::Error.
    void closeUI(const std::string& UIClass);
    // The open screen, null once closed; a class never opened throws engine::Error.
    BaseUI* getUI(const std::string& UIClass) const;
    // The open screen, or null: closed, or never opened.
    BaseUI* findUI(const std::string& UIClass) const;
    // Closes the screen when one was ever opened (closing a closed one does nothing).
    void closeIfOpen(const std::string& UIClass);

    void setUiList(const std::string& key, BaseUI* value, const UIdataDelegate& callback);
    void setAllUilist(const std::string& key, BaseUI* value);

    void AddOpenUIPakageName(const std::string& packagename);
    const std::vector<std::string>& GetAllLoadPackage() const { return AllPakageNameList; }
    void ResetAllLoadPackageNameList() { AllPakageNameList.clear(); }

    // A screen's object is being destroyed: if it is still the registered one, it is closed.
    void screenDestroyed(BaseUI& screen);
    // Forgets every screen, datum and package name.
    void reset();

    std::map<std::string, UIValue> uiList;
    // Every screen ever registered, by class name (latest wins); never cleared.
    std::map<std::string, engine::Ref<BaseUI>> Alluilist;
    // Packages loaded by screens that let theirs be removed, without duplicates.
    std::vector<std::string> AllPakageNameList;

private:
    UIManager() = default;

    void markClosed(const std::string& UIClass);
};
