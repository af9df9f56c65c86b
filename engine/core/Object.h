#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Identity of an engine object. A (slot, generation) pair is never handed out twice, so a handle
// to a destroyed object can never come to mean a new one.
struct Handle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    friend bool operator==(Handle, Handle) = default;
    friend auto operator<=>(Handle, Handle) = default;
};

class Object;

namespace detail {
struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};
// Process-wide table of live objects by handle slot; made by the first object and never destroyed
// (objects may outlive static teardown). Resolving is inline: handles are resolved on every
// reference read and contact callback.
inline std::vector<ObjectSlot>* objectSlots = nullptr;
}  // namespace detail

// Base of game objects and components: a name and a handle that resolves while the object lives.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object& other);
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }
    const std::string& name() const { return name_; }
    virtual void SetName(std::string_view name) { name_ = name; }

    // The live object behind a handle, or null once it is destroyed.
    static Object* Resolve(Handle handle) {
        const std::vector<detail::ObjectSlot>* slots = detail::objectSlots;
        if (handle.generation == 0 || !slots || handle.slot >= slots->size()) return nullptr;
        const detail::ObjectSlot& slot = (*slots)[handle.slot];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }

private:
    Handle handle_;
    std::string name_;
};

}  // namespace engine
