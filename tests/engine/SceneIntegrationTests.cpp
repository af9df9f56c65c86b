/*
 * Loads a scene of prefab instances from fixture data, runs three seconds of it and checks that
 * both runners landed once and rest at height 0. Component types have to be registered before the
 * load, because the data refers to them by name. The landing count comes from a script on each
 * runner, and its Ref shows that references inside a prefab are bound within each instance.
 */
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Script.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

namespace {

// Notes when its runner first touches something solid.
class LandingWatcher : public Script {
    ENGINE_COMPONENT(LandingWatcher)
public:
    Ref<Rigidbody> body;
    // The default differs from the "second" expected below, so that check passes only if the value
    // came from the data.
    std::string label = "first";
    int landings = 0;
    void OnCollisionEnter(const Collision&) override { ++landings; }
    // The names given here are the ones the data uses for these fields; landings is left out and
    // so starts at 0.
    void Describe(FieldVisitor& v) override {
        v.Field("body", body);
        v.Field("label", label);
    }
};

}  // namespace

// A scene of a level prefab and two runner prefab instances, from data, runs on the engine:
// the runners fall onto the level's ground and rest there.
TEST(SceneIntegration, RunnersFromDataLandOnALevelFromData) {
    const std::filesystem::path fixtures = std::filesystem::path(PARKOUR_SOURCE_DIR) / "tests/fixtures/integration";
    Resources::SetDataRoot(fixtures);
    RegisterEngineTypes();
    TypeRegistry::Register<LandingWatcher>();
    {
        // The runtime has its own block so that it and its scene are gone before the data root is
        // reset.
        Runtime runtime;
        ASSERT_TRUE(LoadSceneInto(SceneManager::GetActiveScene(), "scenes/race").ok());
        GameObject* first = GameObject::Find("Runner1");
        GameObject* second = GameObject::Find("Runner2");
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        auto* watcher = second->GetComponent<LandingWatcher>();
        EXPECT_EQ(watcher->label, "second");
        EXPECT_EQ(watcher->body.get(), second->GetComponent<Rigidbody>()) << "the reference points into its own copy";

        runtime.RunFor(3.0);
        for (GameObject* runner : {first, second}) {
            EXPECT_EQ(runner->GetComponent<LandingWatcher>()->landings, 1) << runner->name();
            EXPECT_NEAR(runner->transform()->position().y, 0.0f, 0.05f) << runner->name() << " rests on the ground";
        }
    }
    Resources::SetDataRoot({});
}
