// The wall-climb playground scenes of data/playground, played with their input scripts on both
// bodies: each does what it shows, and the same input gives the same trace.
#include "WallClimbFixture.h"

#include "engine/core/Objects.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace wallclimbtest {
namespace {

// What one frame leaves behind: flags and a position for the tests' own checks, and a text line by
// which two runs are compared.
struct Frame {
    Vector3 position;
    bool climbing = false, turnBack = false, pullingUp = false, grounded = false;
    std::string line;
};

// Applies a playground input script ({"seconds", "events": [{"at", "hold" | "release" | "tap"}]}).
double ApplyScript(engine::ScriptedInputSource& source, const std::filesystem::path& path) {
    // Reads the JSON directly, without PlaygroundScript. A missing file arrives here as empty
    // text, which makes parse throw.
    const nlohmann::json script = nlohmann::json::parse(ReadFile(path));
    for (const nlohmann::json& event : script.at("events")) {
        // Only the three key actions are handled; an event of another kind passes through without
        // effect.
        const double at = event.at("at").get<double>();
        if (event.contains("hold")) source.PressKey(at, *engine::KeyCodeFromName(event["hold"].get<std::string>()));
        if (event.contains("release"))
            source.ReleaseKey(at, *engine::KeyCodeFromName(event["release"].get<std::string>()));
        if (event.contains("tap")) source.TapKey(at, *engine::KeyCodeFromName(event["tap"].get<std::string>()));
    }
    // "seconds" is required here: at() throws when it is missing, and no default time steps in.
    return script.at("seconds").get<double>();
}

// Plays one scene; `swapBody` replaces the scene's climber by the other body at the same pose
// (a mover then needs a walker to reach the wall, as the player controller would).
std::vector<Frame> Play(const std::string& scene, bool swapBody) {
    engine::Resources::SetDataRoot(PARKOUR_DATA_DIR);
    controllers::RegisterWallClimbTypes();
    std::vector<Frame> frames;
    {
        // The inner block gives each call a new runtime and destroys it before the data root is
        // cleared below. Two calls in a row therefore start from the same state, which the
        // comparison in Run needs.
        engine::Runtime runtime;
        runtime.clock().frameDelta = 0.02;
        engine::Input::Reset();
        EXPECT_TRUE(engine::Input::LoadAxesFile().ok());
        auto source = std::make_shared<engine::ScriptedInputSource>();
        engine::Input::SetSource(source);
        const std::filesystem::path base = Repo() / "data" / "playground" / scene;
        const engine::Status loaded =
            engine::LoadSceneFromText(engine::SceneManager::GetActiveScene(), ReadFile(base.string() + ".json"), scene);
        EXPECT_TRUE(loaded.ok()) << (loaded.ok() ? "" : loaded.error().message);
        // Queues the whole script before the first frame, with the event times as written.
        const double seconds = ApplyScript(*source, base.string() + ".input.json");

        engine::GameObject* object = engine::GameObject::Find("Climber");
        EXPECT_NE(object, nullptr);
        if (swapBody) {
            // The kind of body and its pose are read first, because DestroyImmediate leaves object
            // dangling until it is set again below.
            const bool wasMover = object->GetComponent<engine::CharacterMover>() != nullptr;
            Vector3 position = object->transform()->position();
            const Quaternion rotation = object->transform()->rotation();
            engine::DestroyImmediate(object);
            // Only a body that starts at floor height is moved back; one that starts higher up
            // keeps its place.
            if (!wasMover && position.y < 0.01f) position.z = -0.6f;  // walk in from a little further off
            auto made = engine::InstantiateFromDocument(wasMover ? "prefabs/controllers/WallClimberRigidbody"
                                                                 : "prefabs/controllers/WallClimber");
            object = made.value();
            object->transform()->SetPositionAndRotation(position, rotation);
            // Only a mover that replaces a rigid body gets the walker. A rigid body put in place
            // of a mover has to manage without one.
            if (!wasMover) object->AddComponent<PlayerController>();
        }
        auto* climber = object->GetComponent<WallClimbController_Standalone>();
        // Adding 0.5 rounds to the nearest whole frame. 6 s gives 300, even if the division comes
        // out slightly under 300 and the cast alone would cut it to 299.
        const int count = static_cast<int>(seconds / 0.02 + 0.5);
        for (int i = 0; i < count; ++i) {
            runtime.RunFrame();
            Frame f;
            f.position = object->transform()->position();
            f.climbing = climber->currentlyClimbingWall();
            f.turnBack = climber->turnBack();
            f.pullingUp = climber->pullingUp();
            f.grounded = climber->grounded.currentlyGrounded;
            // The text rounds to four or six decimals, so smaller differences between two runs go
            // unnoticed. The grounded flag is not part of it, so a difference there alone doesn't
            // count either.
            f.line = fmt::format(
                "{:.6f} {:.6f} {:.6f} yaw {:.4f} climb {} turn {} pull {} up {} down {} right {} left {} "
                "speed {:.6f}",
                f.position.x, f.position.y, f.position.z, object->transform()->eulerAngles().y, f.climbing, f.turnBack,
                f.pullingUp, climber->climbUpBlocked(), climber->climbDownBlocked(), climber->climbRightBlocked(),
                climber->climbLeftBlocked(), climber->currentClimbSpeed());
            // Setting PLAYGROUND_TRACE in the environment prints every frame with its number,
            // which helps when a scene or its script is tuned.
            if (std::getenv("PLAYGROUND_TRACE")) fmt::print("{} {}\n", i, f.line);
            frames.push_back(f);
        }
        // Input is static and would otherwise hold on to this run's source and keys after the
        // runtime is gone.
        engine::Input::Reset();
    }
    engine::Resources::SetDataRoot({});
    return frames;
}

// The parameter is handed to Play as swapBody: false plays the scene's own climber, true the other
// body.
class PlaygroundTest : public ::testing::TestWithParam<bool> {
protected:
    PlaygroundTest() {
        for (auto reg :
             {&engine::TypeRegistry::Register<engine::BoxCollider>,
              &engine::TypeRegistry::Register<engine::CapsuleCollider>,
              &engine::TypeRegistry::Register<engine::CharacterMover>,
              &engine::TypeRegistry::Register<engine::Rigidbody>, &engine::TypeRegistry::Register<engine::Animator>}) {
            reg();
        }
    }
    // Plays the scene twice with the same input and compares the lines frame by frame. It reports
    // only the first difference, since later frames follow from it, and gives the first run to the
    // test for its own checks.
    std::vector<Frame> Run(const std::string& scene) {
        std::vector<Frame> first = Play(scene, GetParam());
        const std::vector<Frame> second = Play(scene, GetParam());
        EXPECT_EQ(first.size(), second.size());
        for (std::size_t i = 0; i < first.size() && i < second.size(); ++i) {
            if (first[i].line != second[i].line) {
                ADD_FAILURE() << scene << " differs at frame " << i << ":\n" << first[i].line << "\n" << second[i].line;
                break;
            }
        }
        return first;
    }
    // Takes the flag as a pointer to member, so one loop serves climbing, turnBack and pullingUp.
    static bool Any(const std::vector<Frame>& frames, bool Frame::*flag) {
        for (const Frame& f : frames) {
            if (f.*flag) return true;
        }
        return false;
    }
    static float Highest(const std::vector<Frame>& frames) {
        // Starts far below any scene height, so the first frame replaces it. An empty run returns
        // it unchanged and fails a greater-than check.
        float y = -1e9f;
        for (const Frame& f : frames) y = std::max(y, f.position.y);
        return y;
    }
};

TEST_P(PlaygroundTest, ClimbUpSidewaysDownAndJumpOff) {
    const auto frames = Run("wallclimb_climb");
    ASSERT_TRUE(Any(frames, &Frame::climbing));
    EXPECT_GT(Highest(frames), 0.8f);
    float right = -1e9f;
    // The furthest point to the right over the whole run, since the climber may have come back by
    // the last frame.
    for (const Frame& f : frames) right = std::max(right, f.position.x);
    EXPECT_GT(right, 0.3f);
    EXPECT_FALSE(frames.back().climbing);
    EXPECT_LT(frames.back().position.z, -0.35f);  // pushed off the wall
}

TEST_P(PlaygroundTest, PullUpOntoTheTop) {
    const auto frames = Run("wallclimb_pullup");
    ASSERT_TRUE(Any(frames, &Frame::pullingUp));
    EXPECT_FALSE(frames.back().climbing);
    EXPECT_GT(frames.back().position.y, 2.9f);
    // Standing at z above 0 as well as above 2.9 m shows that the body ended on the top, not just
    // beside it at that height.
    EXPECT_GT(frames.back().position.z, 0.0f);
}

TEST_P(PlaygroundTest, DropOffAtTheFloor) {
    const auto frames = Run("wallclimb_dropoff");
    ASSERT_TRUE(Any(frames, &Frame::climbing));
    EXPECT_FALSE(frames.back().climbing);
    EXPECT_LT(frames.back().position.y, 0.1f);
    EXPECT_LT(frames.back().position.z, -0.4f);
}

TEST_P(PlaygroundTest, WalkOffGrabBackOnClimbDownAndDrop) {
    const auto frames = Run("wallclimb_walkoff");
    ASSERT_TRUE(Any(frames, &Frame::turnBack));
    bool heldAfterTurn = false;
    bool turned = false;
    for (const Frame& f : frames) {
        // Once set, turned stays set, so climbing counts only from the turn onwards. It is updated
        // before the next line, so a frame that both turns and climbs counts too.
        turned = turned || f.turnBack;
        heldAfterTurn = heldAfterTurn || (turned && f.climbing);
    }
    EXPECT_TRUE(heldAfterTurn);
    EXPECT_FALSE(frames.back().climbing);
    EXPECT_LT(frames.back().position.y, 0.2f);
}

// Every test runs once per body, with names such as
// Bodies/PlaygroundTest.PullUpOntoTheTop/SceneBody.
INSTANTIATE_TEST_SUITE_P(Bodies, PlaygroundTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OtherBody" : "SceneBody"; });

}  // namespace
}  // namespace wallclimbtest
