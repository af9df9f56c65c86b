/*
 * Builds and maintains the floating health bar from an outline, a red quad for lost health and a
 * green quad for what is left. UpdateHealthBar runs the steps in order: layout numbers and
 * materials first, then missing parts, then scale, body height and placement. The parts form a
 * tree under healthBarRoot, which becomes a child of the enemy once its quads have lost their
 * colliders. The death code shares deadBarPosition, barShowAfterDeath and the show switch with
 * these steps.
 */
#include "engine/Primitives.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/Renderer.h"
#include "game/controllers/companions/EnemyAI.h"

namespace controllers {

using engine::Vector3;

namespace {

// The quads' shapes inside their parts: the outline a little taller than the bars, the green bar
// shifted right by half its width inside its pivot so that scaling the pivot keeps its left end.
constexpr float kOutlineQuadHeight = 0.1829655f;
constexpr float kNoHealthQuadWidth = 0.9552082f;
constexpr float kHealthQuadWidth = 0.9552084f;
constexpr float kBarQuadHeight = 0.1394147f;
// The pivot sits this far left of centre and the green quad this far right of the pivot, so a full
// bar is centred. At half fill the quad's centre moves to about -0.239 while its left end stays
// near -0.477.
constexpr float kFillPivotX = 0.4774f;
// The camera height above the bar at which the bar stands upright, m; 5 degrees of tilt per metre more.
constexpr float kUprightCameraHeight = 0.5230548f;
constexpr float kTiltPerMetre = 5.0f;

engine::GameObject* MakePart(const char* name, engine::GameObject* parent) {
    engine::GameObject* part = engine::GameObject::Create(name);
    if (parent) part->transform()->SetParent(parent->transform(), true);
    return part;
}

// Scale and position are set after parenting, so they are relative to the parent. The quad's
// collider is only scheduled for removal here, which is why OrientHealthBar still checks for one.
engine::GameObject* MakeQuad(const char* name, engine::GameObject* parent, const Vector3& scale,
                             const Vector3& localPosition, const std::shared_ptr<engine::Material>& material) {
    engine::GameObject* quad = engine::CreateQuad(name);
    if (parent) quad->transform()->SetParent(parent->transform(), true);
    quad->transform()->SetLocalScale(scale);
    quad->transform()->SetLocalPosition(localPosition);
    if (material) quad->GetComponent<engine::Renderer>()->SetSharedMaterial(material);
    if (auto* collider = quad->GetComponent<engine::Collider>()) engine::Destroy(collider);
    return quad;
}

// The colour goes onto the library's material itself, so quads whose settings give the same
// material name share one colour, the last one painted. An empty name leaves the kept material as
// it was.
void Paint(const std::string& name, std::shared_ptr<engine::Material>& kept, const engine::Color& color) {
    if (name.empty()) return;
    // The bar sets the colour itself, so a name the library lacks is made as a plain material.
    engine::MaterialLibrary& library = engine::MaterialLibrary::Current();
    std::shared_ptr<engine::Material> material = library.Find(name);
    if (!material) material = library.Add(engine::Material(name));
    kept = material;
    material->SetColor(color);
}

// A missing quad or material leaves things unchanged, so a quad keeps its current material when no
// name is set.
void Assign(const engine::Ref<engine::GameObject>& quad, const std::shared_ptr<engine::Material>& material) {
    if (!quad || !material) return;
    if (auto* renderer = quad->GetComponent<engine::Renderer>()) renderer->SetSharedMaterial(material);
}

void Scale(const engine::Ref<engine::GameObject>& part, const Vector3& scale) {
    if (part) part->transform()->SetLocalScale(scale);
}

bool HasCollider(const engine::Ref<engine::GameObject>& part) {
    return part && part->GetComponent<engine::Collider>() != nullptr;
}

// A zero scale axis would divide by zero: it counts as 1.
float Divisor(float axis) {
    return axis == 0.0f ? 1.0f : axis;
}

}  // namespace

// Order matters: the materials must exist before the quads that take them, the parts before they
// are scaled, and the body height before the bar is placed above it. Switching the bar off
// destroys the root and ends the step.
void EnemyAI::UpdateHealthBar() {
    if (!health.healthBar.showHealthBar) {
        if (healthBarRoot) engine::Destroy(healthBarRoot.get());
        healthBarRoot = nullptr;
        return;
    }
    LoadHealthBarLayout();
    ColorHealthBar();
    CreateHealthBar();
    SetHealthBarMaterials();
    ScaleHealthBar();
    MeasureBodyHeight();
    OrientHealthBar();
}

// Turns the settings into working numbers by taking fixed offsets off them. With settings of 1,
// the outline scales to 0.65 by 0.63 and the bars to 0.63 by 0.5; an up amount of 0 gives a lift
// of -0.38.
void EnemyAI::LoadHealthBarLayout() {
    const EnemyHealth::HealthBar& bar = health.healthBar;
    barLift = bar.healthBarUpAmount - 0.38f;
    barRootHeight = bar.healthBarOverallHeight;
    barRootWidth = bar.healthBarOverallWidth;
    outlineScaleY = bar.outlineHeight - 0.37f;
    outlineScaleX = bar.outlineWidth - 0.35f;
    barScaleY = bar.healthHeight - 0.5f;
    barScaleX = bar.healthWidth - 0.37f;
    // HandleDeathAndRespawn reads this value. It is not refreshed while the bar is switched off,
    // so that method tests the show setting as well.
    barShowAfterDeath = bar.secondsToShowHealthBarAfterEnemyDeath;
}

void EnemyAI::ColorHealthBar() {
    const EnemyHealth::HealthBar& bar = health.healthBar;
    Paint(bar.healthBarMaterials.outlineMaterial, outlineQuadMaterial, bar.outlineColor);
    Paint(bar.healthBarMaterials.healthMaterial, healthQuadMaterial, bar.healthColor);
    Paint(bar.healthBarMaterials.noHealthMaterial, noHealthQuadMaterial, bar.noHealthColor);
}

// Makes a part only when its reference is empty, so it is cheap to call on every step. Parents
// come before children, because each child is attached as it is made.
void EnemyAI::CreateHealthBar() {
    if (!healthBarRoot) healthBarRoot = engine::GameObject::Create("EnemyHealth");
    if (!outlineObject) outlineObject = MakePart("Outline", healthBarRoot.get());
    if (!outlineQuad) {
        outlineQuad = MakeQuad("Black", outlineObject.get(), {1.0f, kOutlineQuadHeight, 1.0f}, Vector3::zero(),
                               outlineQuadMaterial);
    }
    if (!barObject) barObject = MakePart("HealthBar", healthBarRoot.get());
    if (!noHealthQuad) {
        // The bar takes the camera's rotation, so negative z points towards the viewer: red lies
        // just in front of the outline, and green in front of red.
        noHealthQuad = MakeQuad("Red", barObject.get(), {kNoHealthQuadWidth, kBarQuadHeight, 1.0f},
                                {0.0f, 0.0f, -0.001f}, noHealthQuadMaterial);
    }
    if (!fillPivot) {
        fillPivot = MakePart("HealthObject", barObject.get());
        fillPivot->transform()->SetLocalPosition({-kFillPivotX, 0.0f, -0.002f});
    }
    if (!healthQuad) {
        healthQuad = MakeQuad("Green", fillPivot.get(), {kHealthQuadWidth, kBarQuadHeight, 1.0f},
                              {kFillPivotX, 0.0f, -0.002f}, healthQuadMaterial);
    }
}

void EnemyAI::SetHealthBarMaterials() {
    Assign(outlineQuad, outlineQuadMaterial);
    Assign(noHealthQuad, noHealthQuadMaterial);
    Assign(healthQuad, healthQuadMaterial);
}

void EnemyAI::ScaleHealthBar() {
    const Vector3 own = transform()->localScale();
    // Dividing by the enemy's scale cancels it once the bar is its child. For an enemy scaled by
    // 2, a width of 1 becomes a local 0.5 and shows as 1.
    Scale(healthBarRoot, {barRootWidth / Divisor(own.x), barRootHeight / Divisor(own.y), 1.0f / Divisor(own.z)});
    Scale(outlineObject, {outlineScaleX, outlineScaleY, 1.0f});
    Scale(outlineQuad, {1.0f, kOutlineQuadHeight, 1.0f});
    Scale(barObject, {barScaleX, barScaleY, 1.0f});
    Scale(noHealthQuad, {kNoHealthQuadWidth, kBarQuadHeight, 1.0f});
    // Gives the share of health left: 1 damage out of 3 leaves about 0.67. Damage above the
    // maximum, or a maximum of zero, gives an empty bar rather than a negative scale or a division
    // by zero.
    const float fill =
        maximumHealth > 0.0f && damageTaken <= maximumHealth ? (maximumHealth - damageTaken) / maximumHealth : 0.0f;
    Scale(fillPivot, {fill, 1.0f, 1.0f});
    Scale(healthQuad, {kHealthQuadWidth, kBarQuadHeight, 1.0f});
}

// Finds the height at which the bar floats, taking the first match among capsule, sphere, box and
// mover. From a y scale of 1 upwards it uses 1.4 times the collider's world height, so a 2 m body
// gives 2.8. Below 1 the per-shape estimate is used: a capsule of height 2 at scale 0.5 gives 1.4.
void EnemyAI::MeasureBodyHeight() {
    const engine::GameObject& self = *gameObject();
    const float s = transform()->localScale().y;
    const engine::Collider* body = nullptr;
    float scaled = s;
    if (const auto* capsule = self.GetComponent<engine::CapsuleCollider>()) {
        body = capsule;
        scaled = s * capsule->height() * 1.4f;
    } else if (const auto* sphere = self.GetComponent<engine::SphereCollider>()) {
        body = sphere;
        scaled = s / 1.83f * sphere->radius() * 4.2f + 0.7f;
    } else if (const auto* box = self.GetComponent<engine::BoxCollider>()) {
        body = box;
        scaled = s * box->size().y;
    } else if (const auto* mover = self.GetComponent<engine::CharacterMover>()) {
        body = mover;
        scaled = s * mover->height() * 1.4f;
    }
    if (!body) {
        // Without a collider the scale itself stands in for the height.
        bodyHeight = s;
        return;
    }
    const engine::Bounds bounds = body->bounds();
    bodyBottom = bounds.min().y;
    bodyTop = bounds.max().y;
    bodyHeight = s >= 1.0f ? (bodyTop - bodyBottom) * 1.4f : scaled;
}

void EnemyAI::OrientHealthBar() {
    if (!healthBarRoot) return;
    engine::Transform& root = *healthBarRoot->transform();
    // While dead, the body is already at the respawn point, so the bar uses the stored place of
    // death instead.
    root.SetPosition(isDead ? deadBarPosition : transform()->position() + Vector3(0.0f, bodyHeight + barLift, 0.0f));
    // A quad whose collider is still there (it goes at the end of its first frame) would collide with
    // the enemy: the bar waits at the top level until then.
    const bool colliders = HasCollider(healthBarRoot) || HasCollider(outlineObject) || HasCollider(barObject) ||
                           HasCollider(fillPivot) || HasCollider(outlineQuad) || HasCollider(noHealthQuad) ||
                           HasCollider(healthQuad);
    engine::Transform* parent = colliders ? nullptr : transform();
    if (root.parent() != parent) {
        // Only the position carries over: the scale set for the new parent must stay as it is.
        const Vector3 at = root.position();
        root.SetParent(parent, false);
        root.SetPosition(at);
    }
    if (!barCamera) return;
    root.SetRotation(barCamera->rotation());
    // A camera 2.523 m above the bar gives 10 degrees of tilt; one level with it gives about -2.6.
    // The tilt is added about the bar's own x axis, after it has taken the camera's rotation.
    const float tilt = (barCamera->position().y - root.position().y - kUprightCameraHeight) * kTiltPerMetre;
    root.Rotate(Vector3(tilt, 0.0f, 0.0f), engine::Space::Self);
}

// Switches the renderers only, so the parts stay alive and CreateHealthBar has nothing to rebuild
// when the bar returns.
void EnemyAI::ShowHealthBarQuads(bool show) {
    if (!health.healthBar.showHealthBar) return;
    for (const engine::Ref<engine::GameObject>* quad : {&outlineQuad, &noHealthQuad, &healthQuad}) {
        if (!*quad) continue;
        if (auto* renderer = (*quad)->GetComponent<engine::Renderer>()) renderer->SetEnabled(show);
    }
}

}  // namespace controllers
