#pragma once

#include <functional>

#include "foundation/events/EventName.h"
#include "foundation/events/EventUtil.h"

// One row of a class's table of listeners: an event and the method of T that hears it, added
// and removed as a pair. The rows of one table may be of different payload types:
//
//   const MemberListener<FightView> kListeners[] = {
//       {EventNamePath::PlayerHpChange, &FightView::HpSliderChange}, ...};
//   for (const auto& l : kListeners) l.add(this);
template <class T>
class MemberListener {
public:
    // The event lives for the whole run (a constant of EventNamePath).
    template <class Payload, class Method>
    MemberListener(const EventName<Payload>& event, Method method)
        : add_([&event, method](T* owner) {
              EventUtil::AddListener(event, EventHandler::of(owner, method));
          }),
          remove_([&event, method](T* owner) {
              EventUtil::RemoveListener(event, EventHandler::of(owner, method));
          }) {}

    void add(T* owner) const { add_(owner); }
    void remove(T* owner) const { remove_(owner); }

private:
    std::function<void(T*)> add_;
    std::function<void(T*)> remove_;
};
