/*
 * Sweeps a convex shape against one collision object and passes the hits to a Bullet result
 * callback. For a triangle mesh it lets Bullet walk the mesh's tree, but puts two cheap distance
 * tests in front of the costly cast against each triangle the walk delivers. The tests work in the
 * mesh's frame and err towards keeping a triangle, so they save time without changing the hits.
 * Objects of another shape type are handed to Bullet's general query.
 */
#include "engine/physics/MeshSweep.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

constexpr btScalar kSlack = btScalar(0.01);  // m, beyond Bullet's 1 mm touching distance and GJK's error

// How far the shape reaches from its centre.
btScalar BoundingRadius(const btConvexShape& shape) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            return static_cast<const btSphereShape&>(shape).getRadius();
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            // Bullet's half height runs from the centre to a cap's centre, so the cap radius is
            // added: half height 1 and radius 0.5 reach 1.5.
            return capsule.getHalfHeight() + capsule.getRadius();
        }
        default: {
            btVector3 centre;
            btScalar radius = 0;
            shape.getBoundingSphere(centre, radius);
            // The bounding sphere may sit off the shape's origin; adding that offset gives a
            // radius that holds when measured from the origin, as the path is.
            return radius + centre.length();
        }
    }
}

// Clamping t keeps the nearest point on the segment. From the origin along (4, 0, 0), the point
// (7, 4, 0) gives t = 28 / 16, clamped to 1, and a distance of 5 from the end. A sweep of no
// length uses t = 0, which also avoids dividing by zero.
btScalar DistanceToSegment(const btVector3& point, const btVector3& from, const btVector3& along) {
    const btScalar length2 = along.length2();
    const btScalar t =
        length2 > btScalar(0) ? std::clamp((point - from).dot(along) / length2, btScalar(0), btScalar(1)) : btScalar(0);
    return (point - (from + along * t)).length();
}

// How far the shape reaches from its centre along the unit `direction` (in the shape's frame).
btScalar Extent(const btConvexShape& shape, const btVector3& direction, btScalar bound) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            // The reach of a box along a direction is the sum of its half extents weighted by that
            // direction. Half extents (2, 0.1, 2) along y reach 0.1, where the bounding radius
            // would say about 2.83.
            return half.x() * std::abs(direction.x()) + half.y() * std::abs(direction.y()) +
                   half.z() * std::abs(direction.z());
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            return capsule.getRadius() + capsule.getHalfHeight() * std::abs(direction[capsule.getUpAxis()]);
        }
        default:
            // Exact for a sphere, whose bound is its radius. For other shapes it may be too large,
            // which can only keep more triangles.
            return bound;
    }
}

// Bullet's triangle callback for world sweeps, with the triangles out of reach passed over.
class CulledTriangles final : public btTriangleConvexcastCallback {
public:
    CulledTriangles(const btConvexShape& cast, const btTransform& from, const btTransform& to,
                    const btCollisionObject& object, const btBvhTriangleMeshShape& mesh,
                    btCollisionWorld::ConvexResultCallback& callback)
        : btTriangleConvexcastCallback(&cast, from, to, object.getWorldTransform(), mesh.getMargin()),
          object_(object),
          callback_(callback) {
        // The path is moved into the mesh's frame once, so that each triangle can be tested with
        // its vertices as Bullet delivers them.
        const btTransform toLocal = object.getWorldTransform().inverse();
        pathFrom_ = toLocal * from.getOrigin();
        pathAlong_ = toLocal * to.getOrigin() - pathFrom_;
        bound_ = BoundingRadius(cast);
        margin_ = mesh.getMargin() + kSlack;
        // The transpose inverts a pure rotation. Only the turn of `from` is used, so the plane
        // test relies on the shape keeping the same rotation for the whole sweep.
        toShape_ = (toLocal.getBasis() * from.getBasis()).transpose();  // mesh frame to the shape's
    }

    void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
        const btVector3& a = triangle[0];
        const btVector3& b = triangle[1];
        const btVector3& c = triangle[2];
        btVector3 normal = (b - a).cross(c - a);
        const btScalar area2 = normal.length2();
        // A sliver or a collapsed triangle has no dependable normal, so it skips the plane test
        // and is judged by the sphere test alone.
        if (area2 > btScalar(1e-12)) {
            normal /= std::sqrt(area2);
            // The plane test uses the shape's own reach across the face (a flat box reaches little).
            const btScalar reach = Extent(*m_convexShape, toShape_ * normal, bound_) + margin_;
            const btScalar start = (pathFrom_ - a).dot(normal);
            const btScalar end = start + pathAlong_.dot(normal);
            // Distance to the plane changes linearly along the path, so its two ends settle the
            // matter. With a reach of 0.5, a path from 3 to 1 is passed over; one from 3 to -3
            // crosses the plane and is kept.
            if ((start > reach && end > reach) || (start < -reach && end < -reach)) return;
        }
        const btVector3 centroid = (a + b + c) / btScalar(3);
        // The farthest corner from the centroid gives a sphere around the whole triangle. This
        // catches triangles whose plane the path crosses but which lie well off to the side.
        const btScalar spread =
            std::sqrt(std::max({(a - centroid).length2(), (b - centroid).length2(), (c - centroid).length2()}));
        if (DistanceToSegment(centroid, pathFrom_, pathAlong_) > spread + bound_ + margin_) return;
        btTriangleConvexcastCallback::processTriangle(triangle, partId, triangleIndex);
    }

    // As Bullet's world sweep reports a triangle.
    btScalar reportHit(const btVector3& normal, const btVector3& point, btScalar fraction, int partId,
                       int triangleIndex) override {
        // The callback's closest fraction may have shrunk since the walk began. Once it stands at
        // 0.4, a hit at 0.6 is dropped here and never reaches addSingleResult.
        if (fraction > callback_.m_closestHitFraction) return fraction;
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = partId;
        info.m_triangleIndex = triangleIndex;
        btCollisionWorld::LocalConvexResult result(&object_, &info, normal, point, fraction);
        // The flag tells the callback that the normal is already in world space, so it must not be
        // rotated again.
        return callback_.addSingleResult(result, true);
    }

private:
    const btCollisionObject& object_;
    btCollisionWorld::ConvexResultCallback& callback_;
    btVector3 pathFrom_;
    btVector3 pathAlong_;
    btMatrix3x3 toShape_;
    btScalar bound_ = 0;
    btScalar margin_ = 0;
};

}  // namespace

void SweepMesh(const btConvexShape& cast, const btTransform& from, const btTransform& to,
               const btCollisionObject& object, btCollisionWorld::ConvexResultCallback& callback) {
    const btCollisionShape& shape = *object.getCollisionShape();
    const btTransform& pose = object.getWorldTransform();
    // The cast to a mesh shape below is valid for this type alone, so everything else has to leave
    // here.
    if (shape.getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) {
        btCollisionWorld::objectQuerySingle(&cast, from, to, const_cast<btCollisionObject*>(&object), &shape, pose,
                                            callback, 0);
        return;
    }
    // As Bullet's world sweep sets up its mesh query.
    const auto& mesh = static_cast<const btBvhTriangleMeshShape&>(shape);
    const btTransform toLocal = pose.inverse();
    const btVector3 fromLocal = toLocal * from.getOrigin();
    const btVector3 endLocal = toLocal * to.getOrigin();
    // Rotation without an origin: the box taken from it is relative to the shape's centre, as the
    // tree walk expects when it carries the box along the path.
    const btTransform turn(toLocal.getBasis() * to.getBasis());
    CulledTriangles triangles(cast, from, to, object, mesh, callback);
    // Starts from the closest hit the callback already holds, so a mesh tested after other objects
    // need not report anything farther away.
    triangles.m_hitFraction = callback.m_closestHitFraction;
    // Matches the zero given to the general query above, so both branches treat an initial overlap
    // alike.
    triangles.m_allowedPenetration = 0;
    btVector3 low;
    btVector3 high;
    cast.getAabb(turn, low, high);
    // The walk changes nothing (Bullet's own const sweep makes the same call).
    const_cast<btBvhTriangleMeshShape&>(mesh).performConvexcast(&triangles, fromLocal, endLocal, low, high);
}

}  // namespace engine::detail
