#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Transform.h"

namespace engine {

class Prefab;

// A scene object: name, tag, activation, an ordered place in the hierarchy, a transform and
// the components it owns. Objects belong to the engine; refer to them across frames with an
// ObjectRef. Destroy is deferred to the end of the frame.
class GameObject {
public:
    // A new active object at the top level (or under parent).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // An active object by name, or by a path "Root/Child/Grandchild" from a top-level object.
    static GameObject* Find(std::string_view nameOrPath);
    static void Destroy(GameObject* object);
    // Keeps a top-level object (and its children) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);
    // Builds a new object tree from a template; under parent when given.
    static GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    // Moves the object under parent (nullptr: top level), keeping its world position.
    void setParent(GameObject* parent, bool keepWorldPosition = true);
    const std::vector<GameObject*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int index) const;
    // A child by name, or a path "a/b" below this object; inactive children count too.
    GameObject* findChild(std::string_view nameOrPath) const;
    int siblingIndex() const;

    template <class T>
    T* addComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        addComponent(std::move(c));
        return raw;
    }
    Component* addComponent(std::unique_ptr<Component> component);
    // The first component that is a T. Answers are remembered (a few kinds per object), so
    // that asking every frame costs no casts.
    template <class T>
    T* getComponent() const {
        const std::type_info* type = &typeid(T);
        for (const Found& f : found_)
            if (f.type == type) return static_cast<T*>(f.component);
        T* t = nullptr;
        for (auto& c : components_)
            if ((t = dynamic_cast<T*>(c.get()))) break;
        remember(type, t);
        return t;
    }
    // This object first, then its descendants depth-first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (T* t = getComponent<T>()) return t;
        for (GameObject* c : children_) {
            if (!includeInactive && !c->activeSelf()) continue;
            if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool destroyRequested() const { return destroyRequested_; }
    bool dontDestroyOnLoad() const { return dontDestroyOnLoad_; }
    uint32_t handleIndex() const { return index_; }
    uint32_t handleGeneration() const { return generation_; }

private:
    friend class Engine;
    GameObject(std::string name, uint32_t index, uint32_t generation);

    void refreshActive(bool parentActive);
    void detachFromParent();

    // Answers of getComponent, by the asked type's identity (a type seen under two identities
    // is only looked up twice). Forgotten when a component is added.
    struct Found {
        const std::type_info* type = nullptr;
        void* component = nullptr;
    };
    void remember(const std::type_info* type, void* component) const;

    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::array<Found, 4> found_{};
    mutable uint8_t nextFound_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool building_ = false;  // still being built from a template: activation waits
    bool destroyRequested_ = false;
    bool dontDestroyOnLoad_ = false;
    uint32_t index_;
    uint32_t generation_;
};

template <class T>
Ref<T>::Ref(T* component)
    : object_(component ? &component->gameObject() : nullptr), ptr_(component) {}

}  // namespace engine
