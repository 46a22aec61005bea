#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/store/SettingsStore.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace testsupport {

// A settings store on a file in a fresh temporary folder, set as the game's store.
class SaveTest : public ::testing::Test {
protected:
    SaveTest() { restart(); }
    ~SaveTest() override { store::SettingsStore::setCurrent(nullptr); }

    std::string prefsPath() const { return folder.file("prefs.json"); }
    // As if the game started again: a new store reads the same file.
    void restart() {
        store_ = std::make_unique<store::SettingsStore>(prefsPath());
        store::SettingsStore::setCurrent(store_.get());
    }
    store::SettingsStore& prefs() { return *store_; }

    TempFolder folder;

private:
    std::unique_ptr<store::SettingsStore> store_;
};

}  // namespace testsupport
