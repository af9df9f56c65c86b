#pragma once

#include "engine/core/Object.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

struct EventToken {
    std::uint64_t id = 0;
    bool IsNull() const { return id == 0; }
};

// A multicast callback. Handlers run in subscription order over a snapshot taken when the event
// is raised, so handlers may subscribe or unsubscribe while it runs. A handler bound to an owner
// is dropped once the owner is destroyed: a forgotten unsubscribe never calls a dead object.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Add(Handler handler) { return Add(nullptr, std::move(handler)); }
    EventToken Add(const Object* owner, Handler handler) {
        auto entry = std::make_shared<Entry>();
        entry->id = nextId_++;
        entry->owner = owner ? owner->handle() : Handle{};
        entry->bound = owner != nullptr;
        entry->handler = std::move(handler);
        entries_.push_back(entry);
        return EventToken{entry->id};
    }

    void Remove(EventToken token) {
        RemoveIf([&](const Entry& e) { return e.id == token.id; });
    }
    void RemoveAll(const Object* owner) {
        if (!owner) return;
        const Handle handle = owner->handle();
        RemoveIf([&](const Entry& e) { return e.bound && e.owner == handle; });
    }
    void Clear() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }

    bool HasSubscribers() const {
        return std::any_of(entries_.begin(), entries_.end(), [](const auto& e) { return e->Alive(); });
    }
    int subscriberCount() const {
        return static_cast<int>(
            std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->Alive(); }));
    }

    void Raise(Args... args) {
        RemoveIf([](const Entry& e) { return !e.Alive(); });
        const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
        for (const auto& entry : snapshot) {
            // A handler removed by an earlier one in this raise still runs (snapshot), unless its
            // owner died meanwhile.
            if (entry->bound && Object::Resolve(entry->owner) == nullptr) continue;
            entry->handler(args...);
        }
    }

private:
    struct Entry {
        std::uint64_t id = 0;
        Handle owner;
        bool bound = false;
        bool removed = false;
        Handler handler;
        bool Alive() const { return !removed && (!bound || Object::Resolve(owner) != nullptr); }
    };

    template <class Pred>
    void RemoveIf(Pred pred) {
        std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
            if (!pred(*e)) return false;
            e->removed = true;
            return true;
        });
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
