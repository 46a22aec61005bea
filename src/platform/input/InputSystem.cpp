/*
 * Queues input events as they are pushed and hands them out at the start of a frame: to the
 * observer first, then to the UI or the joysticks according to type. After the last event each
 * joystick gets one update. Joysticks are held as plain pointers, so they must be removed before
 * they are destroyed.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/input/Joystick.h"

namespace input {

InputSystem::InputSystem() : engine_(engine::Engine::current()) {
    // The hook captures this, so the destructor has to remove it; the engine must outlive this
    // object.
    hook_ = engine_.addFrameHook(engine::FramePhase::FrameStart, [this] { processFrame(); });
}

InputSystem::~InputSystem() {
    engine_.removeFrameHook(hook_);
}

void InputSystem::push(const InputEvent& event) {
    queue_.push_back(event);
}

void InputSystem::add(Joystick& joystick) {
    if (std::find(joysticks_.begin(), joysticks_.end(), &joystick) == joysticks_.end())
        joysticks_.push_back(&joystick);
}

void InputSystem::remove(Joystick& joystick) {
    // During dispatch the slot is only nulled, because erasing would shift later joysticks under
    // the running index loops and one could be skipped. processFrame() drops the empty slots at
    // its end.
    std::replace(joysticks_.begin(), joysticks_.end(), &joystick, static_cast<Joystick*>(nullptr));
    if (depth_ == 0) std::erase(joysticks_, nullptr);
}

Joystick* InputSystem::pointerOwner(int pointerId) const {
    for (Joystick* j : joysticks_)
        if (j && j->pressedBy(pointerId)) return j;
    return nullptr;
}

void InputSystem::processFrame() {
    std::vector<InputEvent> events;
    events.swap(queue_);  // events pushed by listeners wait for the next frame
    ++depth_;
    for (const InputEvent& e : events) {
        if (observer_) engine_.guarded("input observer", nullptr, [&] { observer_(e); });
        switch (e.type) {
            case InputEvent::Type::PointerDown: {
                // The UI has first claim on a press; otherwise joysticks are asked in the order
                // they were added until one accepts.
                bool taken = false;
                if (uiHitTest_)
                    engine_.guarded("UI hit test", nullptr, [&] { taken = uiHitTest_(e); });
                // Indexing with a fresh size check stays valid if a handler adds a joystick and
                // the vector reallocates.
                for (std::size_t i = 0; !taken && i < joysticks_.size(); ++i)
                    if (joysticks_[i]) taken = joysticks_[i]->handle(e, screen_);
                break;
            }
            case InputEvent::Type::PointerMove:
            case InputEvent::Type::PointerUp:
                // A joystick that holds the pointer keeps receiving its moves and release, even
                // over UI; other pointers go to the UI.
                if (Joystick* owner = pointerOwner(e.pointerId))
                    owner->handle(e, screen_);
                else if (uiHitTest_)
                    engine_.guarded("UI hit test", nullptr, [&] { uiHitTest_(e); });
                break;
            case InputEvent::Type::FocusLost:
            case InputEvent::Type::FocusGained:
                if (uiHitTest_) engine_.guarded("UI hit test", nullptr, [&] { uiHitTest_(e); });
                // Focus changes go on to the joysticks as well, with no one able to claim them.
                [[fallthrough]];
            default:
                for (std::size_t i = 0; i < joysticks_.size(); ++i)
                    if (joysticks_[i]) joysticks_[i]->handle(e, screen_);
                break;
        }
    }
    for (std::size_t i = 0; i < joysticks_.size(); ++i)
        if (joysticks_[i]) joysticks_[i]->update();
    --depth_;
    std::erase(joysticks_, nullptr);
}

void InputSystem::draw(render::DrawList& out) const {
    for (Joystick* j : joysticks_)
        if (j) j->draw(out);
}

}  // namespace input
