/*
 * Checks when state behaviours hear Enter, Update and Exit as the animator moves between states.
 * Probes, either named in the controller data or added in code, record their calls; the tests set
 * a trigger or ask for a state, run whole frames, and read the records back. Requests made between
 * frames take effect in the next update, so checks come after a Frames call. The later tests cover
 * behaviours across a controller switch and a behaviour name that is not registered.
 */
#include "AnimatorFixture.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;
using engine::test::AnimatorTest;
using engine::test::Probe;

namespace {

using Calls = std::vector<std::string>;

// Leaving its state sends the animator on to another one, as game behaviours do.
class PlayOnExit : public StateMachineBehaviour {
public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo&, int) override { animator.Play("Run"); }
};

}  // namespace

TEST_F(AnimatorTest, BehaviourFromDataSeesEnterUpdatesAndExitWhenTheTransitionCompletes) {
    Probe* probe = animator->GetBehaviour<Probe>();
    ASSERT_NE(probe, nullptr);
    animator->SetTrigger("Jump");
    // Jump Start is entered in this frame and left four frames later, when its normalized time
    // reaches 1.
    Frames(1);
    EXPECT_EQ(probe->calls.front().what, "Enter");
    EXPECT_TRUE(probe->calls.front().info.IsName("Base Layer.Jump Start"));
    Frames(3);
    EXPECT_EQ(probe->Count("Exit"), 0);
    Frames(1);  // exit time: Jump Start -> Fall

    EXPECT_EQ(probe->Transitions(), (Calls{"Enter", "Exit"}));
    EXPECT_EQ(probe->Count("Update"), 4);  // every update the state played
    const Probe::Call& exit = probe->calls.back();
    EXPECT_TRUE(exit.info.IsName("Jump Start"));
    EXPECT_FLOAT_EQ(exit.info.normalizedTime, 1.0f);
    EXPECT_EQ(exit.layer, 0);
}

TEST_F(AnimatorTest, EachAnimatorGetsItsOwnBehavioursFromData) {
    GameObject* other = GameObject::Create("Rival");
    auto* rival = other->AddComponent<Animator>();
    rival->runtimeController = "racer";
    Probe* mine = animator->GetBehaviour<Probe>();
    Probe* theirs = rival->GetBehaviour<Probe>();
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_NE(mine, theirs);
    rival->SetTrigger("Jump");
    Frames(1);
    // The trigger was set on the rival alone, so a call here would mean the two animators share
    // one behaviour object.
    EXPECT_TRUE(mine->calls.empty());
    EXPECT_EQ(theirs->Count("Enter"), 1);
}

TEST_F(AnimatorTest, PlayLeavingAStateCallsExitButRestartingItsTimeDoesNot) {
    auto probe = std::make_shared<Probe>();
    ASSERT_TRUE(animator->AddStateBehaviour("Fall", probe));
    animator->Play("Fall");
    Frames(1);
    // Fall is already playing, so this only moves its time to a quarter of the clip; the state is
    // not left and the probe hears nothing.
    animator->Play("Fall", 0, 0.25f);
    Frames(1);
    EXPECT_EQ(probe->Transitions(), (Calls{"Enter"}));
    animator->Play("Idle");
    Frames(1);
    EXPECT_EQ(probe->Transitions(), (Calls{"Enter", "Exit"}));
    // An unknown state name is reported through the return value.
    EXPECT_FALSE(animator->AddStateBehaviour("Nowhere", std::make_shared<Probe>()));
}

TEST_F(AnimatorTest, TimedTransitionEntersTheTargetAtTheStartAndExitsTheSourceAtTheEnd) {
    auto idle = std::make_shared<Probe>();
    auto fall = std::make_shared<Probe>();
    animator->AddStateBehaviour("Base Layer.Idle", idle);
    animator->AddStateBehaviour("Fall", fall);
    Frames(1);
    EXPECT_EQ(idle->Transitions(), (Calls{"Enter"})) << "the default state enters on the first update";

    animator->Play("Fall");
    Frames(1);
    // Play cuts straight over: Idle's Exit is there after a single frame, unlike in the blend
    // below.
    EXPECT_EQ(idle->Transitions(), (Calls{"Enter", "Exit"}));
    animator->SetBool("OnGround", true);
    Frames(1);  // the landing blend starts
    // During the blend both states are live: Idle has entered again while Fall has not yet exited.
    // Fall's Exit comes two frames after the blend starts.
    EXPECT_EQ(idle->Transitions(), (Calls{"Enter", "Exit", "Enter"}));
    EXPECT_EQ(fall->Transitions(), (Calls{"Enter"}));
    Frames(1);
    EXPECT_EQ(fall->Count("Exit"), 0);
    Frames(1);  // the blend completes
    EXPECT_EQ(fall->Transitions(), (Calls{"Enter", "Exit"}));
}

TEST_F(AnimatorTest, BehavioursAddedInCodeStayThroughAControllerSwitchAndCanDriveTheAnimator) {
    ASSERT_TRUE(animator->AddStateBehaviour("Jump Start", std::make_shared<PlayOnExit>()));
    // The animator has no controller for a while, so the added behaviour must outlive the states
    // it was attached to.
    ASSERT_TRUE(animator->SetRuntimeController("").ok());
    EXPECT_FALSE(animator->hasController());
    ASSERT_TRUE(animator->SetRuntimeController("racer").ok());
    animator->SetTrigger("Jump");
    Frames(5);  // enter Jump Start, leave it for Fall at its end
    EXPECT_TRUE(InState("Fall"));
    Frames(1);  // the Play asked for on exit is carried out at the next update
    EXPECT_TRUE(InState("Run"));
}

TEST_F(AnimatorTest, AnUnregisteredBehaviourNameIsAnErrorAndTheAnimatorStillPlays) {
    auto controller = AnimatorController::FromText(R"({
      "layers": [{"name": "Base Layer", "states": [{"name": "A", "length": 1, "behaviours": ["NoSuchBehaviour"]}]}]
    })",
                                                   "unregistered");
    ASSERT_TRUE(controller.ok()) << controller.error().message;
    // The capture has to exist before SetController, because the error is logged there; parsing
    // the text has already succeeded.
    LogCapture log;
    animator->SetController(*controller);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("Base Layer.A"));
    EXPECT_TRUE(log.Contains("NoSuchBehaviour"));
    Frames(2);
    EXPECT_TRUE(InState("A"));
    // Two frames of 0.125 s in a state of length 1 give 0.25.
    EXPECT_FLOAT_EQ(Time(), 0.25f);
}
