/*
 * Links scene objects into a tree, finds them by name or path, and tracks whether they are
 * effectively active. The current Engine creates and destroys objects and keeps the top-level
 * list, while links between parent and child are edited here. SetActive and setParent both finish
 * through refreshActive, which asks the engine to switch the whole branch when the effective state
 * changes. Name lookups pass over objects already due for destruction.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/base/Error.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Prefab.h"

namespace engine {

GameObject::GameObject(std::string name, uint32_t index, uint32_t generation)
    : name_(std::move(name)), transform_(*this), index_(index), generation_(generation) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return Engine::current().createObject(std::move(name), parent);
}

namespace {

// Depth-first, testing an object before its children, so the first match in tree order wins. An
// inactive object hides its whole branch, since the search never goes below it.
GameObject* findActiveByName(const std::vector<GameObject*>& list, std::string_view name) {
    for (GameObject* o : list) {
        if (!o->activeInHierarchy() || o->destroyRequested()) continue;
        if (o->name() == name) return o;
        if (GameObject* f = findActiveByName(o->children(), name)) return f;
    }
    return nullptr;
}

}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    const auto& roots = Engine::current().roots();
    auto slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) return findActiveByName(roots, nameOrPath);
    std::string_view first = nameOrPath.substr(0, slash);
    for (GameObject* r : roots) {
        if (r->name() != first || r->destroyRequested()) continue;
        GameObject* f = r->findChild(nameOrPath.substr(slash + 1));
        if (f && f->activeInHierarchy()) return f;
    }
    return nullptr;
}

void GameObject::Destroy(GameObject* object) {
    if (object) Engine::current().requestDestroy(object);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (object) Engine::current().markDontDestroyOnLoad(object);
}

GameObject* GameObject::Instantiate(const Prefab& prefab, GameObject* parent) {
    return prefab.instantiate(parent);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::refreshActive(bool parentActive) {
    // While building_ is set the result stays false, so a SetActive during construction only
    // records the flag and wakes nothing.
    bool now = parentActive && activeSelf_ && !building_ && !destroyRequested_;
    if (now == activeInHierarchy_) return;
    Engine& engine = Engine::current();
    if (now)
        engine.activateTree(*this);
    else
        engine.deactivateTree(*this);
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

GameObject* GameObject::findChild(std::string_view nameOrPath) const {
    auto slash = nameOrPath.find('/');
    // Without a slash, substr(0, npos) is the whole string. For "a/b/c", first is "a" and the
    // recursion gets "b/c"; if that fails, the next child named "a" is tried.
    std::string_view first = nameOrPath.substr(0, slash);
    for (GameObject* c : children_) {
        if (c->name() != first || c->destroyRequested()) continue;
        if (slash == std::string_view::npos) return c;
        if (GameObject* f = c->findChild(nameOrPath.substr(slash + 1))) return f;
    }
    return nullptr;
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : Engine::current().roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void GameObject::detachFromParent() {
    if (parent_) {
        // From the back: pooled objects made last are the ones most often destroyed.
        auto& siblings = parent_->children_;
        auto it = std::find(siblings.rbegin(), siblings.rend(), this);
        // A reverse iterator's base() lies one past its element: in [A, B, C] a match on B has its
        // base() at C, so one more step towards the front gives B itself.
        if (it != siblings.rend()) siblings.erase(std::next(it).base());
        parent_ = nullptr;
    } else {
        Engine::current().detachRoot(this);
    }
}

void GameObject::setParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    // Starting at parent itself also refuses an object as its own parent. Nothing has changed yet,
    // so a throw leaves the tree as it was.
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this) throw Error("cannot make '" + name_ + "' a child of its own descendant");
    }
    // Read before the move, while the old parent still determines the world position.
    Vec3 world = transform_.position();
    float worldRotation = transform_.rotation();
    detachFromParent();
    parent_ = parent;
    if (parent)
        parent->children_.push_back(this);
    else
        Engine::current().attachRoot(this);
    if (keepWorldPosition) {
        transform_.setPosition(world);
        transform_.setRotation(worldRotation);
    }
    refreshActive(parent ? parent->activeInHierarchy_ : true);
}

void GameObject::remember(const std::type_info* type, void* component) const {
    // A null component is stored too, so a failed search is remembered. The index runs 0, 1, 2, 3,
    // 0: a fifth type overwrites the oldest entry.
    found_[nextFound_] = Found{type, component};
    nextFound_ = static_cast<uint8_t>((nextFound_ + 1) % found_.size());
}

Component* GameObject::addComponent(std::unique_ptr<Component> component) {
    found_.fill(Found{});  // a remembered "none" may have an answer now
    Component* raw = component.get();
    // The owner is set before the engine is told of the component. The pointer must not be null.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    Engine::current().componentAdded(*this, *raw);
    return raw;
}

}  // namespace engine
