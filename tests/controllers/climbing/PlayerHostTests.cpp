// The player controller as the climbing core's host: its prefab's profile, the grab by touch, what
// climbing does to its locomotion fields, and the jump-off without a jump height.
#include "game/controllers/locomotion/PlayerController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/DebugDraw.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputTypes.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

using controllers::PlayerController;
using engine::Vector3;

// The tests folder is taken as a neighbour of the data folder, so PARKOUR_DATA_DIR must not end in
// a separator, because parent_path would then strip just that. A file that cannot be opened gives
// an empty string.
std::string ReadFixture(const std::string& name) {
    const auto path = std::filesystem::path(PARKOUR_DATA_DIR).parent_path() / "tests" / "fixtures" / "climbing" / name;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The real player prefabs in front of the climbing fixtures, one physics step per frame.
class PlayerHostTest : public ::testing::TestWithParam<bool> {
protected:
    // The component types are registered before a test loads a scene or prefab, because both
    // create components from the names in their documents. Input is reset before the axes are
    // loaded, so nothing from an earlier test remains.
    PlayerHostTest() {
        engine::Resources::SetDataRoot(PARKOUR_DATA_DIR);
        engine::TypeRegistry::Register<engine::BoxCollider>();
        engine::TypeRegistry::Register<engine::CapsuleCollider>();
        engine::TypeRegistry::Register<engine::CharacterMover>();
        engine::TypeRegistry::Register<engine::Rigidbody>();
        engine::TypeRegistry::Register<engine::Animator>();
        engine::TypeRegistry::Register<engine::ParticleSystem>();  // the player's landing and jump effects
        engine::TypeRegistry::Register<PlayerController>();
        engine::Input::Reset();
        EXPECT_TRUE(engine::Input::LoadAxesFile().ok());
        input = std::make_shared<engine::ScriptedInputSource>();
        engine::Input::SetSource(input);
        runtime.clock().frameDelta = 0.02;
    }
    // Input and the data root are static and outlive the fixture, so they are put back for the
    // next test.
    ~PlayerHostTest() override {
        engine::Input::Reset();
        engine::Resources::SetDataRoot({});
    }

    // A failed ASSERT leaves only this helper; the calling test goes on after it.
    void Load(const std::string& fixture) {
        const engine::Status status =
            engine::LoadSceneFromText(engine::SceneManager::GetActiveScene(), ReadFixture(fixture), fixture);
        ASSERT_TRUE(status.ok()) << status.error().message;
    }
    // The parameter selects the body: true gives the rigid body prefab, false the one for the
    // character mover. The position is set after creation and replaces the one from the prefab.
    PlayerController* Spawn(const Vector3& feet) {
        auto made = engine::InstantiateFromDocument(GetParam() ? "prefabs/player_rigidbody" : "prefabs/player");
        EXPECT_TRUE(made.ok()) << (made.ok() ? "" : made.error().message);
        made.value()->transform()->SetPosition(feet);
        return made.value()->GetComponent<PlayerController>();
    }
    double Now() const { return runtime.clock().time; }
    // Key events are stamped with the present clock time. A held key stays down over later frames
    // until Release, and the name must be a known one, since the result is dereferenced unchecked.
    void Hold(const char* key) { input->PressKey(Now(), *engine::KeyCodeFromName(key)); }
    void Release(const char* key) { input->ReleaseKey(Now(), *engine::KeyCodeFromName(key)); }
    void Tap(const char* key) { input->TapKey(Now(), *engine::KeyCodeFromName(key)); }
    // The condition is tested before each frame, so no frame runs if it is already true. After 200
    // frames, 4 seconds of game time, it gives up without failing, which is why callers check the
    // condition again afterwards.
    template <class Done>
    int StepsUntil(Done done, int limit = 200) {
        int n = 0;
        for (; !done() && n < limit; ++n) runtime.RunFrames(1);
        return n;
    }

    engine::Runtime runtime;
    std::shared_ptr<engine::ScriptedInputSource> input;
};

TEST_P(PlayerHostTest, WalksIntoTheLadderGrabsItAndClimbsWithoutGravity) {
    Load("wall.json");
    PlayerController* p = Spawn({0.0f, 0.0f, -1.5f});
    // Opened before the first frame, so the single line expected below covers the approach as well
    // as the climb.
    engine::LogCapture log;
    runtime.RunFrames(2);
    EXPECT_EQ(p->climbableTag2, "Ladder") << "the prefab's one profile";
    Hold("w");
    StepsUntil([&] { return p->currentlyClimbingWall; });
    ASSERT_TRUE(p->currentlyClimbingWall);
    EXPECT_EQ(p->moveDirection, Vector3::zero());

    StepsUntil([&] { return p->transform()->position().y > 1.0f; });
    EXPECT_EQ(log.Count(engine::LogType::Log), 1) << "the ledge controller is not on the body: one red line a grab";
    EXPECT_TRUE(log.Contains("\"LedgeClimbController\""));
    Release("w");
    // The glide after releasing the key needs some frames to fade. The height is taken once it
    // has, or leftover climbing speed would look like a drift.
    runtime.RunFrames(40);
    const float held = p->transform()->position().y;
    runtime.RunFrames(20);
    EXPECT_TRUE(p->currentlyClimbingWall);
    EXPECT_NEAR(p->transform()->position().y, held, 1e-3f) << "no gravity while holding on";
    EXPECT_EQ(p->moveDirection.y, 0.0f);
    if (GetParam()) {
        EXPECT_FALSE(p->playerRigidbody->useGravity());
    }
}

TEST_P(PlayerHostTest, JumpOffWithoutJumpHeightsLetsGoAndPushesOffLevel) {
    Load("wall.json");
    PlayerController* p = Spawn({0.0f, 0.0f, -1.5f});
    // Without heights the jump-off has no upward speed to apply, which leaves the level push as
    // the only effect to measure.
    p->jumping.numberAndHeightOfJumps.clear();
    Hold("w");
    StepsUntil([&] { return p->currentlyClimbingWall && p->transform()->position().y > 1.0f; });
    ASSERT_TRUE(p->currentlyClimbingWall);
    Release("w");
    runtime.RunFrames(30);
    // Set by hand, so the check below shows that the jump-off clears it.
    p->inJump = true;
    const float z = p->transform()->position().z;
    Tap("space");
    runtime.RunFrames(1);
    EXPECT_FALSE(p->currentlyClimbingWall);
    EXPECT_FALSE(p->inJump);
    EXPECT_EQ(p->jumpNumber, p->numberOfJumps);
    EXPECT_LE(p->moveDirection.y, 0.0f) << "no jump height, no upward speed";
    // The climber faces the wall along +z, so moving away lowers z. Five frames are enough for
    // more than 0.02 and lie within the 0.3 s of the push.
    runtime.RunFrames(5);
    EXPECT_LT(p->transform()->position().z, z - 0.02f) << "pushed away from the surface";
}

TEST_P(PlayerHostTest, PressingDownAtTheFloorLetsGoAndRestartsTheJumpChain) {
    Load("wall.json");
    PlayerController* p = Spawn({0.0f, 0.0f, -1.5f});
    Hold("w");
    // The climber first rises off the floor, so that pressing down has to bring it back before it
    // can let go there.
    StepsUntil([&] { return p->currentlyClimbingWall && p->transform()->position().y > 0.5f; });
    ASSERT_TRUE(p->currentlyClimbingWall);
    Release("w");
    // A value other than numberOfJumps, so the check below proves that letting go sets the count.
    p->jumpNumber = 0;
    Hold("s");
    StepsUntil([&] { return !p->currentlyClimbingWall; });
    EXPECT_FALSE(p->currentlyClimbingWall);
    EXPECT_EQ(p->jumpNumber, p->numberOfJumps);
    EXPECT_LT(p->letGoPushTimer, 0.3f) << "the let-go push runs";
}

TEST_P(PlayerHostTest, WithoutProfilesNothingClimbsAndTheDetectorsStillRun) {
    Load("wall.json");
    PlayerController* p = Spawn({0.0f, 0.0f, -1.5f});
    p->climbing.clear();
    // The prefab's profile may already have filled the working tag. Clearing it shows that later
    // frames do not fill it again from an empty list.
    p->climbableTag2.clear();
    Hold("w");
    // 80 frames are 1.6 s, during which the player walks toward the wall with the detectors
    // running. A height still below 0.1 means that it did not climb.
    runtime.RunFrames(80);
    EXPECT_FALSE(p->currentlyClimbingWall);
    EXPECT_TRUE(p->climbableTag2.empty());
    EXPECT_LT(p->transform()->position().y, 0.1f);
}

// Runs each test once per body type and ends the test name with the body's name, so a failure
// shows which prefab it came from.
INSTANTIATE_TEST_SUITE_P(Bodies, PlayerHostTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Rigidbody" : "Mover"; });

}  // namespace
