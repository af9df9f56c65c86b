#include "engine/core/Object.h"

#include <vector>

namespace engine {

namespace {

// Slots freed for reuse; each reuse gets a new generation. A slot whose generation would wrap is
// retired instead, so handles stay unique.
struct FreeList {
    std::vector<std::uint32_t> slots;
};

FreeList& Free() {
    static FreeList* list = new FreeList();  // never destroyed: objects may outlive static teardown
    return *list;
}

std::vector<detail::ObjectSlot>& Slots() {
    if (!detail::objectSlots) detail::objectSlots = new std::vector<detail::ObjectSlot>();
    return *detail::objectSlots;
}

Handle Allocate(Object* object) {
    std::vector<detail::ObjectSlot>& slots = Slots();
    std::vector<std::uint32_t>& free = Free().slots;
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    }
    detail::ObjectSlot& slot = slots[index];
    ++slot.generation;
    slot.object = object;
    return Handle{index, slot.generation};
}

void Release(Handle handle) {
    detail::ObjectSlot& slot = Slots()[handle.slot];
    slot.object = nullptr;
    if (slot.generation != UINT32_MAX) Free().slots.push_back(handle.slot);
}

}  // namespace

Object::Object() : handle_(Allocate(this)) {}

Object::Object(const Object& other) : handle_(Allocate(this)), name_(other.name_) {}

Object::~Object() {
    Release(handle_);
}

}  // namespace engine
