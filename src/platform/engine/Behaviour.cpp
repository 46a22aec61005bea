/*
 * Keeps a behaviour's operations and its delayed calls in two lists joined by position: a call
 * stores the index of its operation, not the name or the function. Scheduling resolves the name,
 * appends the call with a due time on the engine's clock and queues the behaviour with the engine.
 * Cancelling only clears a flag; erasing ended calls is a separate step, because it moves the
 * others.
 */
#include "platform/engine/Behaviour.h"

#include <algorithm>

#include "platform/base/Error.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace engine {

Behaviour::Behaviour() {
    behaviour_ = this;
}

Behaviour::~Behaviour() = default;

void Behaviour::registerOperation(const std::string& name, std::function<void()> op) {
    auto made = std::make_shared<const Operation>(Operation{name, std::move(op)});
    // A name already present keeps its index, since waiting calls refer to it: a call scheduled
    // with index 0 then means the new function. Removing or reordering entries would make waiting
    // calls point at the wrong operation.
    int existing = findOperation(name);
    if (existing >= 0)
        operations_[static_cast<std::size_t>(existing)] = std::move(made);
    else
        operations_.push_back(std::move(made));
}

int Behaviour::findOperation(std::string_view name) const {
    for (std::size_t i = 0; i < operations_.size(); ++i)
        if (operations_[i]->name == name) return static_cast<int>(i);
    return -1;
}

int Behaviour::requireOperation(std::string_view name) const {
    int op = findOperation(name);
    if (op < 0) throw Error(typeName() + " has no operation named '" + std::string(name) + "'");
    return op;
}

bool Behaviour::hasOperation(std::string_view name) const {
    return findOperation(name) >= 0;
}

bool Behaviour::callOperation(std::string_view name) {
    int op = findOperation(name);
    if (op < 0) return false;
    std::shared_ptr<const Operation> held = operations_[static_cast<std::size_t>(op)];
    held->fn();  // the call may re-register
    return true;
}

void Behaviour::schedule(std::string_view name, float delay, float period, bool repeating) {
    // An unknown name throws here, before the list of calls is touched, whereas IsInvoking and
    // CancelInvoke treat it as no match.
    uint32_t op = static_cast<uint32_t>(requireOperation(name));
    Engine& engine = Engine::current();
    // Room for a handful on the first call, instead of growing call by call.
    if (calls_.capacity() == 0) reserveDelayedCalls(8);
    // Full: the cancelled and finished calls make room first, in order, as the frame's sweep
    // would. Not while the engine is walking this behaviour's calls by position.
    if (calls_.size() == calls_.capacity() && engine.callsBeingRun_ != this) dropEndedCalls();
    // A negative delay counts as none: at time 12, a delay of -1 is due at 12.
    calls_.push_back(PendingCall{op, engine.time() + std::max(0.0f, delay),
                                 static_cast<double>(period), repeating, true});
    engine.queueCalls(*this);
}

void Behaviour::dropEndedCalls() {
    // Erasing keeps the vector's capacity, so the freed places take new calls without allocating.
    calls_.erase(
        std::remove_if(calls_.begin(), calls_.end(), [](const PendingCall& c) { return !c.live; }),
        calls_.end());
}

void Behaviour::reserveDelayedCalls(std::size_t n) {
    calls_.reserve(n);
}

void Behaviour::Invoke(std::string_view name, float delay) {
    schedule(name, delay, 0, false);
}

void Behaviour::InvokeRepeating(std::string_view name, float delay, float period) {
    schedule(name, delay, period, true);
}

bool Behaviour::IsInvoking(std::string_view name) const {
    int op = findOperation(name);
    if (op < 0) return false;
    return std::any_of(calls_.begin(), calls_.end(), [op](const PendingCall& c) {
        return c.live && c.op == static_cast<uint32_t>(op);
    });
}

bool Behaviour::IsInvoking() const {
    return std::any_of(calls_.begin(), calls_.end(), [](const PendingCall& c) { return c.live; });
}

void Behaviour::CancelInvoke(std::string_view name) {
    int op = findOperation(name);
    if (op < 0) return;
    // Entries are marked, not erased, so positions hold if this is called while the engine walks
    // the list. If the operation has several waiting calls, all of them end.
    for (auto& c : calls_)
        if (c.op == static_cast<uint32_t>(op)) c.live = false;
}

void Behaviour::CancelInvoke() {
    for (auto& c : calls_) c.live = false;
}

void Behaviour::startRoutine(Routine routine) {
    Routine::Handle h = routine.release();
    // A routine without a handle is ignored; otherwise the engine gets the handle together with
    // this behaviour, the same owner that stopAllRoutines passes.
    if (!h) return;
    Engine::current().adoptRoutine(*this, h);
}

void Behaviour::stopAllRoutines() {
    Engine::current().stopRoutines(*this);
}

}  // namespace engine
