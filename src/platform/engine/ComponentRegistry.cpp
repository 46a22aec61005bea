/*
 * Keeps two tables filled together by add(): name to factory, which create() uses to build
 * components, and C++ type to name, which nameOf() reads back.
 */
#include "platform/engine/ComponentRegistry.h"

#include <algorithm>

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::add(const std::string& name, std::type_index type, Factory factory) {
    // Registering a name again replaces its factory.
    factories_[name] = std::move(factory);
    names_[type] = name;
}

bool ComponentRegistry::has(const std::string& name) const {
    return factories_.count(name) > 0;
}

std::unique_ptr<Component> ComponentRegistry::create(const std::string& name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : it->second();
}

std::string ComponentRegistry::nameOf(std::type_index type) const {
    auto it = names_.find(type);
    if (it != names_.end()) return it->second;
    int status = 0;
    // With a null buffer the demangler allocates the result with malloc, hence the free below,
    // which accepts null when demangling fails.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Drops the scopes: engine::Foo becomes Foo.
    auto colon = result.rfind("::");
    return colon == std::string::npos ? result : result.substr(colon + 2);
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, factory] : factories_) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
