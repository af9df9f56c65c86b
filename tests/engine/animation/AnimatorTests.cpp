/*
 * Drives the fixture's animator frame by frame and checks states, times, transitions, warnings and
 * copies. Play and CrossFade are carried out at the next update, and a parameter change moves the
 * state only then, so the usual pattern is to set something, call Frames and look. Each frame adds
 * 0.125 s, divided by the state's length to give normalized time; by the numbers below, Idle and
 * Fall last 1 s, Jump Start and Run 0.5 s. An update that enters a new state shows its starting
 * time without advancing it.
 */
#include "AnimatorFixture.h"
#include "engine/animation/AnimationModule.h"
#include "engine/core/Debug.h"
#include "engine/core/Objects.h"
#include "engine/core/Script.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::test::AnimatorTest;

namespace {

// Sets the jump trigger in Update and looks at the animator in LateUpdate of the same frame.
class Jumper : public Script {
    ENGINE_COMPONENT(Jumper)
public:
    // Has to be set before the first frame, as Update calls through it.
    Animator* animator = nullptr;
    bool sawJumpInLateUpdate = false;
    void Update() override { animator->SetTrigger("Jump"); }
    void LateUpdate() override { sawJumpInLateUpdate = animator->GetCurrentAnimatorStateInfo(0).IsName("Jump Start"); }
};

// A loops, so its normalized time passes 0.5, 1.5 and so on, and Go has to hold at one of those
// moments for the transition to fire.
constexpr const char* kExitTimeController = R"({
  "parameters": [{"name": "Go", "type": "bool"}],
  "layers": [{
    "name": "Base Layer",
    "states": [{"name": "A", "length": 1, "loop": true}, {"name": "B", "length": 1, "loop": true}],
    "transitions": [{"from": "A", "to": "B", "hasExitTime": true, "exitTime": 0.5,
                     "conditions": [{"parameter": "Go", "mode": "If"}]}]
  }]
})";

}  // namespace

TEST_F(AnimatorTest, TriggerFiresOneTransitionAndWaitsUntilATransitionUsesIt) {
    Frames(1);
    EXPECT_TRUE(InState("Idle"));
    EXPECT_FLOAT_EQ(Time(), 0.125f);

    animator->SetTrigger("Jump");
    EXPECT_TRUE(animator->GetBool("Jump"));
    Frames(1);
    EXPECT_TRUE(InState("Jump Start"));
    EXPECT_FALSE(animator->GetBool("Jump")) << "the transition consumes its trigger";
    EXPECT_EQ(Time(), 0.0f);

    // Any State does not re-enter the current state: the trigger stays set until it can be used.
    animator->SetTrigger("Jump");
    // Three frames are 0.375 s, and over Jump Start's 0.5 s that makes 0.75.
    Frames(3);
    EXPECT_TRUE(InState("Jump Start"));
    EXPECT_FLOAT_EQ(Time(), 0.75f);
    EXPECT_TRUE(animator->GetBool("Jump"));
    Frames(1);  // exit time 1: on to Fall
    EXPECT_TRUE(InState("Fall"));
    Frames(1);  // and the waiting trigger jumps again
    EXPECT_TRUE(InState("Jump Start"));
    EXPECT_FALSE(animator->GetBool("Jump"));

    // Four frames play out Jump Start and eight more give Fall a full second, in which a trigger
    // still set would have jumped again.
    Frames(4 + 8);
    EXPECT_TRUE(InState("Fall")) << "a consumed trigger fires once";

    animator->SetTrigger("Jump");
    animator->ResetTrigger("Jump");
    Frames(1);
    EXPECT_TRUE(InState("Fall"));
}

TEST_F(AnimatorTest, TriggerSetInUpdateShowsInLateUpdateOfTheSameFrame) {
    auto* jumper = object->AddComponent<Jumper>();
    jumper->animator = animator;
    // Passes only if animators are updated between the scripts' Update and LateUpdate.
    Frames(1);
    EXPECT_TRUE(jumper->sawJumpInLateUpdate);
}

TEST_F(AnimatorTest, BoolAndFloatConditionsMustAllHold) {
    // The last three cases bracket the velocity threshold: with OnGround true, 0.1 is refused
    // while 0 and -3 land.
    const struct {
        bool onGround;
        float yVelocity;
        bool lands;
    } cases[] = {
        {true, 5.0f, false}, {false, 0.0f, false}, {true, 0.1f, false}, {true, 0.0f, true}, {true, -3.0f, true}};
    for (const auto& c : cases) {
        // Puts the animator back, because a case that lands leaves it in the middle of a blend to
        // Idle.
        animator->Rebind();
        animator->Play("Fall");
        // This frame carries out the Play; the conditions are set after it and judged in the next
        // one.
        Frames(1);
        animator->SetBool("OnGround", c.onGround);
        animator->SetFloat("YVelocity", c.yVelocity);
        Frames(1);
        EXPECT_EQ(animator->IsInTransition(0), c.lands) << c.onGround << " " << c.yVelocity;
    }
}

TEST_F(AnimatorTest, IntegerConditionsCompareWithTheThreshold) {
    Frames(1);
    animator->SetInteger("PoleType", 0);
    Frames(1);
    EXPECT_TRUE(InState("Idle"));  // Greater than 0 does not hold for 0
    animator->SetInteger("PoleType", 2);
    Frames(1);
    EXPECT_TRUE(InState("Pole"));
    EXPECT_EQ(animator->GetInteger("PoleType"), 2);
    // Pole is left again once the value is back at 0. Both moves finish within a single frame, so
    // no blend is seen.
    animator->SetInteger("PoleType", 0);
    Frames(1);
    EXPECT_TRUE(InState("Idle"));
}

TEST_F(AnimatorTest, TimedTransitionReportsItsNamesThenArrives) {
    animator->Play("Fall");
    Frames(1);
    animator->SetBool("OnGround", true);
    // The blend begins in this frame at normalized time 0. Each later frame adds 0.125 s of its
    // 0.25 s, so it ends two frames on.
    Frames(1);

    ASSERT_TRUE(animator->IsInTransition(0));
    const AnimatorTransitionInfo transition = animator->GetAnimatorTransitionInfo(0);
    EXPECT_TRUE(transition.IsName("Fall -> Idle"));
    EXPECT_TRUE(transition.IsName("Base Layer.Fall -> Base Layer.Idle"));
    EXPECT_FALSE(transition.IsName("Idle -> Fall"));
    EXPECT_TRUE(transition.IsUserName("Landing"));
    EXPECT_FALSE(transition.anyState);
    EXPECT_EQ(transition.normalizedTime, 0.0f);
    EXPECT_FLOAT_EQ(transition.duration, 0.25f);  // 0.25 of Fall's 1 s
    // During a blend the source is still the current state, and the target is reported as the next
    // one.
    EXPECT_TRUE(InState("Fall"));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Idle"));

    Frames(1);
    EXPECT_FLOAT_EQ(animator->GetAnimatorTransitionInfo(0).normalizedTime, 0.5f);
    Frames(1);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(InState("Idle"));
    EXPECT_FLOAT_EQ(Time(), 0.25f);  // Idle played on through the blend
    // Without a blend there is no next state, which shows as an info whose hash is 0.
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).fullPathHash, 0);
    EXPECT_FALSE(animator->GetAnimatorTransitionInfo(0).IsName("Fall -> Idle"));
}

TEST_F(AnimatorTest, ExitTimeBelowOneComesRoundOncePerPlay) {
    auto controller = AnimatorController::FromText(kExitTimeController, "exit-time");
    ASSERT_TRUE(controller.ok()) << controller.error().message;
    // Takes the place of racer before the first frame, so A starts from time 0.
    animator->SetController(*controller);

    Frames(5);  // A passes 0.5 at the fourth frame, while Go is false
    EXPECT_FLOAT_EQ(Time(), 0.625f);
    animator->SetBool("Go", true);
    // Go is set at 0.625, past the exit time of this play, and holding it is not enough yet: 0.625
    // plus six steps of 0.125 is 1.375, still short of 1.5.
    Frames(6);
    EXPECT_TRUE(InState("A"));
    EXPECT_FLOAT_EQ(Time(), 1.375f);
    Frames(1);  // 1.5: the exit time of the second play
    EXPECT_TRUE(InState("B"));
}

TEST_F(AnimatorTest, CrossFadeToNamedStateBlendsThenArrives) {
    Frames(1);
    animator->CrossFade("Run", 0.5f);
    EXPECT_FALSE(animator->IsInTransition(0)) << "requests are carried out at the next update";
    Frames(1);

    ASSERT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(InState("Idle"));
    // Idle stays at 0.125 because the update that starts the blend does not advance the source.
    EXPECT_FLOAT_EQ(Time(), 0.125f);
    const AnimatorTransitionInfo transition = animator->GetAnimatorTransitionInfo(0);
    EXPECT_TRUE(transition.IsName("Idle -> Run"));
    EXPECT_TRUE(transition.IsName("Base Layer.Idle -> Base Layer.Run"));
    EXPECT_FLOAT_EQ(transition.duration, 0.5f);
    const AnimatorStateInfo next = animator->GetNextAnimatorStateInfo(0);
    EXPECT_TRUE(next.IsName("Run"));
    EXPECT_TRUE(next.IsName("Base Layer.Run"));
    EXPECT_EQ(next.normalizedTime, 0.0f);

    animator->CrossFade("Run", 0.5f);  // already blending there: the blend goes on
    // The repeated request must not restart the blend: three frames of 0.125 s out of 0.5 s give
    // 0.75.
    Frames(3);
    ASSERT_TRUE(animator->IsInTransition(0));
    EXPECT_FLOAT_EQ(animator->GetAnimatorTransitionInfo(0).normalizedTime, 0.75f);
    Frames(1);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(InState("Run"));
    // Run has been playing since the blend began: four frames, 0.5 s, one full play.
    EXPECT_FLOAT_EQ(Time(), 1.0f);
}

TEST_F(AnimatorTest, PlayCutsABlendShort) {
    Frames(2);  // Idle at 0.25
    animator->CrossFade("Run", 0.5f);
    Frames(2);
    ASSERT_TRUE(animator->IsInTransition(0));
    animator->Play("Idle");  // the source state, default time: it keeps playing from where it is
    Frames(1);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(InState("Idle"));
    // Idle was at 0.25 before the blend; had Play restarted it, the time here would be 0.
    EXPECT_FLOAT_EQ(Time(), 0.375f);
}

TEST_F(AnimatorTest, CrossFadeByHashWithOffsetAndInFixedTime) {
    // A blend of length 0 arrives in the same update. The last argument is a normalized start
    // time, and layer -1 leaves the layer to be found from the state.
    animator->CrossFade(Animator::StringToHash("Base Layer.Fall"), 0.0f, -1, 0.5f);
    Frames(1);
    EXPECT_TRUE(InState("Fall"));
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_FLOAT_EQ(Time(), 0.5f);

    // Here both the length and the offset are in seconds, unlike the normalized offset above.
    animator->CrossFadeInFixedTime("Run", 0.25f, 0, 0.25f);
    Frames(1);
    ASSERT_TRUE(animator->IsInTransition(0));
    EXPECT_FLOAT_EQ(animator->GetAnimatorTransitionInfo(0).duration, 0.25f);
    EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.5f);  // 0.25 s of Run's 0.5 s
    // Two frames end the 0.25 s blend and carry Run from 0.5 through another 0.25 s to 1.0.
    Frames(2);
    EXPECT_TRUE(InState("Run"));
    EXPECT_FLOAT_EQ(Time(), 1.0f);
}

TEST_F(AnimatorTest, PlayJumpsToTheRequestedTime) {
    Frames(1);
    animator->Play("Fall", 0, 0.5f);
    EXPECT_TRUE(InState("Idle"));
    Frames(1);
    EXPECT_TRUE(InState("Fall"));
    EXPECT_EQ(Time(), 0.5f);  // the update that jumps shows the requested time
    Frames(1);
    EXPECT_EQ(Time(), 0.625f);

    animator->Play("Fall");  // already playing, default time: carries on
    Frames(1);
    EXPECT_EQ(Time(), 0.75f);
    animator->Play("Fall", 0, 1.5f);  // a looping state counts its plays
    Frames(1);
    EXPECT_EQ(Time(), 1.5f);

    animator->Play("Pole");
    animator->Play(Animator::StringToHash("Idle"), -1, 0.25f);  // the last request of a frame wins
    Frames(1);
    EXPECT_TRUE(InState("Idle"));
    EXPECT_EQ(Time(), 0.25f);

    animator->Play("Wave");  // layer -1: the first layer that has the state
    Frames(1);
    EXPECT_TRUE(InState("Wave", 1));
    EXPECT_TRUE(InState("Idle", 0));
}

TEST_F(AnimatorTest, SpeedZeroFreezesAndSpeedScalesTime) {
    animator->Play("Jump Start");
    Frames(1);
    animator->speed = 0.0f;
    Frames(10);
    EXPECT_TRUE(InState("Jump Start"));
    EXPECT_EQ(Time(), 0.0f);
    animator->speed = 2.0f;
    // One frame at double speed is 0.25 s, half of Jump Start.
    Frames(1);
    EXPECT_FLOAT_EQ(Time(), 0.5f);
    Frames(1);
    EXPECT_TRUE(InState("Fall"));

    animator->speed = 1.0f;
    animator->Play("Run");
    Frames(1);
    animator->SetFloat("SpeedMultiplier", 2.0f);
    Frames(1);
    const AnimatorStateInfo run = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_FLOAT_EQ(run.normalizedTime, 0.5f);  // 0.125 s × 2 of 0.5 s
    // The parameter's value shows up as speedMultiplier, while speed keeps the state's own value.
    EXPECT_FLOAT_EQ(run.speedMultiplier, 2.0f);
    EXPECT_FLOAT_EQ(run.speed, 1.0f);
    EXPECT_FLOAT_EQ(run.length, 0.5f);
    EXPECT_TRUE(run.loop);
    animator->SetFloat("SpeedMultiplier", 0.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(Time(), 0.5f);
}

TEST_F(AnimatorTest, AbsentNamesAreNoOpsWithOneWarningEach) {
    LogCapture log;
    Frames(1);
    for (int i = 0; i < 3; ++i) animator->SetFloat("Missing", 1.0f);
    EXPECT_EQ(animator->GetFloat("Missing"), 0.0f);
    // The warning belongs to the name, not to the method: after SetFloat, neither GetFloat nor
    // SetTrigger warns about Missing again.
    animator->SetTrigger("Missing");
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_TRUE(log.Contains("'Missing'"));
    EXPECT_TRUE(log.Contains("Runner"));

    animator->SetBool("Other", true);
    EXPECT_EQ(log.Count(LogType::Warning), 2);
    // Asked for by hash, the same absent parameter is counted apart from its name, so these two
    // calls add one more warning between them.
    animator->SetFloat(Animator::StringToHash("Missing"), 1.0f);
    animator->SetFloat(Animator::StringToHash("Missing"), 1.0f);
    EXPECT_EQ(log.Count(LogType::Warning), 3);

    animator->SetInteger("OnGround", 1);  // a bool: wrong kind
    animator->SetInteger("OnGround", 1);
    EXPECT_FALSE(animator->GetBool("OnGround"));
    EXPECT_EQ(log.Count(LogType::Warning), 4);

    animator->Play("Nowhere");
    // Play and CrossFade share one warning for a missing state, and the layer weight getter and
    // setter below share one for a missing layer.
    animator->CrossFade("Nowhere", 0.1f);
    EXPECT_EQ(log.Count(LogType::Warning), 5);
    EXPECT_EQ(animator->GetLayerWeight(7), 0.0f);
    animator->SetLayerWeight(7, 1.0f);
    EXPECT_EQ(log.Count(LogType::Warning), 6);
    Frames(1);
    EXPECT_TRUE(InState("Idle"));
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

// A name hashed once is found by its hash, but only the name decides: "costarring" has the hash of
// "liquid" and is as absent as any other missing name.
TEST_F(AnimatorTest, HashedNamesActExactlyAsBareNames) {
    auto controller = AnimatorController::FromText(R"({
      "parameters": [{"name": "liquid", "type": "float"}, {"name": "Go", "type": "bool"},
                     {"name": "Fire", "type": "trigger"}, {"name": "Count", "type": "int"}],
      "layers": [{"name": "Base Layer", "states": [{"name": "A", "length": 1}]}]
    })",
                                                   "hashed");
    ASSERT_TRUE(controller.ok()) << controller.error().message;
    // The rest of the test means nothing unless the two names really collide, so this is checked
    // first.
    ASSERT_EQ(AnimatorHash("costarring"), AnimatorHash("liquid"));
    EXPECT_EQ((*controller)->FindParameter("liquid"), 0);
    EXPECT_EQ((*controller)->FindParameter("costarring"), -1);
    EXPECT_EQ((*controller)->FindParameter(AnimatorHash("Count")), 3);
    animator->SetController(*controller);
    LogCapture log;

    static constexpr AnimatorParameterName kLiquid{"liquid"}, kCostarring{"costarring"}, kGo{"Go"}, kFire{"Fire"},
        kCount{"Count"};
    animator->SetFloat(kLiquid, 2.5f);
    animator->SetBool(kGo, true);
    animator->SetInteger(kCount, 7);
    animator->SetTrigger(kFire);
    EXPECT_EQ(animator->GetFloat("liquid"), 2.5f);
    EXPECT_EQ(animator->GetFloat(kLiquid), 2.5f);
    EXPECT_TRUE(animator->GetBool("Go"));
    EXPECT_TRUE(animator->GetBool(kFire));
    EXPECT_EQ(animator->GetInteger(kCount), 7);
    animator->ResetTrigger(kFire);
    EXPECT_FALSE(animator->GetBool("Fire"));
    EXPECT_EQ(log.Count(LogType::Warning), 0);

    // The colliding name: a no-op with the bare name's warning, once for both forms.
    animator->SetFloat(kCostarring, 1.0f);
    animator->SetFloat("costarring", 1.0f);
    EXPECT_EQ(animator->GetFloat(kCostarring), 0.0f);
    EXPECT_EQ(animator->GetFloat(kLiquid), 2.5f);
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_TRUE(log.Contains("parameter 'costarring' does not exist"));

    // A kind mismatch warns as the bare name does, once for both forms.
    animator->SetInteger(kGo, 1);
    animator->SetInteger("Go", 1);
    // A read of the wrong kind gives 0, and the refused writes have left Go true.
    EXPECT_EQ(animator->GetInteger(kGo), 0);
    EXPECT_TRUE(animator->GetBool(kGo));
    EXPECT_EQ(log.Count(LogType::Warning), 2);
    EXPECT_TRUE(log.Contains("parameter 'Go' is a"));
}

TEST_F(AnimatorTest, LayersParametersAndStatesCanBeListed) {
    EXPECT_EQ(animator->layerCount(), 2);
    EXPECT_EQ(animator->GetLayerName(1), "Upper Body");
    EXPECT_EQ(animator->GetLayerIndex("Upper Body"), 1);
    EXPECT_EQ(animator->GetLayerIndex("Legs"), -1);
    EXPECT_EQ(animator->GetLayerWeight(0), 1.0f);
    EXPECT_EQ(animator->GetLayerWeight(1), 0.0f);
    animator->SetLayerWeight(1, 0.5f);
    EXPECT_EQ(animator->GetLayerWeight(1), 0.5f);

    EXPECT_TRUE(animator->HasState(0, Animator::StringToHash("Base Layer.Run")));
    // HasState takes the hash of a full path or of a short name. Each layer has its own states, so
    // Run is absent from layer 1.
    EXPECT_TRUE(animator->HasState(0, Animator::StringToHash("Run")));
    EXPECT_FALSE(animator->HasState(1, Animator::StringToHash("Run")));
    EXPECT_TRUE(animator->HasState(1, "Upper Body.Wave"));

    EXPECT_EQ(animator->parameterCount(), 6);
    EXPECT_EQ(animator->GetParameter(2).name, "OnGround");
    EXPECT_EQ(animator->GetParameter(2).type, AnimatorParameterType::Bool);

    // Before the first update the layers already report their default states.
    EXPECT_TRUE(InState("Idle"));
    EXPECT_TRUE(InState("Empty", 1));
}

TEST_F(AnimatorTest, ReactivationResetsUnlessTheStateIsKept) {
    for (const bool keep : {false, true}) {
        animator->Rebind();
        animator->keepAnimatorStateOnDisable = keep;
        animator->SetFloat("YVelocity", 3.0f);
        animator->Play("Fall", 0, 0.5f);
        Frames(1);
        object->SetActive(false);
        Frames(2);  // no updates while inactive
        object->SetActive(true);
        // No frame runs after the reactivation, so these values come from the activation itself.
        // With keep set, Fall is still at 0.5, since the two inactive frames did not advance it;
        // otherwise the state, the parameter and the time are back at their defaults.
        EXPECT_EQ(InState("Fall"), keep) << keep;
        EXPECT_EQ(animator->GetFloat("YVelocity"), keep ? 3.0f : 0.0f) << keep;
        EXPECT_EQ(Time(), keep ? 0.5f : 0.0f) << keep;
    }
}

TEST_F(AnimatorTest, CopiesStartFromTheDefaultsAndRunOnTheirOwn) {
    animator->Play("Fall");
    animator->applyRootMotion = true;
    Frames(1);
    // The copy takes over settings such as runtimeController and applyRootMotion but not the
    // playing state: the original is in Fall, while the copy reports Idle before its first update.
    GameObject* copy = Instantiate(*object);
    auto* copied = copy->GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->runtimeController, "racer");
    EXPECT_TRUE(copied->applyRootMotion);
    EXPECT_TRUE(copied->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    copied->SetTrigger("Jump");
    Frames(1);
    EXPECT_TRUE(copied->GetCurrentAnimatorStateInfo(0).IsName("Jump Start"));
    EXPECT_TRUE(InState("Fall"));
    EXPECT_EQ(runtime.Module<AnimationModule>().liveCount(), 2u);
}

TEST_F(AnimatorTest, AMissingControllerIsReportedOnceAndLeavesAnInertAnimator) {
    LogCapture log;
    animator->runtimeController = "missing";
    // Two frames but one error, so a bad name does not fill the log frame after frame.
    Frames(2);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("animators/missing.json"));
    EXPECT_EQ(animator->GetFloat("Jump"), 0.0f);
    animator->Play("Idle");
    // With no controller there are no layers, so the Play above does nothing and queries return
    // neutral values.
    EXPECT_EQ(animator->layerCount(), 0);
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    Frames(1);
    EXPECT_EQ(log.Count(LogType::Error), 1);

    // An explicit call returns its failure as a Status, and that failure does not stop a later
    // call from bringing the animator to life.
    const Status status = animator->SetRuntimeController("missing");
    EXPECT_FALSE(status.ok());
    EXPECT_TRUE(animator->SetRuntimeController("racer").ok());
    Frames(1);
    EXPECT_TRUE(InState("Idle"));
}
