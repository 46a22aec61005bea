#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/events/Boxed.h"
#include "screens/BaseUI.h"
#include "screens/ScreenRegistry.h"
#include "screens/UIManager.h"

namespace testsupport {

// A screen class whose contract values (package, component, layer, name) are those of a row of
// the screen registry: what a test puts in the place of a real screen starts from it.
class RowScreen : public BaseUI {
public:
    explicit RowScreen(ScreenRegistry::Entry row) : row_(std::move(row)) {}
    std::string pkgName() const override { return row_.pkgName; }
    std::string winName() const override { return row_.winName; }
    int zIndex() const override { return row_.zIndex; }
    std::string className() const override { return row_.className; }

protected:
    ScreenRegistry::Entry row_;
};

// Stands in for a screen the battle opens (level-up, treasure, settlement): registers itself as
// the real one does and notes each opening with the data it was given; it shows nothing.
class ScreenProbe : public RowScreen {
public:
    struct Opening {
        std::string screen;
        Boxed data;
    };
    static std::vector<Opening>& openings() {
        static std::vector<Opening> list;
        return list;
    }

    // Puts probes in the place of the screens named while it lives, with no openings noted yet.
    class StandIns {
    public:
        explicit StandIns(std::initializer_list<const char*> screens) {
            openings().clear();
            for (const char* screen : screens) {
                ScreenRegistry::Entry row = *ScreenRegistry::instance().find(screen);
                saved_.emplace_back(screen, ScreenRegistry::instance().setFactory(screen, [row] {
                    return std::make_unique<ScreenProbe>(row);
                }));
            }
        }
        ~StandIns() {
            for (auto& [name, factory] : saved_)
                ScreenRegistry::instance().setFactory(name, std::move(factory));
        }
        StandIns(const StandIns&) = delete;
        StandIns& operator=(const StandIns&) = delete;

    private:
        std::vector<std::pair<std::string, ScreenRegistry::Factory>> saved_;
    };

    using RowScreen::RowScreen;
    void LoadPkg() override {
        UIManager::getInstance().setUiList(className(), this, [this](const Boxed& d) { data = d; });
        openings().push_back({className(), data});
    }
};

}  // namespace testsupport
