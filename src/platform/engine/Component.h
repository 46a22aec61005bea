#pragma once

#include <string>

namespace json {
class RecordReader;
}

namespace engine {

class Behaviour;
class GameObject;
class Transform;

// Anything attached to a scene object. Components are owned by their object.
class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& typeName() const { return typeName_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    // The component as a game script, or null: a test without a cast, for the walks that ask
    // it of every component (trigger delivery, activation).
    Behaviour* asBehaviour() const { return behaviour_; }

    // Reads the component's preset fields from its template or scene description.
    virtual void configure(json::RecordReader& fields);

protected:
    // Engine-side hooks for built-in components (physics, rendering, audio): called when the
    // component starts or stops taking part (object activation or enabled flag), and once
    // after the whole object tree it belongs to has been built.
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onCreated() {}
    virtual void onDestroyed() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class OwnerGuard;
    friend class Behaviour;
    void setLive(bool live);

    GameObject* gameObject_ = nullptr;
    Behaviour* behaviour_ = nullptr;  // this, when it is a Behaviour (set by its constructor)
    std::string typeName_;
    bool enabled_ = true;
    bool live_ = false;  // onEnable was called and onDisable not yet
};

}  // namespace engine
