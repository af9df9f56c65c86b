/*
 * Builds small hierarchies of game objects and checks the poses, sibling order, active state and
 * change stamps that result. Each test opens its own Runtime before it creates objects. The first
 * tests compare world and local values after moves and reparenting. The later ones cover watching,
 * where a transform's stamp is compared with the global change epochs to tell whether something
 * above it, or the transform itself, has changed.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Compares by component with a tolerance, because rotations go through float trigonometry and
// rarely give exact whole numbers.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST(Transform, WorldPoseThroughTheHierarchy) {
    Runtime runtime;
    Transform* parent = GameObject::Create("parent")->transform();
    Transform* child = GameObject::Create("child", parent)->transform();
    parent->SetPosition(Vector3(10, 0, 0));
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale(Vector3(2, 2, 2));
    child->SetLocalPosition(Vector3(0, 0, 1));

    // The local point (0, 0, 1) is scaled by 2 to (0, 0, 2), turned 90 degrees about y to (2, 0,
    // 0), then moved by 10 in x.
    ExpectNear(child->position(), Vector3(12, 0, 0));  // local forward of the parent is world right
    ExpectNear(child->forward(), Vector3(1, 0, 0));
    ExpectNear(child->lossyScale(), Vector3(2, 2, 2));
    ExpectNear(parent->InverseTransformPoint(child->position()), Vector3(0, 0, 1));
    ExpectNear(child->localToWorldMatrix().MultiplyPoint3x4(Vector3::zero()), child->position());

    // The setter has to undo the parent's pose: the offset from the parent is (0, 4, 0), the turn
    // about y leaves it alone, and dividing by the scale of 2 gives (0, 2, 0).
    child->SetPosition(Vector3(10, 4, 0));
    ExpectNear(child->localPosition(), Vector3(0, 2, 0));
}

TEST(Transform, SetParentKeepsWorldPoseOrLocalValues) {
    Runtime runtime;
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b")->transform();
    Transform* c = GameObject::Create("c")->transform();
    a->SetPosition(Vector3(5, 0, 0));
    b->SetPosition(Vector3(1, 2, 3));
    c->SetPosition(Vector3(1, 2, 3));

    // Keeping the world pose rewrites the local one: (1, 2, 3) minus the parent's (5, 0, 0) is
    // (-4, 2, 3). With false the local values stay, so c lands at x = 1 + 5 = 6.
    b->SetParent(a, true);
    ExpectNear(b->position(), Vector3(1, 2, 3));
    ExpectNear(b->localPosition(), Vector3(-4, 2, 3));
    c->SetParent(a, false);
    ExpectNear(c->localPosition(), Vector3(1, 2, 3));
    ExpectNear(c->position(), Vector3(6, 2, 3));

    EXPECT_EQ(a->childCount(), 2);
    EXPECT_EQ(b->GetSiblingIndex(), 0);
    // Moving c to the front shifts b from index 0 to 1, as sibling indices stay gapless.
    c->SetAsFirstSibling();
    EXPECT_EQ(a->GetChild(0), c);
    EXPECT_EQ(b->GetSiblingIndex(), 1);

    // b is already a child of a, so a must stay a root.
    a->SetParent(b);  // a cycle is refused
    EXPECT_EQ(a->parent(), nullptr);

    // Without the second argument the world pose is kept: b's local x goes from -4 back to 1. Only
    // c remains under a.
    b->SetParent(nullptr);
    ExpectNear(b->position(), Vector3(1, 2, 3));
    EXPECT_EQ(a->childCount(), 1);
}

TEST(Transform, InactiveParentDeactivatesMovedChild) {
    Runtime runtime;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child");
    parent->SetActive(false);
    // Reparenting changes only the inherited state: the child's own flag stays true, but it is
    // inactive in the hierarchy because its parent is.
    child->transform()->SetParent(parent->transform());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
}

TEST(Transform, TheWorldChangeStampFollowsChangesOfTheTransformAndEveryParent) {
    Runtime runtime;
    Transform* root = GameObject::Create("root")->transform();
    Transform* middle = GameObject::Create("middle", root)->transform();
    Transform* leaf = GameObject::Create("leaf", middle)->transform();
    Transform* other = GameObject::Create("other")->transform();
    leaf->Watch(true);  // stamps are kept for watched transforms (and on the way to them)

    root->SetPosition({1, 0, 0});
    // Read straight after the move, the epoch is the stamp of that move, so later comparisons can
    // tell it from other changes.
    const std::uint64_t moved = Transform::ChangeEpoch();
    EXPECT_EQ(leaf->WorldChangeStamp(), moved) << "a grandparent's move reaches the leaf";
    Transform* late = GameObject::Create("late", middle)->transform();
    late->Watch(true);
    EXPECT_EQ(late->WorldChangeStamp(), moved) << "a new child starts from its parent's stamp";

    leaf->SetLocalPosition({0, 1, 0});
    EXPECT_GT(leaf->WorldChangeStamp(), moved);
    EXPECT_EQ(middle->WorldChangeStamp(), moved) << "a child's move leaves its parents alone";

    // Advances the epoch through an unrelated transform first, so the stamp seen after the
    // reparenting has to be newer than this move and cannot be left over from an earlier one.
    other->SetPosition({0, 0, 5});
    const std::uint64_t beforeMove = Transform::ChangeEpoch();
    middle->SetParent(other);
    EXPECT_GT(leaf->WorldChangeStamp(), beforeMove) << "a new parent changes the subtree";
    other->SetPosition({0, 0, 6});
    // The move of the new grandparent must reach late too, through middle, although late itself
    // was never touched.
    EXPECT_EQ(late->WorldChangeStamp(), Transform::ChangeEpoch());
    // The old root was last changed by its first move, and losing a child does not count as a
    // change of its own pose.
    EXPECT_LT(root->WorldChangeStamp(), beforeMove);
}

TEST(Transform, AWatchedTransformTakesChangesMadeBeforeItWasWatchedAndAfterAMove) {
    Runtime runtime;
    Transform* root = GameObject::Create("root")->transform();
    Transform* child = GameObject::Create("child", root)->transform();
    Transform* leaf = GameObject::Create("leaf", child)->transform();
    Transform* elsewhere = GameObject::Create("elsewhere")->transform();

    root->SetPosition({1, 0, 0});  // nothing below is watched yet
    const std::uint64_t moved = Transform::ChangeEpoch();
    // Pushes the global epoch past the root's move. Watch must therefore find the stamp of the
    // ancestor's move; taking the current epoch would give a later value and fail the check.
    elsewhere->SetPosition({0, 1, 0});
    leaf->Watch(true);
    EXPECT_EQ(leaf->WorldChangeStamp(), moved) << "the grandparent's move before the watch counts";

    child->SetParent(elsewhere);
    elsewhere->SetPosition({0, 2, 0});
    EXPECT_EQ(leaf->WorldChangeStamp(), Transform::ChangeEpoch()) << "moves of the new parent reach it";
    // The latest change moved a watched transform, so both epochs agree. The old root's next move
    // has nothing watched below it and must leave the watched epoch where it is.
    EXPECT_EQ(Transform::WatchedChangeEpoch(), Transform::ChangeEpoch());
    const std::uint64_t beforeOldRoot = Transform::ChangeEpoch();
    root->SetPosition({5, 0, 0});
    EXPECT_EQ(leaf->WorldChangeStamp(), beforeOldRoot) << "the old parent no longer moves it";
    EXPECT_EQ(Transform::WatchedChangeEpoch(), beforeOldRoot);
}

// A watched transform keeps its world pose between changes: every way its pose changes must
// reach what it answers, also after it stopped being watched and was watched again.
TEST(Transform, AWatchedTransformsWorldPoseFollowsEveryChange) {
    Runtime runtime;
    Transform* root = GameObject::Create("root")->transform();
    Transform* middle = GameObject::Create("middle", root)->transform();
    Transform* leaf = GameObject::Create("leaf", middle)->transform();
    Transform* other = GameObject::Create("other")->transform();
    other->SetPosition({0, 0, 10});
    leaf->SetLocalPosition({1, 0, 0});
    leaf->Watch(true);
    // Recomputes the expected pose by climbing from the leaf to the root, applying each parent's
    // scale, then rotation, then translation. The position is asked for twice so that an answer
    // kept by the first read is checked as well.
    auto expectPose = [&](const char* what) {
        // Worked out from the locals, without anything kept.
        Vector3 position = leaf->localPosition();
        Quaternion rotation = leaf->localRotation();
        for (const Transform* t = leaf->parent(); t; t = t->parent()) {
            position = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), position);
            rotation = t->localRotation() * rotation;
        }
        EXPECT_EQ(leaf->position(), position) << what;
        EXPECT_EQ(leaf->rotation(), rotation) << what;
        EXPECT_EQ(leaf->position(), position) << what << ", asked again";
    };
    expectPose("at first");
    root->SetPosition({2, 0, 0});
    expectPose("the grandparent moved");
    middle->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    expectPose("the parent turned");
    middle->SetLocalScale({2, 2, 2});
    expectPose("the parent grew");
    leaf->SetLocalPosition({0, 3, 0});
    expectPose("it moved itself");
    // Passing false keeps middle's local values, so the leaf's world pose jumps along with the new
    // parent and a kept pose would be out of date.
    middle->SetParent(other, false);
    expectPose("the parent has a new parent");
    leaf->Watch(false);
    // Moves an ancestor while nothing is watched. A pose kept from before Watch(false) would still
    // place this parent at (0, 0, 10), so watching again must not bring it back.
    other->SetPosition({5, 5, 5});
    expectPose("no longer watched, the new grandparent moved");
    leaf->Watch(true);
    expectPose("watched again");
    other->SetPosition({6, 5, 5});
    expectPose("the new grandparent moved again");
}

TEST(Transform, OnlyMovesOfWatchedTransformsAdvanceTheWatchedEpoch) {
    Runtime runtime;
    Transform* parent = GameObject::Create("parent")->transform();
    Transform* watched = GameObject::Create("watched", parent)->transform();
    Transform* other = GameObject::Create("other")->transform();
    watched->Watch(true);

    const std::uint64_t start = Transform::WatchedChangeEpoch();
    other->SetPosition({1, 0, 0});
    EXPECT_EQ(Transform::WatchedChangeEpoch(), start) << "an unwatched transform moved";
    parent->SetPosition({0, 2, 0});
    EXPECT_EQ(Transform::WatchedChangeEpoch(), Transform::ChangeEpoch()) << "the watched one moved with its parent";
    const std::uint64_t moved = Transform::WatchedChangeEpoch();
    // Reparenting an unwatched transform under the watched one's parent advances no watched epoch,
    // since the watched pose is unaffected.
    other->SetParent(parent);
    EXPECT_EQ(Transform::WatchedChangeEpoch(), moved) << "a sibling came and went";
    watched->Watch(false);
    // This changes the transform's own pose, yet the watched epoch stays, because watching ended
    // on the line before.
    watched->SetLocalPosition({0, 0, 3});
    EXPECT_EQ(Transform::WatchedChangeEpoch(), moved) << "no longer watched";
}
