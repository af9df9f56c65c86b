// When a cross-fade shows: the climbing controllers ask for one inside a physics step and read
// the current state again in later steps.
#include "AnimatorFixture.h"

namespace engine::test {
namespace {

TEST_F(AnimatorTest, CrossFadeShowsAtTheNextAnimatorUpdate) {
    Frames(1);
    ASSERT_TRUE(InState("Idle"));
    animator->CrossFade("Fall", 0.0f, -1, 0.0f);
    EXPECT_TRUE(InState("Idle"));  // asked for, not yet shown
    Frames(1);
    EXPECT_TRUE(InState("Fall"));
}

}  // namespace
}  // namespace engine::test
