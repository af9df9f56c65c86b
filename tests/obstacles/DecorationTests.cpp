/*
 * Exercises small level decorations (turning items, self-removing particle effects, direction
 * arrows and an animator helper) by building objects in code and reading their state back. Objects
 * are created under a live Runtime, and their fields are filled in after AddComponent has
 * returned, so the components must not depend on those values while being added. Results appear
 * after frames are run, or at once where a test calls the arrow manager directly. The arrow tests
 * share sprite names made of a colour letter and an angle, so an expected picture can be spelled
 * out.
 */
#include "game/obstacles/DirectionArrow.h"
#include "game/obstacles/LevelDecorations.h"
#include "game/race/ThemeManager.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

using namespace engine;
using game::AnimTest;
using game::ArrowDirection;
using game::AutoDestroyParticleSystem;
using game::DirectionArrow;
using game::DirectionArrowManager;
using game::ItemRotation;

namespace {

// The renderer must be on the same object, since the arrow shows its picture through it and the
// tests read the sprite back from there.
DirectionArrow* MakeArrow(const char* name, ArrowDirection direction) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<SpriteRenderer>();
    auto* arrow = object->AddComponent<DirectionArrow>();
    arrow->direction = direction;
    return arrow;
}

// Order matters: entries are 45 degrees apart starting at 0, so index 2 is "g90" and index 7 is
// "g315" for the colour "g". An arrow's picture is found by this position.
std::vector<std::string> ArrowSet(const std::string& colour) {
    std::vector<std::string> set;
    for (const char* direction : {"0", "45", "90", "135", "180", "225", "270", "315"})
        set.push_back(colour + direction);
    return set;
}

const std::vector<std::string> kGreen = ArrowSet("g");

}  // namespace

TEST(ItemRotationTest, TurnsItsDirectionOncePerFrame) {
    Runtime runtime;
    GameObject* item = GameObject::Create("Coin");
    item->AddComponent<ItemRotation>()->direction = {0.0f, 2.0f, 0.0f};
    runtime.RunFrames(60);  // one second at 60 frames per second
    // 60 frames of 2 degrees make 120. The direction is an angle per frame, not per second, which
    // would give only 2 degrees here. The tolerance absorbs rounding from the repeated turns.
    EXPECT_LT(Quaternion::Angle(item->transform()->rotation(), Quaternion::Euler(0.0f, 120.0f, 0.0f)), 0.01f);

    // In its own axes: an item lying on its side turns about its own up axis.
    GameObject* tilted = GameObject::Create("Tilted");
    tilted->transform()->SetRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    tilted->AddComponent<ItemRotation>()->direction = {0.0f, 3.0f, 0.0f};
    runtime.RunFrames(30);
    // The turn stands on the right of the product, so it applies in the tilted item's own frame;
    // swapped, it would turn about the world's up axis. 30 frames of 3 degrees give the 90.
    const Quaternion expected = Quaternion::Euler(90.0f, 0.0f, 0.0f) * Quaternion::Euler(0.0f, 90.0f, 0.0f);
    EXPECT_LT(Quaternion::Angle(tilted->transform()->rotation(), expected), 0.01f);
}

TEST(AutoDestroyParticleSystemTest, RemovesTheObjectOnlyOnceItsEffectHasDied) {
    Runtime runtime;
    auto makeEffect = [](const char* name, bool loop) {
        GameObject* object = GameObject::Create(name);
        auto* effect = object->AddComponent<ParticleSystem>();
        effect->loop = loop;
        effect->duration = 0.5f;
        effect->startLifetime = 0.25f;
        object->AddComponent<AutoDestroyParticleSystem>();
        // A Ref turns false once its object is destroyed, which the checks below read; a raw
        // pointer would dangle.
        return Ref<GameObject>(object);
    };
    const Ref<GameObject> burst = makeEffect("Burst", false);
    const Ref<GameObject> looping = makeEffect("Smoke", true);
    // With no particle system there is nothing to wait for, and that must not count as a finished
    // effect.
    const Ref<GameObject> bare(GameObject::Create("NoEffect"));
    bare->AddComponent<AutoDestroyParticleSystem>();

    // Emission ends at 0.5 and a particle born then lives until 0.75, so 0.6 falls between the
    // two; the next 0.3 leads to 0.9, past both.
    runtime.RunFor(0.6);  // emission over, the last particles still live
    EXPECT_TRUE(burst);
    runtime.RunFor(0.3);
    EXPECT_FALSE(burst);
    EXPECT_TRUE(looping);
    EXPECT_TRUE(bare);
}

TEST(DirectionArrowTest, ArrowsShowThePictureOfTheirDirection) {
    Runtime runtime;
    LogCapture log;
    DirectionArrow* first = MakeArrow("A", ArrowDirection::cc90);
    DirectionArrow* second = MakeArrow("B", ArrowDirection::cc90);
    DirectionArrow* last = MakeArrow("C", ArrowDirection::cc315);
    auto* manager = GameObject::Create("Arrows")->AddComponent<DirectionArrowManager>();
    // Two arrows share a direction so that choosing by place in this list would show: the second
    // would then get "g45" instead of "g90".
    manager->arrows = {first, second, last};

    // Before the arrows' first frame: each fetches its renderer itself.
    manager->SetArrowSprites(kGreen);
    EXPECT_EQ(first->GetComponent<SpriteRenderer>()->sprite, "g90");
    EXPECT_EQ(second->GetComponent<SpriteRenderer>()->sprite, "g90");
    EXPECT_EQ(last->GetComponent<SpriteRenderer>()->sprite, "g315");

    // A set too short for a direction leaves that arrow's picture and says so.
    manager->SetArrowSprites({"b0", "b45", "b90"});
    EXPECT_EQ(first->GetComponent<SpriteRenderer>()->sprite, "b90");
    EXPECT_EQ(last->GetComponent<SpriteRenderer>()->sprite, "g315");
    // Three entries reach index 2, enough for both 90-degree arrows but not for index 7, hence a
    // single warning. The capture has been open since before the full set was applied, so that
    // call must have logged none.
    EXPECT_EQ(log.Count(LogType::Warning), 1);
}

TEST(DirectionArrowTest, ALevelsArrowsShareOneColourDrawnEachTimeItIsCreated) {
    std::set<std::string> colours;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        Runtime runtime;
        // Seeded before any object exists, so the colour drawn depends on the seed alone and the
        // outcome over the twelve seeds is repeatable.
        Random::InitState(seed);
        auto* themes = GameObject::Create("Themes")->AddComponent<game::ThemeManager>();
        themes->greenArrows = ArrowSet("g");
        themes->blueArrows = ArrowSet("b");
        themes->redArrows = ArrowSet("r");
        std::vector<DirectionArrow*> arrows = {
            MakeArrow("A", ArrowDirection::cc0), MakeArrow("B", ArrowDirection::cc90),
            MakeArrow("C", ArrowDirection::cc90), MakeArrow("D", ArrowDirection::cc315)};
        auto* manager = GameObject::Create("Arrows")->AddComponent<DirectionArrowManager>();
        manager->arrows.assign(arrows.begin(), arrows.end());
        // No sprites are handed out by the test here; one frame must be enough for the manager to
        // fetch a set and pass it on.
        runtime.RunFrame();

        // Relies on one-letter colour prefixes: "r0" gives "r". The other arrows are then held to
        // the first one's colour, whichever was drawn.
        const std::string colour = arrows[0]->GetComponent<SpriteRenderer>()->sprite.substr(0, 1);
        colours.insert(colour);
        EXPECT_EQ(arrows[0]->GetComponent<SpriteRenderer>()->sprite, colour + "0");
        EXPECT_EQ(arrows[1]->GetComponent<SpriteRenderer>()->sprite, colour + "90");
        EXPECT_EQ(arrows[2]->GetComponent<SpriteRenderer>()->sprite, colour + "90");
        EXPECT_EQ(arrows[3]->GetComponent<SpriteRenderer>()->sprite, colour + "315");
    }
    EXPECT_EQ(colours, (std::set<std::string>{"b", "g", "r"})) << "each of the three sets is drawn";
}

TEST(AnimTestTest, HoldsTheLoopStateAtTheTestTime) {
    Runtime runtime;
    auto controller = AnimatorController::FromText(R"({"layers": [{"name": "Base Layer", "states": [
        {"name": "Idle", "length": 1.0, "loop": true}, {"name": "Loop", "length": 2.0, "loop": true}]}]})",
                                                   "test");
    ASSERT_TRUE(controller);
    GameObject* root = GameObject::Create("Model");
    // The animator sits on a child while the helper goes on the root, so the helper has to search
    // below its own object.
    GameObject* mesh = GameObject::Create("Mesh", root->transform());
    auto* animator = mesh->AddComponent<Animator>();
    animator->SetController(*controller);
    auto* aid = root->AddComponent<AnimTest>();
    aid->testTime = 0.4f;

    runtime.RunFrames(10);
    EXPECT_EQ(aid->anim.get(), animator);
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Loop"));
    // The test time is a fraction of the state's length, not seconds: 0.4 of the 2-second state is
    // 0.8 seconds in. Ten frames of normal playback would have moved it on, so an exact 0.4 shows
    // that it is held.
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.4f);
}
