/*
 * Plays mouse and crouch-key taps to a player standing on a floor, frame by frame, and checks
 * which presses become hits on the ground, in the air and crouched. The fixture settles the player
 * first, then taps and steps, and the tests read the outcome from the player's public counters,
 * clocks and animator state. Times are counted in frames of 0.02 s, so the frame counts passed to
 * the helpers decide whether a press falls inside or outside a wait.
 */
#include "ActionFixture.h"

using namespace controllers;
using namespace controllers::test;
using namespace controllers::test::actions;
using engine::KeyCode;
using engine::Vector3;

namespace {

class Attacks : public ActionWorld {
protected:
    PlayerController* Standing() {
        Floor();
        PlayerController* p = Spawn(Body::Mover, {0, 0.01f, 0});
        Land(*p);
        Step(20);
        return p;
    }
    // Taps the attack button (mouse 0) and plays `frames` frames from the tap on.
    void Attack(int frames = 1) {
        Tap(KeyCode::Mouse0);
        Step(frames);
    }
    // The hit numbers a series of presses `apart` frames apart shows right after each press.
    std::vector<int> Hits(PlayerController& p, int presses, int apart) {
        std::vector<int> hits;
        for (int i = 0; i < presses; ++i) {
            Attack();
            hits.push_back(p.currentAttackNumber);
            // Attack has already played one frame, so apart - 1 more keep the presses exactly
            // `apart` frames apart: 15 gives 1 + 14 frames, 0.3 s.
            Step(apart - 1);
        }
        return hits;
    }
};

}  // namespace

TEST_F(Attacks, PressesAfterEachWaitPlayTheComboAndAFourthStartsAgain) {
    PlayerController* p = Standing();
    EXPECT_EQ(Hits(*p, 4, 15), (std::vector<int>{1, 2, 3, 1}));  // 0.3 s apart
    // Four presses were made, so this is the length of the combo and not a running count of hits.
    EXPECT_EQ(p->totalAttackNumber, 3);
    EXPECT_EQ(p->animator->GetFloat("attackNumber"), 1.0f);
    EXPECT_EQ(StateOf(*p), "Attack");

    Step(30);  // more than 0.5 s without a press
    EXPECT_EQ(p->currentAttackNumber, 3) << "the combo is closed";
    // The last hit played was number 1, so a combo still open would go on to 2; reading 1 shows
    // that it started again.
    Attack();
    EXPECT_EQ(p->currentAttackNumber, 1);
}

TEST_F(Attacks, QuickPressesAreLostUnlessRememberedThenTheyPlayAsEachWaitAllows) {
    for (const bool remember : {false, true}) {
        PlayerController* p = Standing();
        p->attacking.ground.rememberAttackButtonPresses = remember;
        Step();
        // Three presses 0.06 s apart, within the 0.2 wait; the frames on which a hit starts.
        std::vector<int> hitFrames;
        int last = p->currentAttackNumber;
        for (int frame = 0; frame < 24; ++frame) {
            if (frame % 3 == 0 && frame < 9) Tap(KeyCode::Mouse0);
            Step();
            // Only a rising number counts as a hit. Closing a combo also raises the number to 3,
            // but the loop ends after 24 frames, 0.48 s, before the 0.5 s that closes it.
            if (p->currentAttackNumber > last) hitFrames.push_back(frame);
            last = p->currentAttackNumber;
        }
        // Remembered, each waits out the 0.2 after the last hit: eleven steps of 0.02.
        // Without, the presses within the wait are one buffered press, played when the wait ends.
        const std::vector<int> expected = remember ? std::vector<int>{0, 11, 22} : std::vector<int>{0, 11};
        EXPECT_EQ(hitFrames, expected) << remember;
        // The count is not lowered as hits play: with remembering on it still reads 3 after the
        // third has played at frame 22.
        EXPECT_EQ(p->attacksQueued, remember ? 3 : 2);
        // Standing builds a new floor and player each round, so the old pair has to go first.
        engine::Destroy(p->gameObject());
        engine::Destroy(engine::GameObject::Find("Floor"));
        Step();
    }
}

TEST_F(Attacks, WaitingForTheAnimationHoldsTheNextHitUntilTheClipEnds) {
    for (const bool waitForClip : {false, true}) {
        PlayerController* p = Standing();
        p->attacking.ground.waitingBeforeAttackingAgain.waitForAnimationToFinish = waitForClip;
        Attack(15);
        ASSERT_EQ(p->currentAttackNumber, 1);
        ASSERT_EQ(StateOf(*p), "Attack") << "0.25 s into the 0.3 s clip";
        // This tap comes 15 frames, 0.3 s, after the first, already past the 0.2 s wait, so only
        // the clip can still hold the hit back.
        Attack();
        if (!waitForClip) {
            EXPECT_EQ(p->currentAttackNumber, 2) << "past the 0.2 wait";
        } else {
            EXPECT_EQ(p->currentAttackNumber, 1) << "the clip still plays";
            // Pressing on, the hit comes once the clip has handed over to "Movement".
            std::string before;
            int frames = 0;
            while (p->currentAttackNumber == 1 && frames < 40) {
                // Taken before the step, so when the loop ends it holds the state from just before
                // the hit; afterwards the animator could be in "Attack" again for the new hit.
                before = StateOf(*p);
                if (frames % 3 == 2) Tap(KeyCode::Mouse0);
                Step();
                ++frames;
            }
            EXPECT_EQ(p->currentAttackNumber, 2);
            EXPECT_GT(frames, 2);
            EXPECT_NE(before, "Attack");
        }
        engine::Destroy(p->gameObject());
        engine::Destroy(engine::GameObject::Find("Floor"));
        Step();
    }
}

TEST_F(Attacks, OneAirHitPerJumpAndTheLandingClosesTheGroundCombo) {
    PlayerController* p = Standing();
    Attack(15);
    ASSERT_EQ(p->currentAttackNumber, 1);
    Press(KeyCode::Space);
    Step(3);
    ASSERT_FALSE(p->Grounded());
    EXPECT_EQ(p->attacksToPerform, p->attacking.air.numberAndStrengthOfMidAirAttacks) << "the air table in the air";
    Attack(15);
    EXPECT_EQ(p->attackState, 1);
    EXPECT_EQ(p->currentAttackNumber, 1);
    EXPECT_EQ(p->totalAttackNumber, 1);
    // A one-hit table would show number 1 for a repeated hit too, so the clock is compared instead
    // of the number.
    const float clock = p->attackTimer;
    Attack(5);
    EXPECT_GT(p->attackTimer, clock) << "a second press in the same jump plays nothing";
    Land(*p);
    Step(2);
    EXPECT_EQ(p->attackState, 0);
    EXPECT_EQ(p->currentAttackNumber, 3) << "the ground combo is closed";
    EXPECT_EQ(p->attacksToPerform, p->attacking.ground.numberAndStrengthOfAttacks);
    Attack();
    EXPECT_EQ(p->currentAttackNumber, 1);
}

TEST_F(Attacks, HoldingTheCrouchKeyFreezesTheClocksAndNeverAttacks) {
    ASSERT_TRUE(engine::Input::LoadAxesFile().ok());  // the game's own input settings
    PlayerController* p = Standing();
    const float clocks[] = {p->attackTimer, p->groundAttackWaitTimer, p->attackPressTimer};
    Hold(KeyCode::LeftControl);
    Step(20);
    ASSERT_TRUE(engine::Input::GetButton("Fire1")) << "the crouch key is an attack button as well";
    // Exact equality is meant: the clocks must not advance at all during the 20 held frames.
    EXPECT_EQ(p->attackTimer, clocks[0]);
    EXPECT_EQ(p->groundAttackWaitTimer, clocks[1]);
    EXPECT_EQ(p->attackPressTimer, clocks[2]);
    Release(KeyCode::LeftControl);
    Step(20);
    EXPECT_EQ(p->currentAttackNumber, 0) << "a crouch press is no attack";
    EXPECT_TRUE(p->crouching);
}

TEST_F(Attacks, CrouchAttacksAreAtLeastTheirTimeLimitApart) {
    PlayerController* p = Standing();
    Press(KeyCode::LeftControl);
    Step(30);
    ASSERT_TRUE(p->crouching);
    std::vector<int> hitFrames;
    int last = p->currentAttackNumber;
    for (int frame = 0; frame < 90; ++frame) {
        // A tap every 0.1 s is far quicker than the 0.5 s limit, so the spacing measured comes
        // from the limit and not from the tapping.
        if (frame % 5 == 0) Tap(KeyCode::Mouse0);
        Step();
        if (p->currentAttackNumber != last) hitFrames.push_back(frame);
        last = p->currentAttackNumber;
        EXPECT_EQ(p->attackState, 2);
    }
    // With fewer than two hits the loop below would compare nothing and pass.
    ASSERT_GE(hitFrames.size(), 2u);
    for (std::size_t i = 1; i < hitFrames.size(); ++i) {
        EXPECT_GE(hitFrames[i] - hitFrames[i - 1], 25) << "0.5 s apart";
    }
}

TEST_F(Attacks, AfterCrouchAttacksRememberedPressesPlayNoHitsOfTheirOwn) {
    PlayerController* p = Standing();
    p->attacking.ground.rememberAttackButtonPresses = true;
    Attack(30);
    Press(KeyCode::LeftControl);
    Step(30);
    ASSERT_TRUE(p->crouching);
    Attack(30);  // a crouch hit counts past the remembered presses
    Press(KeyCode::LeftControl);
    Step(5);
    ASSERT_FALSE(p->crouching);
    const int hits = p->currentAttackNumber;
    // 1.2 s without a tap is several times the 0.2 s wait, long enough for a leftover press to
    // show as a changed number.
    Step(60);
    EXPECT_EQ(p->currentAttackNumber, hits) << "no press, no hit";
}
