/*
 * Builds ropes from the rope prefab and checks the chain of segments that comes out, the segment
 * and drag arithmetic behind it, the search for the nearest segment, and the refusal of level data
 * a rope or swing cannot use. A test spawns the prefab, changes what it needs, and then runs one
 * frame, after which ropeParts holds the segments from top to bottom. Changes to the prefab's
 * fields therefore belong before that first frame. The data check works on loaded prefabs that
 * have not been instantiated, and the last step instantiates a spoilt one to see the component
 * defend itself.
 */
#include "tests/support/SwingRopeFixtures.h"

#include "engine/core/Debug.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/resources/SceneLoader.h"
#include "game/obstacles/ObstacleDataCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace engine;
using namespace game;
using namespace game::test;

namespace {

// The rope prefab with its lower end moved so that the rope has `count` segments of scale 0.5.
RopeSpawn* SpawnRope(const Vector3& position, int count = 10) {
    GameObject* object = SpawnPrefab("prefabs/rope", position);
    if (!object) return nullptr;
    auto* rope = object->GetComponent<RopeSpawn>();
    // Half length (count - 1) * 0.5 + 0.4: floor(... / 0.5) + 1 == count.
    const float half = static_cast<float>(count - 1) * 0.5f + 0.4f;
    // The first segment hangs 1 below the object, so the lower end goes a full rope length below
    // that. For 10 segments half is 4.9 and the end lands at y -10.8; 4.9 / 0.5 is 9.8, far enough
    // from a whole number that float rounding cannot change the count.
    rope->ropeFinishPosition->SetLocalPosition({0.0f, -1.0f - 2.0f * half, 0.0f});
    return rope;
}

}  // namespace

TEST(RopeSpawnTest, BuildsAJointedChainFromItsTemplate) {
    RegisterSwingRopeObstacleTypes();
    Runtime runtime;
    GameObject* object = SpawnPrefab("prefabs/rope", {5.0f, 12.0f, 3.0f});
    ASSERT_NE(object, nullptr);
    auto* spawn = object->GetComponent<RopeSpawn>();
    auto* templateRope = object->transform()->Find("rope_template")->GetComponent<Rope>();
    // Set before the first frame, because the segments take the flag over from the template when
    // they are built.
    templateRope->disabledXVelocity = true;
    // A frame with no physics step builds the chain but leaves gravity and the push without
    // effect, so the exact positions below can be compared.
    runtime.RunFrameWithFixedSteps(0);

    // The prefab's rope: lower end 9.8 below the top, segments of scale 0.5.
    EXPECT_NEAR(spawn->ropeDistance, 4.9f, 1e-5f);
    ASSERT_EQ(spawn->ropeParts.size(), 10u);
    // The object was spawned at z 3, and the set-up moves it to z 0.
    EXPECT_EQ(object->transform()->position(), Vector3(5.0f, 12.0f, 0.0f)) << "the rope stands in the course's plane";
    EXPECT_EQ(spawn->GetStartPosition(), Vector3(5.0f, 11.0f, 0.0f));
    EXPECT_EQ(spawn->GetFinishPosition(), Vector3(5.0f, 1.2f, 0.0f));
    // Halfway between the two ends: (11 + 1.2) / 2 = 6.1.
    EXPECT_EQ(templateRope->GetJumpStartPoint(), Vector3(5.0f, 6.1f, 0.0f));

    for (std::size_t i = 0; i < spawn->ropeParts.size(); ++i) {
        SCOPED_TRACE(i);
        Rigidbody* segment = spawn->ropeParts[i].get();
        ASSERT_NE(segment, nullptr);
        EXPECT_TRUE(segment->gameObject()->activeSelf());
        EXPECT_EQ(segment->transform()->parent(), object->transform());
        // The spacing of 1 is twice the segment's scale of 0.5, which is why the count is worked
        // out from half the rope's length.
        EXPECT_EQ(segment->transform()->localPosition(), Vector3(0.0f, -1.0f - static_cast<float>(i), 0.0f))
            << "the first at the top, each next one 1 lower";
        EXPECT_EQ(segment->isKinematic(), i == 0) << "only the top segment anchors the chain";
        EXPECT_TRUE(HasAny(segment->constraints(), RigidbodyConstraints::FreezePositionZ));
        auto* joint = segment->GetComponent<BallJoint>();
        // Each joint hangs its segment on the one before it in the list; the top one has no body
        // to hang on and is held by being kinematic.
        EXPECT_EQ(joint->connectedBody(), i == 0 ? nullptr : spawn->ropeParts[i - 1].get());
        auto* rope = segment->GetComponent<Rope>();
        ASSERT_NE(rope, nullptr);
        EXPECT_EQ(rope->GetParentRope(), templateRope);
        EXPECT_EQ(rope->GetRopeManager(), spawn);
        EXPECT_EQ(rope->body.get(), segment);
        EXPECT_EQ(rope->GetExitForce(), Vector3(6.0f, 8.0f, 0.0f));
        EXPECT_FLOAT_EQ(rope->GetRopeSpeedMultiplier(), 0.6f);
        EXPECT_EQ(rope->GetExitDirection(), Vector3(1.0f, 0.0f, 0.0f));
        EXPECT_TRUE(rope->disabledXVelocity) << "the template's flag reaches the segments";
        EXPECT_FLOAT_EQ(rope->jumpRange, 0.5f);
    }
    EXPECT_FALSE(templateRope->GetComponent<MeshRenderer>()->enabled()) << "the template is not drawn";
    EXPECT_FALSE(templateRope->GetComponent<BoxCollider>()->enabled()) << "nor touched";
    EXPECT_FALSE(object->transform()->Find("segment")->gameObject()->activeSelf());

    // The one push: the lowest segment starts to sway toward +x, the top stays.
    runtime.RunFrameWithFixedSteps(1);
    EXPECT_GT(spawn->ropeParts.back()->velocity().x, 0.5f);
    EXPECT_EQ(spawn->ropeParts.front()->transform()->position(), Vector3(5.0f, 11.0f, 0.0f));
    runtime.RunFrames(120);
    // Exact equality is meant here: the frozen z position must not drift at all in 120 frames of
    // swaying.
    for (const auto& part : spawn->ropeParts) EXPECT_EQ(part->transform()->position().z, 0.0f);
}

TEST(RopeSpawnTest, SegmentCountAndDragTable) {
    // The count is floor(distance / scale) + 1, so an exact multiple gains a segment: 5.0 / 0.5
    // gives 11, where 4.9 / 0.5 gives 10. A distance of 0 still leaves one segment, while a
    // negative distance or a scale of 0 gives none.
    const struct {
        float distance;
        float scaleY;
        int count;
    } counts[] = {{4.9f, 0.5f, 10}, {5.0f, 0.5f, 11}, {0.0f, 0.5f, 1}, {-3.0f, 0.5f, 0}, {4.9f, 0.0f, 0}};
    for (const auto& c : counts) {
        EXPECT_EQ(RopeSpawn::SegmentCount(c.distance, c.scaleY), c.count) << c.distance << " / " << c.scaleY;
    }
    // The index from which the drag is lowered. Of 10 segments the last three are affected, and of
    // 23, 24 or 30 the last seven.
    const struct {
        int count;
        int first;
    } firsts[] = {{1, 0}, {10, 7}, {23, 16}, {24, 17}, {30, 23}};
    for (const auto& f : firsts) EXPECT_EQ(RopeSpawn::FirstDragIndex(f.count), f.first) << f.count;

    RegisterSwingRopeObstacleTypes();
    // Ten segments keep every drag positive, while thirty push the lowered ones below zero.
    for (int count : {10, 30}) {
        SCOPED_TRACE(count);
        Runtime runtime;
        RopeSpawn* spawn = SpawnRope({0.0f, 20.0f, 0.0f}, count);
        runtime.RunFrameWithFixedSteps(0);
        ASSERT_EQ(spawn->ropeParts.size(), static_cast<std::size_t>(count));
        const int first = RopeSpawn::FirstDragIndex(count);
        for (int i = 0; i < count; ++i) {
            // The reduction grows with the index from the top of the rope, not from the first
            // lowered segment. Index 7 of 10 gets 0.3 and index 9 gets 0.1; index 23 of 30 gets
            // -1.3 and index 29 gets -1.9.
            const float expected = i < first ? 1.0f : 1.0f - 0.1f * static_cast<float>(i);
            EXPECT_NEAR(spawn->ropeParts[static_cast<std::size_t>(i)]->drag(), expected, 1e-5f) << i;
        }
        // The lowest segments of a long rope end with a negative drag, which the physics reads as
        // none: the rope sways on, finite, neither flung off nor damped by it.
        runtime.RunFrames(200);
        for (const auto& part : spawn->ropeParts) {
            const Vector3 v = part->velocity();
            ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
            EXPECT_LT(v.magnitude(), 30.0f);
        }
    }
    // A body with a negative drag keeps its speed as one with none does.
    Runtime runtime;
    // Without gravity, drag is the one thing left that could change the speed of the two bodies
    // below.
    Physics::SetGravity(Vector3::zero());
    auto makeBody = [](const char* name, float drag, float y) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetPosition({0.0f, y, 0.0f});
        object->AddComponent<BoxCollider>();
        auto* body = object->AddComponent<Rigidbody>();
        body->SetDrag(drag);
        body->SetVelocity({3.0f, 0.0f, 0.0f});
        return body;
    };
    Rigidbody* negative = makeBody("Negative", -2.9f, 0.0f);
    // Placed 10 higher, so that the two colliders do not touch.
    Rigidbody* none = makeBody("None", 0.0f, 10.0f);
    runtime.RunFrames(50);
    EXPECT_FLOAT_EQ(negative->velocity().x, none->velocity().x);
    // The comparison above would also pass if both bodies changed speed alike, so the starting
    // speed is checked as well.
    EXPECT_FLOAT_EQ(negative->velocity().x, 3.0f);
}

TEST(RopeSpawnTest, ClosestSegmentAndPush) {
    RegisterSwingRopeObstacleTypes();
    Runtime runtime;
    RopeSpawn* spawn = SpawnRope({0.0f, 12.0f, 0.0f});
    runtime.RunFrameWithFixedSteps(0);
    ASSERT_EQ(spawn->ropeParts.size(), 10u);
    // Looks the slot up at the time of the call, so after ropeParts is changed below it returns
    // the Rope of whichever segment stands there now.
    auto segment = [&](int i) { return spawn->ropeParts[static_cast<std::size_t>(i)]->GetComponent<Rope>(); };
    // Segment i hangs at y = 11 - i.
    EXPECT_EQ(spawn->GetClosestRopePart({0.5f, 7.5f, 0.0f}), segment(3)) << "of two equally near, the higher";
    // Segment 8 hangs at y 3, only 0.2 away in height, against 0.8 for segment 9 at y 2. The x
    // offset is the same for all of them.
    EXPECT_EQ(spawn->GetClosestRopePart({-2.0f, 2.8f, 0.0f}), segment(8));
    EXPECT_EQ(spawn->GetClosestRopePart({0.0f, 40.0f, 0.0f}), segment(0));
    // The segments' Ropes are remembered from the set-up; a Rope gone, or a segment put in another
    // one's place, is asked again.
    Rope* last = segment(9);
    // Slot 1 now holds the segment at y 2, and the one at y 10 is no longer in the list.
    spawn->ropeParts[1] = spawn->ropeParts[9];
    EXPECT_EQ(spawn->GetClosestRopePart({0.0f, 1.9f, 0.0f}), last) << "the last segment, second in the list too";
    // Removes just the Rope component; the segment's Rigidbody stays in slot 0.
    DestroyImmediate(segment(0));
    // Slot 0 has no Rope and slot 1 holds the lowest segment, so the highest candidate is slot 2
    // at y 9.
    EXPECT_EQ(spawn->GetClosestRopePart({0.0f, 40.0f, 0.0f}), segment(2)) << "the top segment has no Rope";

    RopeSpawn empty;
    EXPECT_EQ(empty.GetClosestRopePart(Vector3::zero()), nullptr);

    // A push of 500 x the direction lands unless the segment already moves faster than 1.5.
    Physics::SetGravity(Vector3::zero());
    // The limit is inclusive: a segment moving at exactly 1.5 is still pushed.
    const struct {
        float speed;
        bool pushed;
    } pushes[] = {{1.0f, true}, {1.5f, true}, {1.6f, false}};
    float y = 100.0f;
    for (const auto& p : pushes) {
        GameObject* object = GameObject::Create("Loose");
        // Bodies go to y 110, 120 and 130, clear of the rope and of each other.
        object->transform()->SetPosition({0.0f, y += 10.0f, 0.0f});
        object->AddComponent<BoxCollider>();
        auto* body = object->AddComponent<Rigidbody>();
        auto* rope = object->AddComponent<Rope>();
        // The speed must be set before AddForce, which decides by it whether to push.
        body->SetVelocity({p.speed, 0.0f, 0.0f});
        rope->AddForce({1.0f, 0.0f, 0.0f});
        runtime.RunFrameWithFixedSteps(1);
        // A force of 500 over one step of 0.02 s adds 10, so 1.0 becomes 11.0 and 1.6 stays as it
        // is.
        const float expected = p.speed + (p.pushed ? 500.0f * 0.02f : 0.0f);
        EXPECT_NEAR(body->velocity().x, expected, 1e-3f) << p.speed;
    }
}

// Level data that the obstacles cannot run on is refused when the level is loaded, naming the
// file, the object and the field.
TEST(SwingRopeDataTest, RefusesUnrunnableSwingsAndRopes) {
    RegisterSwingRopeObstacleTypes();
    Runtime runtime;
    for (const char* path : {"prefabs/swing", "prefabs/rope"}) {
        auto prefab = LoadPrefab(path);
        ASSERT_TRUE(prefab.ok()) << prefab.error().message;
        // The untouched prefabs have to pass first; otherwise a refusal below could not be put
        // down to the damage done there.
        EXPECT_TRUE(CheckObstacleData(*(*prefab)->root(), path).ok()) << path;
    }

    struct Case {
        const char* name;
        std::function<void(GameObject& rope)> spoil;
        const char* message;
    };
    // The name must belong to an existing child, because the result of Find is dereferenced at
    // once.
    auto child = [](GameObject& rope, const char* name) { return rope.transform()->Find(name)->gameObject(); };
    const Case cases[] = {
        {"flat segment",
         [&](GameObject& rope) {
             child(rope, "segment")->transform()->SetLocalScale({0.3f, 0.0f, 0.3f});
         },
         "prefabs/rope.json: object 'Rope': component 'RopeSpawn': field 'ropeTemplate': the segment's scale y is 0"},
        {"no platform", [&](GameObject& rope) { child(rope, "rope_platform")->SetName("platform"); },
         "prefabs/rope.json: object 'Rope': component 'RopeSpawn': field 'rope_platform':"},
        {"no lower end", [](GameObject& rope) { rope.GetComponent<RopeSpawn>()->ropeFinishPosition = nullptr; },
         "field 'ropeFinishPosition': no lower end is set"},
        {"no template", [](GameObject& rope) { rope.GetComponent<RopeSpawn>()->ropeTemplate = nullptr; },
         "field 'ropeTemplate': no segment template is set"},
        {"no joint", [&](GameObject& rope) { DestroyImmediate(child(rope, "segment")->GetComponent<BallJoint>()); },
         "field 'ropeTemplate': the segment template has no BallJoint"},
        {"no template rope",
         [&](GameObject& rope) { DestroyImmediate(child(rope, "rope_template")->GetComponent<Rope>()); },
         "field 'templateRope': no Rope among the rope's children"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded anew for each case, so that one case's damage does not show up in the next one's
        // message.
        auto prefab = LoadPrefab("prefabs/rope");
        ASSERT_TRUE(prefab.ok());
        c.spoil(*(*prefab)->root());
        const Status checked = CheckObstacleData(*(*prefab)->root(), "prefabs/rope.json");
        ASSERT_FALSE(checked.ok());
        // The expected text is a fragment, so most cases leave out the file and object that
        // precede the field.
        EXPECT_NE(checked.error().message.find(c.message), std::string::npos) << checked.error().message;
    }

    // A swing in a level whose start end is 0.
    const char* level = R"({"root": {"name": "Level", "children": [
        {"name": "Part", "children": [{"prefab": "prefabs/swing", "name": "Swing1",
          "overrides": {".": {"components": {"SwingRotate": {"fields": {"startEular": [0, 0, 0]}}}}}}]}]}})";
    auto loaded = LoadPrefabFromText(level, "levels/course.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    const Status checked = CheckObstacleData(*(*loaded)->root(), "levels/course.json");
    ASSERT_FALSE(checked.ok());
    // Compared in full, because the object must be named by its whole path from the level's root,
    // which tells apart swings made from the same prefab.
    EXPECT_EQ(checked.error().message,
              "levels/course.json: object 'Level/Part/Swing1': component 'SwingRotate': field 'startEular': z is 0, "
              "and the swing's angles are divided by it");

    // Made anyway, a rope with a flat segment says so when it wakes and builds nothing.
    auto spoilt = LoadPrefab("prefabs/rope");
    ASSERT_TRUE(spoilt.ok());
    (*spoilt)->root()->transform()->Find("segment")->SetLocalScale({0.3f, 0.0f, 0.3f});
    // The capture starts before Instantiate, so a message logged while the rope is being made is
    // caught too.
    LogCapture log;
    // CheckObstacleData is not called on this prefab, so the component has to find the flat
    // segment itself.
    GameObject* live = Instantiate(*(*spoilt)->root());
    runtime.RunFrame();
    EXPECT_TRUE(live->GetComponent<RopeSpawn>()->ropeParts.empty());
    EXPECT_TRUE(log.Contains("object 'Rope': component 'RopeSpawn': field 'ropeTemplate': the segment's scale y is 0"));
}
