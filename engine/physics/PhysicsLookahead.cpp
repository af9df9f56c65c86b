/*
 * Ties a private world copy to this object's lifetime: construction asks the current world to open
 * it or fill in the reason, and closing hands it back.
 */
#include "engine/physics/PhysicsLookahead.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsLookahead::PhysicsLookahead(Rigidbody& mover) {
    world_ = PhysicsWorld::Get().OpenLookahead(mover, error_);
}

PhysicsLookahead::~PhysicsLookahead() {
    Close();
}

void PhysicsLookahead::Close() {
    if (world_) PhysicsWorld::CloseLookahead(std::move(world_));
}

bool PhysicsLookahead::Active() {
    const PhysicsWorld* world = PhysicsWorld::Find();
    return world != nullptr && world->isLookahead();
}

}  // namespace engine
