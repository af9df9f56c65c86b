#pragma once

#include "engine/core/Debug.h"
#include "engine/core/Event.h"
#include "engine/ui/UiMethods.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

namespace detail {
// The value an event carries, for stored calls that pass it on; other values pass nothing.
inline UiArgument ToUiArgument(bool value) {
    return UiArgument::Of(value);
}
inline UiArgument ToUiArgument(int value) {
    return UiArgument::Of(value);
}
inline UiArgument ToUiArgument(float value) {
    return UiArgument::Of(value);
}
inline UiArgument ToUiArgument(const std::string& value) {
    return UiArgument::Of(value);
}
template <class... Args>
UiArgument ToUiArgument(const Args&...) {
    return UiArgument::None();
}
}  // namespace detail

// The event of a UI control (a button's click, a field's end of edit). Listeners added in code
// run in the order they were added, after the calls stored with the event in scene data.
// Copies (Instantiate) keep the stored calls only, as the listeners added in code belong to
// whoever added them; RemoveAllListeners likewise leaves the stored calls in place.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent& other) : persistentCalls(other.persistentCalls) {}
    UiEvent& operator=(const UiEvent& other) {
        if (this != &other) {
            persistentCalls = other.persistentCalls;
            listeners_.Clear();
        }
        return *this;
    }

    EventToken AddListener(Listener listener) { return listeners_.Add(std::move(listener)); }
    // A listener dropped automatically once `owner` is destroyed.
    EventToken AddListener(const Object* owner, Listener listener) {
        return listeners_.Add(owner, std::move(listener));
    }
    void RemoveListener(EventToken token) { listeners_.Remove(token); }
    void RemoveListeners(const Object* owner) { listeners_.RemoveAll(owner); }
    void RemoveAllListeners() { listeners_.Clear(); }
    int listenerCount() const { return listeners_.subscriberCount(); }
    int persistentCallCount() const { return static_cast<int>(persistentCalls.size()); }

    void Invoke(Args... args) {
        if (!persistentCalls.empty()) {
            const UiArgument value = detail::ToUiArgument(args...);
            const std::vector<PersistentCall> calls = persistentCalls;
            for (const PersistentCall& call : calls) {
                const Status status = UiMethods::Invoke(call, value);
                if (!status.ok()) Debug::LogWarning(status.error().message);
            }
        }
        listeners_.Raise(args...);
    }

    std::vector<PersistentCall> persistentCalls;

    void Describe(FieldVisitor& v) { v.Field("calls", persistentCalls); }

private:
    Event<Args...> listeners_;
};

}  // namespace engine
