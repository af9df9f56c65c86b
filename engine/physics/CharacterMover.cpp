/*
 * Moves an upright capsule by sweeping it up, sideways and down instead of applying forces. Move
 * syncs the world, runs the passes on a local centre, writes the final pose once and then reports
 * the collected hits to scripts. The flags it stores feed isGrounded, which the next Move reads to
 * allow a step and SimpleMove reads to reset its fall speed.
 */
#include "engine/physics/CharacterMover.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Caps the sweeps of one pass; motion still left after the fifth is dropped.
constexpr int kMaxSlides = 5;
// Floor for the skin, so a skinWidth of zero still leaves a gap.
constexpr float kMinSkin = 0.0001f;
constexpr float kEpsilon = 1e-4f;

enum class Pass { Up, Side, Down };

// The collider is held by Ref because an earlier callback may destroy it before this hit is
// reported.
struct PendingHit {
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;
    Vector3 direction;
    float length = 0.0f;
};

// Outcome of one up, side and down run, kept off the transform so that a failed step can be thrown
// away.
struct Attempt {
    Vector3 center;
    CollisionFlags flags = CollisionFlags::None;
    bool landedWalkable = false;
};

// The collide-and-slide passes of one Move.
class Slider {
public:
    // Keeps references to the shape, filter and hit list, so it must not outlive them. `stepTop`
    // is a world height, not an offset.
    Slider(const PhysicsWorld& world, const btConvexShape& shape, const detail::QueryFilter& filter, float skin,
           float cosSlopeLimit, float stepTop, std::vector<PendingHit>& hits)
        : world_(world),
          shape_(shape),
          filter_(filter),
          skin_(skin),
          cosSlopeLimit_(cosSlopeLimit),
          stepTop_(stepTop),
          hits_(hits) {}

    // Moves `center` by `motion` as far as it goes; returns what it touched.
    CollisionFlags Run(Vector3& center, Vector3 motion, Pass pass, bool* landedWalkable = nullptr) const {
        CollisionFlags flags = CollisionFlags::None;
        for (int i = 0; i < kMaxSlides; ++i) {
            const float length = motion.magnitude();
            if (length < 1e-6f) break;
            const Vector3 direction = motion / length;
            RaycastHit hit;
            // The sweep reaches a skin beyond the motion, so a surface just past its end still
            // stops the capsule at the proper gap.
            if (!detail::SweepClosest(world_, shape_, btQuaternion::getIdentity(), detail::ToBt(center),
                                      detail::ToBt(direction), length + skin_, filter_, hit)) {
                center += motion;
                break;
            }
            // Stop a skin away from the surface, measured along its normal.
            const float facing = std::max(-Vector3::Dot(direction, hit.normal), 0.1f);
            // Dividing by `facing` turns the gap along the normal into a distance along the
            // motion: with a skin of 0.08, a head-on hit stops 0.08 short and one at facing 0.5
            // stops 0.16 short. The 0.1 floor limits this to ten skins at grazing angles, and the
            // clamp keeps a capsule already inside the gap from moving backwards.
            const float travel = std::clamp(hit.distance - skin_ / facing, 0.0f, length);
            center += direction * travel;
            hits_.push_back(PendingHit{Ref<Collider>(hit.collider), hit.point, hit.normal, direction, length});
            const Vector3 rest = direction * (length - travel);
            const bool walkable = hit.normal.y >= cosSlopeLimit_ - kEpsilon && hit.normal.y > 0.0f;
            if (pass == Pass::Up) {
                flags = flags | CollisionFlags::Above;
                break;
            }
            // Ends at the first hit without sliding, so a fall does not creep down a slope.
            // `landedWalkable` is written only on a hit and otherwise keeps the caller's value.
            if (pass == Pass::Down) {
                flags = flags | (hit.normal.y > 0.0f ? CollisionFlags::Below : CollisionFlags::Sides);
                if (landedWalkable) *landedWalkable = walkable;
                break;
            }
            // Sideways: climb walkable slopes low enough to step on, slide along everything else
            // as along a vertical wall.
            if (walkable && hit.point.y <= stepTop_ + kEpsilon) {
                // The projection tilts the rest uphill: (1, 0, 0) against a 45 degree slope
                // becomes (0.5, 0.5, 0).
                motion = Vector3::ProjectOnPlane(rest, hit.normal);
                continue;
            }
            flags = flags | CollisionFlags::Sides;
            // Dropping the normal's y keeps a steep slope from lifting the mover. A purely
            // vertical normal gives no wall to slide along, so the motion becomes zero and the
            // pass ends.
            const Vector3 wall = Vector3(hit.normal.x, 0.0f, hit.normal.z).normalized();
            motion = wall.sqrMagnitude() > 0.0f ? Vector3::ProjectOnPlane(rest, wall) : Vector3::zero();
        }
        return flags;
    }

private:
    const PhysicsWorld& world_;
    const btConvexShape& shape_;
    const detail::QueryFilter& filter_;
    float skin_;
    float cosSlopeLimit_;
    float stepTop_;
    std::vector<PendingHit>& hits_;
};

}  // namespace

void CharacterMover::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void CharacterMover::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CharacterMover::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

// Direction 1 is the y axis; with ShapeRotation returning identity, the capsule stays upright
// however the object turns.
ShapeSpec CharacterMover::Shape(const Vector3& lossyScale) const {
    return ShapeSpec::Capsule(center_, radius_, height_, 1, lossyScale);
}

CollisionFlags CharacterMover::Move(const Vector3& motion) {
    if (!inWorld()) return CollisionFlags::None;
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync();
    detail::ColliderRecord* self = record();
    if (!self || !self->object || !self->shape) return CollisionFlags::None;
    // Written as a negated >= so that a NaN motion is refused too. Clearing the flags means that
    // the mover no longer counts as grounded after a motion that is too short.
    if (!(motion.magnitude() >= minMoveDistance_)) {
        collisionFlags_ = CollisionFlags::None;
        velocity_ = Vector3::zero();
        return collisionFlags_;
    }

    Transform& t = *transform();
    const Vector3 start = t.position();
    const ShapeSpec& spec = self->spec;
    const Vector3 center = spec.WorldCenter(start, Quaternion::identity());
    detail::QueryFilter filter;
    filter.world = &world;
    filter.layerMask = world.LayerCollisionMask(gameObject()->layer());
    filter.hitTriggers = false;
    filter.skipStartOverlaps = false;
    // The sweep starts at the mover's own centre, so its own object and its children must be left
    // out.
    filter.ignoreObject = self->object.get();
    filter.ignoreSubtree = &t;

    const float skin = std::max(skinWidth_, kMinSkin);
    const float cosLimit = std::cos(std::clamp(slopeLimit_, 0.0f, 180.0f) * Mathf::Deg2Rad);
    // The step limit is fixed from the feet at the start, not from the lifted capsule: centre 1,
    // height 2 and offset 0.3 put it at 0.3.
    const float feet = center.y - spec.height * 0.5f;
    const auto& shape = static_cast<const btConvexShape&>(*self->shape->get());
    std::vector<PendingHit> hits;
    const Slider slider(world, shape, filter, skin, cosLimit, feet + std::max(stepOffset_, 0.0f), hits);

    const Vector3 horizontal(motion.x, 0.0f, motion.z);
    const float rise = std::max(motion.y, 0.0f);
    const float fall = std::max(-motion.y, 0.0f);
    auto attempt = [&](float lift) {
        Attempt result;
        result.center = center;
        const CollisionFlags up = slider.Run(result.center, Vector3(0.0f, lift + rise, 0.0f), Pass::Up);
        // A ceiling met only by the step's lift is not reported as Above, since the caller asked
        // for no rise.
        if (rise > 0.0f) result.flags = result.flags | up;
        // Only the lift really gained is taken back, never the requested rise: lift 0.3 and rise
        // 0.5 in free space go up 0.8 and down 0.3.
        const float lifted = std::min(result.center.y - center.y, lift);
        result.flags = result.flags | slider.Run(result.center, horizontal, Pass::Side);
        result.flags = result.flags | slider.Run(result.center, Vector3(0.0f, -(lifted + fall), 0.0f), Pass::Down,
                                                 &result.landedWalkable);
        return result;
    };
    // Reads the flags of the previous Move, so it must run before they are overwritten below.
    const bool tryStep = stepOffset_ > 0.0f && horizontal.sqrMagnitude() > 0.0f && isGrounded();
    Attempt result = attempt(tryStep ? stepOffset_ : 0.0f);
    // A jump from the ground ends up here as well, being higher with nothing walkable under it.
    // Both attempts share `hits`, so the first one's entries must go or scripts would hear of
    // discarded touches.
    if (tryStep && result.center.y > center.y + kEpsilon && !result.landedWalkable) {
        // The step did not end on walkable ground (a steep slope): move again without it.
        hits.clear();
        result = attempt(0.0f);
    }

    // Undoes WorldCenter to get from the capsule's centre back to the object's position.
    world.WriteTransform(t, result.center - spec.center, t.rotation());
    world.PlaceOwnObject(*self, t.position(), t.rotation());
    collisionFlags_ = result.flags;
    const float step = Time::deltaTime();
    // Uses the distance really covered, so a blocked mover shows no speed. Flags and velocity are
    // set before the callbacks, which therefore see this Move's values.
    velocity_ = step > 0.0f ? (t.position() - start) / step : Vector3::zero();

    // The hit callbacks, in the order of the hits; each checks that this mover and the hit
    // collider are still there.
    const Handle selfHandle = handle();
    // A callback may destroy this mover, so the loop resolves handles afresh each round and the
    // return value comes from a local.
    const Handle objectHandle = gameObject()->handle();
    for (const PendingHit& pending : hits) {
        for (std::size_t i = 0;; ++i) {
            auto* mover = static_cast<CharacterMover*>(Object::Resolve(selfHandle));
            auto* object = static_cast<GameObject*>(Object::Resolve(objectHandle));
            Collider* other = pending.collider.get();
            // Losing the mover or its object ends all reporting, while losing the other collider
            // only skips to the next hit. The component count is read again each round because a
            // callback may change it.
            if (!mover || !mover->inWorld() || !object || !object->activeInHierarchy()) return result.flags;
            if (!other || !other->inWorld() || i >= object->components().size()) break;
            Component* component = object->components()[i].get();
            if (!component->isScript() || component->destroying() || !component->awakened()) continue;
            auto* script = static_cast<Script*>(component);
            ControllerColliderHit hit;
            hit.controller = mover;
            hit.collider = other;
            hit.point = pending.point;
            hit.normal = pending.normal;
            hit.moveDirection = pending.direction;
            hit.moveLength = pending.length;
            script->OnControllerColliderHit(hit);
        }
    }
    return result.flags;
}

bool CharacterMover::SimpleMove(const Vector3& speed) {
    const float step = Time::deltaTime();
    // Gravity is added after the reset, so a grounded mover still presses down and finds the floor
    // again: gravity -10 and a step of 0.02 give speed -0.2 and a motion of -0.004.
    if (isGrounded()) simpleFallSpeed_ = 0.0f;
    simpleFallSpeed_ += PhysicsWorld::Get().gravity.y * step;
    Move(Vector3(speed.x, 0.0f, speed.z) * step + Vector3(0.0f, simpleFallSpeed_ * step, 0.0f));
    return isGrounded();
}

// Only settings are listed; flags, velocity and fall speed are left out.
void CharacterMover::Describe(FieldVisitor& visitor) {
    Collider::Describe(visitor);
    visitor.Field("center", center_);
    visitor.Field("radius", radius_);
    visitor.Field("height", height_);
    visitor.Field("slopeLimit", slopeLimit_);
    visitor.Field("stepOffset", stepOffset_);
    visitor.Field("skinWidth", skinWidth_);
    visitor.Field("minMoveDistance", minMoveDistance_);
}

}  // namespace engine
