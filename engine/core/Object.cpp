#include "engine/core/Object.h"

#include <vector>

namespace engine {

namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};

// Process-wide table of live objects. Freed slots are reused with a new generation; a slot whose
// generation would wrap is retired instead, so handles stay unique.
struct ObjectTable {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;

    Handle Allocate(Object* object) {
        std::uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.emplace_back();
        }
        Slot& slot = slots[index];
        ++slot.generation;
        slot.object = object;
        return Handle{index, slot.generation};
    }

    void Release(Handle handle) {
        Slot& slot = slots[handle.slot];
        slot.object = nullptr;
        if (slot.generation != UINT32_MAX) freeSlots.push_back(handle.slot);
    }

    Object* Resolve(Handle handle) const {
        if (handle.generation == 0 || handle.slot >= slots.size()) return nullptr;
        const Slot& slot = slots[handle.slot];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

}  // namespace

Object::Object() : handle_(Table().Allocate(this)) {}

Object::Object(const Object& other) : handle_(Table().Allocate(this)), name_(other.name_) {}

Object::~Object() { Table().Release(handle_); }

Object* Object::Resolve(Handle handle) { return Table().Resolve(handle); }

}  // namespace engine
