#pragma once

#include <memory>

namespace ui {

class GObject;

// Objects disposed while an event, tween or transition callback is running are freed only when
// the outermost callback returns: the code that raised the event may still be using them.
class DispatchScope {
public:
    DispatchScope();
    ~DispatchScope();
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

    static bool active();
    // Frees the object now, or when the outermost scope closes.
    static void release(std::unique_ptr<GObject> object);
};

}  // namespace ui
