#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class BaseUI;

// Every screen class of the game with its package, view component and layer, and the factory
// that makes it once the class is built (null until then). A new screen class fills in its
// factory in the table of ScreenRegistry.cpp: make<LevelUpView>() in place of nullptr.
class ScreenRegistry {
public:
    using Factory = std::function<std::unique_ptr<BaseUI>()>;

    struct Entry {
        std::string className;
        std::string pkgName;
        std::string winName;
        int zIndex = 0;
        Factory factory;
    };

    static ScreenRegistry& instance();

    template <class T>
    static Factory make() {
        return [] { return std::make_unique<T>(); };
    }

    // The class of that name, or null when no screen has it.
    const Entry* find(const std::string& className) const;
    const std::vector<Entry>& entries() const { return entries_; }
    // Replaces the factory of a listed class and returns the one it had (tests put stand-ins
    // in). Throws engine::Error for a name the table does not list.
    Factory setFactory(const std::string& className, Factory factory);

private:
    ScreenRegistry();

    std::vector<Entry> entries_;
};
