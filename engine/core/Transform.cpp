/*
 * Stores each object's local pose and its place in the hierarchy, and derives world values by
 * recursing through parent_. Pose setters finish in MarkChanged, which draws a new number from one
 * global counter and passes it down into watched subtrees. position() and rotation() compare that
 * number with the one their kept result was worked out at. World setters first convert into the
 * parent's space and then store local values. SetParent and SetSiblingIndex edit the list that
 * owns the object, found through OwningList.
 */
#include "engine/core/Transform.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

namespace {

std::uint64_t changeEpoch = 0;
std::uint64_t hierarchyEpoch = 0;
// Takes its values from changeEpoch instead of counting by itself, so the two can be compared
// directly.
std::uint64_t watchedEpoch = 0;

// Divides per component and gives 0 where the scale is 0, so no infinity or NaN arises from a
// flattened axis: (6, 4, 5) by (2, 0, 1) gives (3, 0, 5).
Vector3 InverseScale(const Vector3& scale, const Vector3& v) {
    auto safe = [](float value, float s) { return s != 0.0f ? value / s : 0.0f; };
    return Vector3(safe(v.x, scale.x), safe(v.y, scale.y), safe(v.z, scale.z));
}

}  // namespace

// Parent, children, watcher count and stamps keep their default initializers, so the copy starts
// detached and unwatched, with no kept world pose.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

std::uint64_t Transform::ChangeEpoch() {
    return changeEpoch;
}

std::uint64_t Transform::HierarchyEpoch() {
    return hierarchyEpoch;
}

std::uint64_t Transform::WatchedChangeEpoch() {
    return watchedEpoch;
}

// The counter is raised before use, so each change has its own stamp and 0 means never changed.
// Code that writes local fields directly has to call this afterwards.
void Transform::MarkChanged() {
    hasChanged = true;
    changeStamp_ = ++changeEpoch;
    StampWorld(changeStamp_);
}

// Plain assignment is enough because stamps only grow. Subtrees without a watcher are skipped, so
// their worldStamp_ falls behind until Watch works it out again.
void Transform::StampWorld(std::uint64_t stamp) {
    worldStamp_ = stamp;
    if (watchers_ > 0) watchedEpoch = stamp;
    for (const auto& child : children_) {
        Transform& below = *child->transform();
        if (below.watchers_ > 0 || below.watchedBelow_) below.StampWorld(stamp);
    }
}

// Watchers are counted, so each Watch(true) needs its own Watch(false). It is const because it
// touches only mutable bookkeeping, not the pose.
void Transform::Watch(bool watch) const {
    watchers_ += watch ? 1 : -1;
    if (!watch) return;
    MarkWatchedAbove();
    // Changes above were not pushed down here while nothing watched: take the latest of the chain.
    std::uint64_t stamp = changeStamp_;
    // With an own stamp of 4, a parent at 9 and a grandparent at 7, the result is 9.
    for (const Transform* t = parent_; t; t = t->parent_) stamp = std::max(stamp, t->changeStamp_);
    worldStamp_ = stamp;
}

void Transform::MarkWatchedAbove() const {
    // Parents of a flagged transform are flagged too, so the walk stops at the first one.
    for (Transform* t = parent_; t && !t->watchedBelow_; t = t->parent_) t->watchedBelow_ = true;
}

void Transform::SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    MarkChanged();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    localRotation_ = rotation;
    MarkChanged();
}

void Transform::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    MarkChanged();
}

// Scale, then rotate, then translate, and hand the result to the parent. With scale 2, no rotation
// and position (1, 0, 0), the point (3, 0, 0) becomes (7, 0, 0) in the parent's space.
Vector3 Transform::TransformPoint(const Vector3& point) const {
    Vector3 local = localPosition_ + localRotation_ * Vector3::Scale(localScale_, point);
    return parent_ ? parent_->TransformPoint(local) : local;
}

// Undoes TransformPoint in reverse, outermost parent first: 7 becomes 6 after the subtraction and
// 3 after the division by scale 2.
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(point) : point;
    return InverseScale(localScale_, Quaternion::Inverse(localRotation_) * (inParent - localPosition_));
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

// No level adds its position, so moving a transform leaves the result alone, while scale still
// changes the length.
Vector3 Transform::TransformVector(const Vector3& vector) const {
    Vector3 local = localRotation_ * Vector3::Scale(localScale_, vector);
    return parent_ ? parent_->TransformVector(local) : local;
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformVector(vector) : vector;
    return InverseScale(localScale_, Quaternion::Inverse(localRotation_) * inParent);
}

// A transform below a parent keeps its world pose while its stamp says nothing moved it; only
// watched transforms and the parents of one have stamps that every move reaches.
Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    const bool keep = watchers_ > 0 || watchedBelow_;
    // kNoStamp is a value the counter does not reach in practice, so the first read works the pose
    // out.
    if (keep && positionStamp_ == worldStamp_) return worldPosition_;
    const Vector3 position = parent_->TransformPoint(localPosition_);
    if (keep) {
        worldPosition_ = position;
        positionStamp_ = worldStamp_;
    }
    return position;
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    const bool keep = watchers_ > 0 || watchedBelow_;
    if (keep && rotationStamp_ == worldStamp_) return worldRotation_;
    // The parent goes on the left, so the local rotation is applied first.
    const Quaternion rotation = parent_->rotation() * localRotation_;
    if (keep) {
        worldRotation_ = rotation;
        rotationStamp_ = worldStamp_;
    }
    return rotation;
}

// Multiplies per component and ignores rotation between levels. Under a parent scaled (2, 1, 1), a
// child of scale 1 turned 90 degrees about z is really stretched along its own y, yet this reports
// x.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternion& rotation) {
    // World rotation is parent * local, so local is inverse(parent) * world.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    // The same local values as SetPosition then SetRotation (neither reads this transform's own
    // values), with one change mark.
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(position);
        localRotation_ = Quaternion::Inverse(parent_->rotation()) * rotation;
    } else {
        localPosition_ = position;
        localRotation_ = rotation;
    }
    MarkChanged();
}

Matrix4x4 Transform::localToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    // A Self translation is rotated but not scaled, so the distance moved is in world units even
    // under a scaled parent.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

void Transform::Rotate(const Vector3& eulerAngles, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulerAngles);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; the world case below
        // multiplies on the left.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
    }
}

// Turns the offset from the point, then the orientation by the same amount. Half a turn about y
// around the origin takes (1, 0, 0) to (-1, 0, 0). This makes two change marks.
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    const Quaternion turn = Quaternion::AngleAxis(angle, axis);
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 direction = worldPosition - position();
    // Closer than about 0.00001 units there is no usable direction, so the rotation is left as it
    // was.
    if (direction.sqrMagnitude() < 1e-10f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// Null means there is neither a parent nor a scene; SetParent treats that as the root of a
// template.
std::vector<std::unique_ptr<GameObject>>* Transform::OwningList() const {
    if (parent_) return &parent_->children_;
    Scene* scene = gameObject()->scene();
    return scene ? &scene->roots_ : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    GameObject& object = *gameObject();
    // A cycle would make objects own each other, and the parent walks in root() and IsChildOf
    // would not end.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Debug::LogErrorf("'{}' cannot become a child of its own descendant '{}'", object.name(),
                         parent->gameObject()->name());
        return;
    }
    if (parent && parent->gameObject()->isTemplate() != object.isTemplate()) {
        Debug::LogErrorf("'{}': scene objects and templates cannot be parented to each other", object.name());
        return;
    }
    auto* from = OwningList();
    if (!from) {
        Debug::LogErrorf("'{}': the root of a template cannot be moved", object.name());
        return;
    }
    // Read these before parent_ changes, since they are derived through the old parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    auto it = std::find_if(from->begin(), from->end(), [&](const auto& owned) { return owned.get() == &object; });
    // Take ownership out before erasing: erasing a slot that still owned the object would destroy
    // it, and this transform with it.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from->erase(it);
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(owned));
    } else {
        object.scene()->roots_.push_back(std::move(owned));
    }
    // parent_ is already the new parent here, so the setters convert into its space. A world scale
    // of 6 under a parent scale of 2 gives a local scale of 3.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
        localScale_ = InverseScale(parentScale, worldScale);
    }
    // The new parents must be flagged, or their later changes would not be pushed down to this
    // subtree.
    if (watchers_ > 0 || watchedBelow_) MarkWatchedAbove();
    ++hierarchyEpoch;
    // Needed even when the local values are kept, because a new parent can move the world pose. It
    // also covers the direct write to localScale_.
    MarkChanged();
    Lifecycle::RefreshActive(object);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)]->transform();
}

// An empty path returns this transform. Each step takes the first child of that name and does not
// backtrack: if two children are called "a" and only the second holds "b", "a/b" gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name() == name) {
                next = child->transform();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

// Detaching from the back shifts no remaining child, but children A, B, C join the roots as C, B,
// A.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->transform()->SetParent(nullptr, true);
}

int Transform::GetSiblingIndex() const {
    const auto* list = OwningList();
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].get() == gameObject()) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto* list = OwningList();
    if (!list || list->empty()) return;
    const int from = GetSiblingIndex();
    // Clamping lets SetAsLastSibling pass INT32_MAX.
    const int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    auto first = list->begin();
    // Rotating keeps the order of the others. In A B C D, moving 0 to 2 gives B C A D, and moving
    // 3 to 1 gives A D B C.
    if (from < to) {
        std::rotate(first + from, first + from + 1, first + to + 1);
    } else {
        std::rotate(first + to, first + from, first + from + 1);
    }
}

void Transform::Describe(FieldVisitor& visitor) {
    visitor.Field("localPosition", localPosition_);
    visitor.Field("localRotation", localRotation_);
    visitor.Field("localScale", localScale_);
    // The visitor may have written them.
    positionStamp_ = kNoStamp;
    rotationStamp_ = kNoStamp;
}

}  // namespace engine
