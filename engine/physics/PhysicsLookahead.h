#pragma once

#include <memory>
#include <string>

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A hand-stepped look-ahead of one body through the live world, for design-time predictions.
// While it is open, Physics::Simulate, the queries and the body's own calls work on a private copy
// of the world in which only that body moves: every other body is held where it was, and no contact
// callback reaches a script. Closing (or destroying) it drops the copy, so the live world goes on
// exactly as before: every body's pose, velocity and sleep, every contact pair, the mover's pending
// forces. What the mover's transform was given meanwhile stays; put it back if it should not.
// It is refused, with a reason, inside a physics step or its contact callbacks, and while another
// look-ahead is open. The game clock does not move: nothing here advances time.
class PhysicsLookahead {
public:
    explicit PhysicsLookahead(Rigidbody& mover);
    ~PhysicsLookahead();
    PhysicsLookahead(const PhysicsLookahead&) = delete;
    PhysicsLookahead& operator=(const PhysicsLookahead&) = delete;

    bool isOpen() const { return world_ != nullptr; }
    // Why it did not open (empty when it did).
    const std::string& error() const { return error_; }
    void Close();

    // Whether a look-ahead is open in the current runtime.
    static bool Active();

private:
    std::unique_ptr<PhysicsWorld> world_;
    std::string error_;
};

}  // namespace engine
