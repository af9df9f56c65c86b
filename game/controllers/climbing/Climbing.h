#pragma once

namespace controllers {

// A climbing profile: which surfaces count as climbable and how a body moves on them. The climbing
// core fills in its settings; the player controller holds a list of them.
struct Climbing {};

}  // namespace controllers
