/*
 * Checks that an event forgets subscribers whose object is destroyed, and that changes made to the
 * subscriber list during a raise wait for the next one.
 */
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Script.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Outlives each test's Runtime, so a subscription left behind would point at a destroyed Listener.
Event<int> lapFinished;

class Listener : public Script {
    ENGINE_COMPONENT(Listener)
public:
    std::vector<int>* heard = nullptr;
    void Awake() override {
        lapFinished.Add(this, [this](int lap) { heard->push_back(lap); });
    }
};

}  // namespace

TEST(Event, SubscriberDestroyedWithoutUnsubscribingIsDropped) {
    Runtime runtime;
    std::vector<int> heard;
    GameObject* object = GameObject::Create();
    {
        DeferredActivation defer;
        object->AddComponent<Listener>()->heard = &heard;
    }
    lapFinished.Raise(1);
    Destroy(object);
    // Destroy only queues the object; this frame carries it out.
    runtime.RunFrame();
    EXPECT_FALSE(lapFinished.HasSubscribers());
    lapFinished.Raise(2);
    EXPECT_EQ(heard, std::vector<int>{1});
}

TEST(Event, RaisesInOrderOverASnapshot) {
    Event<> event;
    std::vector<std::string> calls;
    EventToken second;
    event.Add([&] {
        calls.push_back("first");
        // The running raise still calls second, because it works on the list as it was at the
        // start.
        event.Remove(second);
        event.Add([&] { calls.push_back("added during raise"); });
    });
    second = event.Add([&] { calls.push_back("second"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added during raise"}));
}
