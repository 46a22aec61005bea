#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

// Class name -> factory, so that templates and scenes name the components they carry.
// Each layer registers its classes explicitly at start-up (see the layers' register functions).
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static ComponentRegistry& instance();

    template <class T>
    void add(const std::string& name) {
        add(name, typeid(T), [] { return std::make_unique<T>(); });
    }
    void add(const std::string& name, std::type_index type, Factory factory);
    bool has(const std::string& name) const;
    // A new component of that class, or null when no class has that name.
    std::unique_ptr<Component> create(const std::string& name) const;
    // The registered name of a class (or its C++ name when it was never registered).
    std::string nameOf(std::type_index type) const;
    // Every registered class name, sorted.
    std::vector<std::string> names() const;

private:
    std::unordered_map<std::string, Factory> factories_;
    std::unordered_map<std::type_index, std::string> names_;
};

}  // namespace engine
