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

    // A component a screen makes besides its window (a confirmation, a damage number, a toast).
    struct Part {
        std::string className;
        std::string pkgName;
        std::string component;
    };

    // The class of that name, or null when no screen has it.
    const Entry* find(const std::string& className) const;
    const std::vector<Entry>& entries() const { return entries_; }
    // With the windows of entries(), every component the screens make: `survivor --check-ui`
    // asks each package for them.
    const std::vector<Part>& parts() const { return parts_; }
    // Replaces the factory of a listed class and returns the one it had (tests put stand-ins
    // in). Throws engine::Error for a name the table does not list.
    Factory setFactory(const std::string& className, Factory factory);

private:
    ScreenRegistry();

    std::vector<Entry> entries_;
    std::vector<Part> parts_;
};
