#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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
    static Object* Resolve(Handle handle);

private:
    Handle handle_;
    std::string name_;
};

}  // namespace engine
