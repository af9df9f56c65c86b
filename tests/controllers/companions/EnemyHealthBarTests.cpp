/*
 * Checks the health bar an enemy builds for itself: where it hangs, how it scales, turns and is
 * coloured, and when it goes. SetUp makes the enemy, a distant player and a separate camera; each
 * test changes fields on the enemy or moves the camera, steps the world and reads the bar's
 * transforms and renderers. A new bar needs two steps to settle, one to be built and one to be
 * hung under the enemy, so most tests begin with Step(2).
 */
#include "CameraFixture.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/Renderer.h"

using namespace controllers;
using namespace controllers::test;
using engine::Quaternion;
using engine::Vector3;

// An enemy with a 2 m capsule and its health bar, and a camera the bar faces.
class HealthBar : public CameraWorld {
protected:
    void SetUp() override {
        CameraWorld::SetUp();
        // Twenty metres off, the player is too far away to be chased, so the enemy stays put while
        // its bar is measured.
        player = MakePlayer({0, 0, -20}, 0.0f, false);
        engine::GameObject* object = engine::GameObject::Create("Enemy");
        object->transform()->SetPosition({2.0f, 0.0f, 0.0f});
        auto* capsule = object->AddComponent<engine::CapsuleCollider>();
        capsule->SetHeight(2.0f);
        capsule->SetCenter({0.0f, 1.0f, 0.0f});
        enemy = object->AddComponent<EnemyAI>();
        enemy->player = player->transform();
        enemy->movement.stopAtEdges = false;
        // A transform of its own, so a test can pose the view by hand without moving the player.
        camera = engine::GameObject::Create("BarCamera")->transform();
        enemy->health.healthBar.playerCamera = camera;
    }
    // World position of the quad's left edge, which lies at x -0.5 in the quad's own space.
    Vector3 LeftEnd(const engine::Ref<engine::GameObject>& quad) const {
        return quad->transform()->TransformPoint({-0.5f, 0.0f, 0.0f});
    }
    engine::GameObject* player = nullptr;
    EnemyAI* enemy = nullptr;
    engine::Transform* camera = nullptr;
};

TEST_F(HealthBar, ANewBarHangsAtTheTopLevelFirstThenUnderTheEnemy) {
    Step();
    ASSERT_TRUE(enemy->healthBarRoot);
    EXPECT_EQ(enemy->healthBarRoot->transform()->parent(), nullptr) << "its quads still have colliders";
    for (const char* path :
         {"EnemyHealth/Outline/Black", "EnemyHealth/HealthBar/Red", "EnemyHealth/HealthBar/HealthObject/Green"}) {
        EXPECT_NE(engine::GameObject::Find(path), nullptr) << path;
    }
    // The second step hangs the bar under the enemy, and by then the outline quad's collider is
    // gone.
    Step();
    EXPECT_EQ(enemy->healthBarRoot->transform()->parent(), enemy->transform());
    EXPECT_EQ(enemy->outlineQuad->GetComponent<engine::Collider>(), nullptr);
}

TEST_F(HealthBar, TheBarFloatsAboveTheBodyFromItsColliderBounds) {
    Step(2);
    EXPECT_NEAR(enemy->bodyHeight, 2.8f, 1e-4f);
    EXPECT_NEAR(enemy->healthBarRoot->transform()->position().y, 2.42f, 1e-4f);
    // The up amount adds straight to the height in metres: 2.42 + 0.5 = 2.92.
    enemy->health.healthBar.healthBarUpAmount = 0.5f;
    Step();
    EXPECT_NEAR(enemy->healthBarRoot->transform()->position().y, 2.92f, 1e-4f);
}

TEST_F(HealthBar, AHitShortensTheGreenBarTowardItsLeftEnd) {
    Step(2);
    const Vector3 left = LeftEnd(enemy->noHealthQuad);
    enemy->damageTaken = enemy->lastDamageTaken = 1.0f;
    Step();
    // One point of damage out of three leaves (3 - 1) / 3 of the bar. The scale goes on the pivot,
    // not on the green quad itself.
    EXPECT_NEAR(enemy->fillPivot->transform()->localScale().x, 2.0f / 3.0f, 1e-6f);
    const engine::Transform& bar = *enemy->barObject->transform();
    // Both ends are compared in the bar's own space and along x only, so a difference in depth
    // between the quads doesn't count.
    EXPECT_NEAR(bar.InverseTransformPoint(LeftEnd(enemy->healthQuad)).x, bar.InverseTransformPoint(left).x, 1e-3f)
        << "anchored at the left";
    const float red =
        Vector3::Distance(LeftEnd(enemy->noHealthQuad), enemy->noHealthQuad->transform()->TransformPoint({0.5f, 0, 0}));
    const float green =
        Vector3::Distance(LeftEnd(enemy->healthQuad), enemy->healthQuad->transform()->TransformPoint({0.5f, 0, 0}));
    // The lengths are measured in world space, so this covers what is seen and not just the
    // pivot's scale.
    EXPECT_NEAR(green / red, 2.0f / 3.0f, 1e-3f);
    enemy->damageTaken = enemy->lastDamageTaken = 4.0f;
    // Called directly, because a full step with this much damage would also kill the enemy. (3 -
    // 4) / 3 would be negative; the scale stops at 0 instead of turning the bar inside out.
    enemy->ScaleHealthBar();
    EXPECT_FLOAT_EQ(enemy->fillPivot->transform()->localScale().x, 0.0f) << "more damage than health";
}

TEST_F(HealthBar, TheEnemysScaleLeavesTheBarsSize) {
    // The bar undoes the enemy's scale axis by axis: 2, 3 and 0.5 are cancelled by 1/2, 1/3 and 2.
    // A zero axis can't be undone, so the world scale stays 0 there, but the local scale must
    // remain finite.
    for (const Vector3& scale : {Vector3(2.0f, 3.0f, 0.5f), Vector3(0.0f, 1.0f, 1.0f)}) {
        enemy->transform()->SetLocalScale(scale);
        Step(2);
        const Vector3 lossy = enemy->healthBarRoot->transform()->lossyScale();
        const Vector3 expected = scale.x == 0.0f ? Vector3(0.0f, 1.0f, 1.0f) : Vector3::one();
        EXPECT_NEAR(lossy.x, expected.x, 1e-5f);
        EXPECT_NEAR(lossy.y, expected.y, 1e-5f);
        EXPECT_NEAR(lossy.z, expected.z, 1e-5f);
        EXPECT_TRUE(std::isfinite(enemy->healthBarRoot->transform()->localScale().x)) << "a flat enemy divides by 1";
    }
}

TEST_F(HealthBar, TheBarFacesTheCameraAndTiltsFiveDegreesPerMetreAboveIt) {
    Step(2);
    const float barY = enemy->healthBarRoot->transform()->position().y;
    // The camera stands straight along z from the bar but is turned by 30 degrees. The bar must
    // take the camera's own yaw, not the direction toward it. At this height above the bar's root
    // there is no tilt.
    camera->SetPositionAndRotation({2.0f, barY + 0.5230548f, -5.0f}, Quaternion::Euler(0.0f, 30.0f, 0.0f));
    Step();
    EXPECT_LT(Quaternion::Angle(enemy->healthBarRoot->transform()->rotation(), Quaternion::Euler(0.0f, 30.0f, 0.0f)),
              0.05f);
    // Exactly one metre higher than before, which makes the tilt 5 degrees.
    camera->SetPosition({2.0f, barY + 1.5230548f, -5.0f});
    Step();
    EXPECT_NEAR(Quaternion::Angle(enemy->healthBarRoot->transform()->rotation(), Quaternion::Euler(0.0f, 30.0f, 0.0f)),
                5.0f, 0.05f);
    // Quaternion::Angle has no sign, so this settles the direction: a tilt the other way would
    // read 355.
    EXPECT_NEAR(enemy->healthBarRoot->transform()->eulerAngles().x, 5.0f, 0.05f);
}

TEST_F(HealthBar, TheMaterialsTakeTheirColours) {
    // Added before the bar is built, so the name is found and the bar colours that material.
    engine::MaterialLibrary::Current().Add(engine::Material("EnemyBarHealth"));
    enemy->health.healthBar.healthBarMaterials.healthMaterial = "EnemyBarHealth";
    Step(2);
    const auto* renderer = enemy->healthQuad->GetComponent<engine::Renderer>();
    ASSERT_NE(renderer->sharedMaterial(), nullptr);
    EXPECT_EQ(renderer->sharedMaterial()->name(), "EnemyBarHealth");
    EXPECT_EQ(renderer->sharedMaterial()->color(), engine::Color(0.0f, 1.0f, 0.0f, 1.0f));

    // A name the library lacks is made there, coloured by the bar.
    enemy->health.healthBar.healthBarMaterials.outlineMaterial = "BarOutlineNotInTheLibrary";
    Step();
    const auto made = engine::MaterialLibrary::Current().Find("BarOutlineNotInTheLibrary");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->color(), engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    // Pointer comparison: the renderer must use the library's material itself, not one that merely
    // looks the same.
    EXPECT_EQ(enemy->outlineQuad->GetComponent<engine::Renderer>()->sharedMaterial(), made);
}

TEST_F(HealthBar, SwitchingTheBarOffDestroysItAndOnBuildsANewOne) {
    Step(2);
    // A handle can still be asked about after the object is destroyed, when a plain pointer would
    // dangle.
    const engine::Handle first = enemy->healthBarRoot->handle();
    enemy->health.healthBar.showHealthBar = false;
    Step();
    EXPECT_EQ(engine::Object::Resolve(first), nullptr);
    EXPECT_EQ(engine::GameObject::Find("EnemyHealth"), nullptr);
    enemy->health.healthBar.showHealthBar = true;
    Step();
    ASSERT_TRUE(enemy->healthBarRoot);
    EXPECT_NE(enemy->healthBarRoot->handle(), first);
    EXPECT_TRUE(enemy->healthQuad);
}

TEST_F(HealthBar, ADeadEnemysBarStaysWhereItDiedAndItsQuadsHide) {
    Step(2);
    // One metre from the enemy's start. The respawn time doesn't run with the player this close,
    // so the enemy stays dead through the steps below.
    player->transform()->SetPosition({2.0f, 0.0f, -1.0f});
    enemy->transform()->SetPosition({2.0f, 0.0f, 5.0f});  // respawns back at x 2, z 0
    // Lets the bar catch up with the moved enemy, so the position saved next is the one it dies
    // at.
    Step();
    const Vector3 died = enemy->healthBarRoot->transform()->position();
    enemy->damageTaken = enemy->lastDamageTaken = 3.0f;
    Step();
    ASSERT_TRUE(enemy->isDead);
    EXPECT_NEAR(Vector3::Distance(enemy->healthBarRoot->transform()->position(), died), 0.0f, 1e-4f);
    EXPECT_FALSE(enemy->healthQuad->GetComponent<engine::Renderer>()->enabled());
    // The bar must not follow the enemy back to its start while it waits there.
    Step(30);
    EXPECT_NEAR(Vector3::Distance(enemy->healthBarRoot->transform()->position(), died), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(enemy->fillPivot->transform()->localScale().x, 0.0f);
}
