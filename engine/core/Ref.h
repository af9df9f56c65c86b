#pragma once

#include "engine/core/Object.h"

#include <type_traits>

namespace engine {

// A non-owning reference to an engine object that reads as null once the object is destroyed.
// Store these across frames instead of raw pointers.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* object) : handle_(object ? static_cast<const Object*>(object)->handle() : Handle{}) {}  // NOLINT
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : handle_(other.handle()) {}  // NOLINT(google-explicit-constructor)

    T* get() const {
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs an engine object type");
        return static_cast<T*>(Object::Resolve(handle_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    Handle handle() const { return handle_; }
    void Reset() { handle_ = {}; }

    // Same target: two refs to one object compare equal even after it is gone.
    friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

    // Rebinds to another object of the same type; used when copies of object trees are remapped.
    void RebindHandle(Handle handle) { handle_ = handle; }

private:
    Handle handle_;
};

}  // namespace engine
