#pragma once

#include <optional>
#include <string>

#include "foundation/config/DataFolder.h"

// Base of every table class T: one T for the whole run, made on first use.
template <class T>
class BaseConfig {
public:
    virtual ~BaseConfig() = default;

    static T& getInstance() {
        static T instance;
        return instance;
    }

    // The whole text of a file of the data folder, or none when it cannot be read.
    static std::optional<std::string> GetTextForStreamingAssets(const std::string& path) {
        return readDataFile(path);
    }

    // (Re)reads the table's file(s) and drops everything derived from the old text.
    virtual void InitConfig() = 0;

protected:
    BaseConfig() = default;
};
