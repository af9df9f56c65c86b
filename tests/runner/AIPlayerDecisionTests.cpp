// The computer runner's decisions on entering and leaving its triggers, and its delay draws.
// The driver is used on its own here (no controller): the course tests cover the jumps.

#include "game/runner/AIPlayerNew.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/storage/Settings.h"
#include "game/race/GameManager.h"
#include "game/runner/Controller.h"
#include "game/runner/TriggerInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

using game::AIPlayerNew;
using game::TriggerInfo;

namespace {

// A decision trigger on the AITrigger layer, with or without a TriggerInfo.
engine::BoxCollider* MakeTrigger(const std::string& name, const std::function<void(TriggerInfo&)>& flags,
                                 int layer = AIPlayerNew::kTriggerLayer) {
    // The trigger is a GameObject of its own, with its layer set before the collider and
    // TriggerInfo are added. The driver tells triggers apart by this GameObject, so two triggers
    // made here count as two spots even when their flags are the same.
    engine::GameObject* object = engine::GameObject::Create(name);
    object->SetLayer(layer);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    // An empty function adds no TriggerInfo at all, which is not the same as a TriggerInfo with no
    // flag set. The driver jumps at once for the first and keeps its countdown for the second, so
    // pass nullptr or an empty lambda with care.
    if (flags) flags(*object->AddComponent<TriggerInfo>());
    return box;
}

class AIPlayerDecision : public ::testing::Test {
protected:
    void SetUp() override {
        // The fixed seed makes each run draw the same numbers, so the counted shares below cannot
        // pass one time and fail the next. Adding or moving a draw shifts the later ones in that
        // test, and the tolerances have to absorb that.
        engine::Random::InitState(1234);
        ai = engine::GameObject::Create("Bot")->AddComponent<AIPlayerNew>();
    }

    // The race flow's game manager, which tells the driver the current map index.
    game::GameManager* OnMap(int mapIndex) {
        // The manager is made on first use, so tests that never call this run the driver with no
        // manager from the fixture. Settings are switched to memory before the manager exists, and
        // later calls only change the map index of the same manager.
        if (!manager) {
            engine::Settings::UseMemory();
            manager = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
        }
        manager->currentMapIndex = mapIndex;
        return manager;
    }

    // Clears the plan but not the whole driver: skill, currentTrigger, the climb delay and the
    // swing entry times stay. The swing test needs those times to survive, and the layer test
    // needs currentTrigger to.
    void Reset() {
        ai->onUpdate = false;
        ai->reactionFreezeTime = 0.0f;
        ai->isClimbingUp = false;
        ai->isDoubleJumpActive = false;
    }

    // How many of `n` fresh entries into the trigger plan a jump.
    int CountPlans(engine::Collider* trigger, int n) {
        int planned = 0;
        for (int i = 0; i < n; ++i) {
            // Clearing the plan first means that a true onUpdate can only come from this entry,
            // not from the one before.
            Reset();
            ai->OnTriggerEnter(*trigger);
            planned += ai->onUpdate ? 1 : 0;
        }
        return planned;
    }

    // The runtime is a member so that it exists before SetUp creates the first GameObject. The two
    // pointers below it own nothing, and the fixture never deletes what they point to.
    engine::Runtime runtime;
    AIPlayerNew* ai = nullptr;
    game::GameManager* manager = nullptr;
};

using Draw = float (AIPlayerNew::*)() const;

// The smallest and largest of many draws.
std::pair<float, float> DrawRange(const AIPlayerNew& ai, Draw draw) {
    // The start values lie far outside the delays tested, so the first draw replaces both. With
    // 400 even draws, the chance of missing the lowest or highest tenth of a range is 0.9 to the
    // power 400, practically zero, which is what the range checks of the callers rest on.
    float low = 1e9f;
    float high = -1e9f;
    for (int i = 0; i < 400; ++i) {
        const float value = (ai.*draw)();
        low = std::min(low, value);
        high = std::max(high, value);
    }
    return {low, high};
}

}  // namespace

TEST_F(AIPlayerDecision, SkillIsClampedWithAWarning) {
    struct Case {
        int given;
        float stored;
        bool warned;
    };
    // The limits themselves, 100 and 0, must pass without a warning; only values beyond them are
    // clamped and logged.
    const Case cases[] = {
        {150, 100.0f, true}, {-5, 0.0f, true}, {100, 100.0f, false}, {0, 0.0f, false}, {42, 42.0f, false}};
    for (const Case& c : cases) {
        // A new capture for each case keeps the warnings of earlier cases out of the count.
        engine::LogCapture log;
        ai->SetAIHardnessLevel(c.given);
        EXPECT_EQ(ai->GetHardnessLevel(), c.stored) << c.given;
        // The message carries the value that was given, not the stored one: 150 is stored as 100
        // but logged as 150. Comparing with the flag also checks that a legal value logs nothing.
        EXPECT_EQ(log.Contains("limit exceeded: " + std::to_string(c.given)), c.warned) << c.given;
        EXPECT_EQ(log.Count(engine::LogType::Warning), c.warned ? 1 : 0) << c.given;
    }
}

TEST_F(AIPlayerDecision, DelayDrawsFollowTheSkill) {
    struct Case {
        const char* name;
        Draw draw;
        int skill;
        float lo;
        float hi;
    };
    // The delayed rows fit a range that slides down by 0.004 per skill point and stops at 0. Skill
    // 50 takes off 0.2, turning 0.28..0.4 into 0.08..0.2; skill 80 takes off 0.32, which leaves
    // 0..0.08. The second-jump rows go the other way: they rise by 0.003 per point and are capped
    // at 0.6, so skill 100 gives exactly 0.6.
    const Case cases[] = {
        {"swing", &AIPlayerNew::GetSwingReactionTime, 100, 0.0f, 0.0f},
        {"delayed", &AIPlayerNew::GetDelayedJumpTime, 100, 0.0f, 0.0f},
        {"climb", &AIPlayerNew::GetClimbReactionTime, 100, 0.0f, 0.0f},
        {"double first", &AIPlayerNew::GetDoubleJumpFirstDelay, 100, 0.0f, 0.0f},
        {"min", &AIPlayerNew::GetMinDelayTime, 100, 0.0f, 0.0f},
        {"second", &AIPlayerNew::GetSecondJumpDelay, 100, 0.6f, 0.6f},
        {"swing", &AIPlayerNew::GetSwingReactionTime, 0, 0.28f, 0.4f},
        {"delayed", &AIPlayerNew::GetDelayedJumpTime, 0, 0.28f, 0.4f},
        {"climb", &AIPlayerNew::GetClimbReactionTime, 0, 0.35f, 0.5f},
        {"double first", &AIPlayerNew::GetDoubleJumpFirstDelay, 0, 0.07f, 0.1f},
        {"min", &AIPlayerNew::GetMinDelayTime, 0, 0.1f, 0.1f},
        {"second", &AIPlayerNew::GetSecondJumpDelay, 0, 0.3f, 0.39f},
        {"delayed", &AIPlayerNew::GetDelayedJumpTime, 50, 0.08f, 0.2f},
        {"second", &AIPlayerNew::GetSecondJumpDelay, 50, 0.45f, 0.54f},
        {"delayed", &AIPlayerNew::GetDelayedJumpTime, 80, 0.0f, 0.08f},
    };
    for (const Case& c : cases) {
        ai->SetAIHardnessLevel(c.skill);
        const auto [seenMin, seenMax] = DrawRange(*ai, c.draw);
        const float tolerance = 1e-5f;
        EXPECT_GE(seenMin, c.lo - tolerance) << c.name << " at " << c.skill;
        EXPECT_LE(seenMax, c.hi + tolerance) << c.name << " at " << c.skill;
        // The draws cover their range, not one point of it.
        EXPECT_LE(seenMin, c.lo + (c.hi - c.lo) * 0.1f + tolerance) << c.name << " at " << c.skill;
        // For the delayed draw at skill 0 the range is 0.12 wide, so the smallest draw must be at
        // most 0.292 and the largest at least 0.388. Where lo equals hi the tenth is zero, and the
        // four checks together pin the draw to one value within the tolerance.
        EXPECT_GE(seenMax, c.hi - (c.hi - c.lo) * 0.1f - tolerance) << c.name << " at " << c.skill;
    }
}

TEST_F(AIPlayerDecision, OptionalBestWayAndTrapSpotsFollowTheSkill) {
    auto* optional = MakeTrigger("Optional", [](TriggerInfo& t) { t.isOptional = true; });
    auto* bestWay = MakeTrigger("BestWay", [](TriggerInfo& t) {
        t.isOptional = true;
        t.isBestWay = true;
    });
    auto* trap = MakeTrigger("Trap", [](TriggerInfo& t) { t.isTrap = true; });
    auto* plain = MakeTrigger("Plain", [](TriggerInfo&) {});
    // 2020 is 20 times 101, the number of values in a draw of 0..100, so each value is expected 20
    // times and the expected shares come out whole.
    const int n = 2020;

    // At this skill no draw can change the outcome, so the counts are compared exactly.
    ai->SetAIHardnessLevel(100);
    EXPECT_EQ(CountPlans(optional, n), 0) << "a draw above 100 never comes";
    EXPECT_EQ(CountPlans(bestWay, n), n);
    EXPECT_EQ(CountPlans(trap, n), 0);
    EXPECT_EQ(CountPlans(plain, n), n);

    ai->SetAIHardnessLevel(0);
    // Optional: jumped unless the draw (0..100) is 0. Best way: only when the draw is 30 or less.
    // Trap on the first lap: taken unless the draw (0..99) is 0.
    const int optionalPlans = CountPlans(optional, n);
    EXPECT_LT(optionalPlans, n);
    // About 20 of the 2020 entries should draw the 0 that refuses the jump. The upper check wants
    // at least one refusal, and this one allows up to 59.
    EXPECT_GT(optionalPlans, n - 60);
    // Draws 0..30 are 31 of 101 values, so 620 jumps are expected, give or take 90. That is over
    // four standard deviations, wide enough for chance but far from the counts of the other kinds.
    EXPECT_NEAR(CountPlans(bestWay, n), n * 31 / 101, 90);
    const int trapPlans = CountPlans(trap, n);
    EXPECT_LT(trapPlans, n);
    EXPECT_GT(trapPlans, n - 60);

    ai->SetAIHardnessLevel(50);
    // An optional jump needs a draw above the skill: 51..100 are 50 of the 101 values, so about
    // 1000 jumps.
    EXPECT_NEAR(CountPlans(optional, n), n * 50 / 101, 110);
}

TEST_F(AIPlayerDecision, DelayKindsSetTheCountdown) {
    ai->SetAIHardnessLevel(0);
    // A negative lo marks a case whose countdown is not checked; only its doubleJump flag is
    // compared.
    struct Case {
        const char* name;
        std::function<void(TriggerInfo&)> flags;
        float lo;
        float hi;
        bool doubleJump;
    };
    const Case cases[] = {
        {"delayed", [](TriggerInfo& t) { t.isDelayedJump = true; }, 0.28f, 0.4f, false},
        {"min delayed wins over delayed",
         [](TriggerInfo& t) {
             t.isDelayedJump = true;
             t.isMinDelayed = true;
         },
         0.1f, 0.1f, false},
        {"sudden first jump of a best-way double jump",
         [](TriggerInfo& t) {
             t.isBestWay = true;
             t.isDoubleJump = true;
             t.suddenFirstJumpWhenDoubleJump = true;
         },
         -1.0f, -1.0f, true},
    };
    for (const Case& c : cases) {
        auto* trigger = MakeTrigger(c.name, c.flags);
        for (int i = 0; i < 50; ++i) {
            Reset();
            ai->OnTriggerEnter(*trigger);
            // An entry that plans no jump has no delay to compare, so it is passed over.
            if (!ai->onUpdate) continue;
            // Compared on each planned entry: the best-way spot must get its double jump even at
            // skill 0, where other double-jump spots seldom do.
            EXPECT_EQ(ai->isDoubleJumpActive, c.doubleJump) << c.name;
            if (c.lo >= 0.0f) {
                EXPECT_GE(ai->reactionFreezeTime, c.lo - 1e-5f) << c.name;
                EXPECT_LE(ai->reactionFreezeTime, c.hi + 1e-5f) << c.name;
            }
        }
    }

    // A spot with no delay kind keeps what the countdown holds: an expired countdown stays spent,
    // so the jump comes on the next frame.
    auto* plain = MakeTrigger("Plain", [](TriggerInfo&) {});
    Reset();
    // A small negative value, rather than 0, shows the difference between a countdown that was
    // kept and one that was set to zero.
    ai->reactionFreezeTime = -0.01f;
    ai->OnTriggerEnter(*plain);
    EXPECT_TRUE(ai->onUpdate);
    EXPECT_FLOAT_EQ(ai->reactionFreezeTime, -0.01f);

    // A trigger without TriggerInfo: jump at once.
    auto* bare = MakeTrigger("Bare", nullptr);
    // Starting from 0.3 proves that the entry itself writes the 0 expected below. The plain spot
    // above would have left this value alone.
    ai->reactionFreezeTime = 0.3f;
    ai->onUpdate = false;
    ai->OnTriggerEnter(*bare);
    EXPECT_TRUE(ai->onUpdate);
    EXPECT_EQ(ai->reactionFreezeTime, 0.0f);
    // The driver remembers the trigger's GameObject, not its collider; leaving is later matched
    // against it.
    EXPECT_EQ(ai->currentTrigger.get(), bare->gameObject());

    // Other layers are not decision triggers.
    auto* elsewhere = MakeTrigger("Elsewhere", nullptr, 10);
    Reset();
    ai->OnTriggerEnter(*elsewhere);
    EXPECT_FALSE(ai->onUpdate);
    // Reset does not touch currentTrigger, so it still names the bare trigger. An ignored layer
    // must not replace it, or leaving the real trigger would no longer be recognised.
    EXPECT_EQ(ai->currentTrigger.get(), bare->gameObject());
}

TEST_F(AIPlayerDecision, DoubleJumpSpots) {
    auto* spot = MakeTrigger("Double", [](TriggerInfo& t) { t.isDoubleJump = true; });
    auto* optionalSpot = MakeTrigger("OptionalDouble", [](TriggerInfo& t) {
        t.isDoubleJump = true;
        t.isOptional = true;
    });
    auto* sudden = MakeTrigger("Sudden", [](TriggerInfo& t) {
        t.isDoubleJump = true;
        t.suddenFirstJumpWhenDoubleJump = true;
    });

    // Skill 100 always double-jumps; the first jump waits the first-jump delay (0 at this skill).
    ai->SetAIHardnessLevel(100);
    Reset();
    // The leftover 0.5 must be overwritten by the first-jump delay, which is 0 at skill 100,
    // unlike at a spot with no delay kind.
    ai->reactionFreezeTime = 0.5f;
    ai->OnTriggerEnter(*spot);
    EXPECT_TRUE(ai->onUpdate);
    EXPECT_TRUE(ai->isDoubleJumpActive);
    EXPECT_EQ(ai->reactionFreezeTime, 0.0f);
    // A sudden first jump has a random delay of its own, between 0 and 0.05 at this skill, so one
    // entry would not test the range. The loop runs without Reset, because only the countdown is
    // of interest and each entry writes it anew.
    for (int i = 0; i < 50; ++i) {
        ai->OnTriggerEnter(*sudden);
        EXPECT_TRUE(ai->isDoubleJumpActive);
        EXPECT_GE(ai->reactionFreezeTime, 0.0f);
        EXPECT_LE(ai->reactionFreezeTime, 0.05f);
    }

    // Skill 0 double-jumps only on a draw of 0; an optional spot still gets a single jump.
    ai->SetAIHardnessLevel(0);
    int doubles = 0;
    for (int i = 0; i < 300; ++i) {
        Reset();
        ai->OnTriggerEnter(*optionalSpot);
        EXPECT_TRUE(ai->onUpdate);
        doubles += ai->isDoubleJumpActive ? 1 : 0;
    }
    // One draw in 101 gives about 3 double jumps in 300 entries; 15 leaves room for chance.
    EXPECT_LT(doubles, 15);
    // A double jump planned before is dropped by a spot that does not double-jump.
    ai->isDoubleJumpActive = true;
    ai->OnTriggerEnter(*MakeTrigger("Single", [](TriggerInfo&) {}));
    EXPECT_FALSE(ai->isDoubleJumpActive);
}

TEST_F(AIPlayerDecision, SwingEntriesAreTakenOncePerTenSeconds) {
    auto* entry = MakeTrigger("SwingEntry", [](TriggerInfo& t) { t.isSwing = true; });
    auto* other = MakeTrigger("OtherSwing", [](TriggerInfo& t) { t.isSwing = true; });
    ai->SetAIHardnessLevel(0);
    // Time is advanced first and the plan cleared after it, so frames run in between cannot leave
    // a plan behind that looks like a new one. The entry times kept by the driver are not cleared.
    auto enterAfter = [&](double seconds, engine::Collider* trigger) {
        runtime.RunFor(seconds);
        Reset();
        ai->OnTriggerEnter(*trigger);
        return ai->onUpdate;
    };

    // On the test's clock, the entry is taken at 0 and refused at 6. At 12 it is refused again,
    // although 12 is more than ten seconds after the jump, because the attempt at 6 restarted the
    // wait. At 22.5, which is 10.5 after the last attempt, it is taken.
    EXPECT_TRUE(enterAfter(0.0, entry));
    // The countdown has to be read here, as the next call of enterAfter resets it.
    EXPECT_GE(ai->reactionFreezeTime, 0.28f - 1e-5f);
    EXPECT_LE(ai->reactionFreezeTime, 0.4f + 1e-5f);
    EXPECT_FALSE(enterAfter(6.0, entry));
    EXPECT_TRUE(enterAfter(0.0, other)) << "each entry keeps its own time";
    EXPECT_FALSE(enterAfter(6.0, entry)) << "the failed re-entry moved the window";
    EXPECT_TRUE(enterAfter(10.5, entry));
}

TEST_F(AIPlayerDecision, LeavingTheTrigger) {
    auto* delayed = MakeTrigger("Delayed", [](TriggerInfo& t) { t.isDelayedJump = true; });
    auto* climb = MakeTrigger("Climb", [](TriggerInfo& t) { t.isClimbingUp = true; });
    auto* perfect = MakeTrigger("Perfect", [](TriggerInfo& t) {
        t.isClimbingUp = true;
        t.isPerfectClimbingUp = true;
    });
    ai->SetAIHardnessLevel(0);

    // A planned jump survives leaving its trigger, with its delay cut to nothing.
    ai->OnTriggerEnter(*delayed);
    // Both conditions must hold first: without a plan and a delay above zero, the zero found after
    // leaving would prove nothing.
    ASSERT_TRUE(ai->onUpdate);
    ASSERT_GT(ai->reactionFreezeTime, 0.0f);
    ai->OnTriggerExit(*climb);  // not the current trigger: ignored
    EXPECT_GT(ai->reactionFreezeTime, 0.0f);
    ai->OnTriggerExit(*delayed);
    EXPECT_TRUE(ai->onUpdate);
    EXPECT_EQ(ai->reactionFreezeTime, 0.0f);

    // A climb draws its wall-jump delay; a perfect climb has none. Leaving ends the climb.
    ai->OnTriggerEnter(*climb);
    EXPECT_TRUE(ai->isClimbingUp);
    EXPECT_FALSE(ai->perfectClimb);
    EXPECT_GE(ai->climbingReactionFreezeTime, 0.35f - 1e-5f);
    // The perfect climb is entered while the other climb is still current, so it has to replace
    // both the flag and the delay of that climb.
    ai->OnTriggerEnter(*perfect);
    EXPECT_TRUE(ai->perfectClimb);
    // A delay left over from the climb before would be at least 0.35, so the exact 0 shows that it
    // was overwritten.
    EXPECT_EQ(ai->climbingReactionFreezeTime, 0.0f);
    ai->OnTriggerExit(*perfect);
    // Unlike the delayed jump above, a climb does not keep its plan after its trigger is left.
    EXPECT_FALSE(ai->onUpdate);
    EXPECT_FALSE(ai->isClimbingUp);
}

TEST_F(AIPlayerDecision, FirstFrameAndRaceStart) {
    ai->isDebug = true;
    runtime.RunFrame();
    EXPECT_FALSE(ai->isDebug) << "trace logging is switched off at the first frame";

    ai->onUpdate = true;
    ai->isClimbingUp = true;
    ai->isDoubleJumpActive = true;
    // No frame runs between setting the three flags and raising the event, so it is the event that
    // clears them.
    game::GameManager::GameStartedEvent.Raise(nullptr);
    EXPECT_FALSE(ai->onUpdate);
    EXPECT_FALSE(ai->isClimbingUp);
    EXPECT_FALSE(ai->isDoubleJumpActive);

    // The flag is set again after the first frame, since that frame would otherwise switch it off
    // and nothing would be logged.
    ai->isDebug = true;
    engine::LogCapture log;
    auto* trigger = MakeTrigger("Marker", nullptr);
    ai->OnTriggerEnter(*trigger);
    ai->OnTriggerExit(*trigger);
    EXPECT_TRUE(log.Contains("on trigger enter: Marker"));
    EXPECT_TRUE(log.Contains("on trigger exit: Marker"));
}

TEST_F(AIPlayerDecision, SomeMapsChangeTheDraws) {
    struct Case {
        int map;
        const char* name;
        Draw draw;
        int skill;
        float lo;
        float hi;
    };
    // Map 18 adds 0.5 to the second-jump delay: 0.6 becomes 1.1, and 0.3..0.39 becomes 0.8..0.89.
    // Map 19 scales the climb delay by 0.8, so 0.35..0.5 becomes 0.28..0.4, and maps 21 and 22
    // halve it. The rows for maps 17 and 20 and the delayed draw on map 21 show that neighbouring
    // maps and other draws keep their usual values.
    const Case cases[] = {
        {18, "second", &AIPlayerNew::GetSecondJumpDelay, 100, 1.1f, 1.1f},
        {18, "second", &AIPlayerNew::GetSecondJumpDelay, 0, 0.8f, 0.89f},
        {17, "second", &AIPlayerNew::GetSecondJumpDelay, 100, 0.6f, 0.6f},
        {19, "climb", &AIPlayerNew::GetClimbReactionTime, 0, 0.28f, 0.4f},
        {21, "climb", &AIPlayerNew::GetClimbReactionTime, 0, 0.175f, 0.25f},
        {22, "climb", &AIPlayerNew::GetClimbReactionTime, 0, 0.175f, 0.25f},
        {20, "climb", &AIPlayerNew::GetClimbReactionTime, 0, 0.35f, 0.5f},
        {21, "delayed", &AIPlayerNew::GetDelayedJumpTime, 0, 0.28f, 0.4f},
    };
    for (const Case& c : cases) {
        OnMap(c.map);
        ai->SetAIHardnessLevel(c.skill);
        const auto [low, high] = DrawRange(*ai, c.draw);
        EXPECT_NEAR(low, c.lo, (c.hi - c.lo) * 0.1f + 1e-5f) << c.name << " on map " << c.map;
        EXPECT_NEAR(high, c.hi, (c.hi - c.lo) * 0.1f + 1e-5f) << c.name << " on map " << c.map;
    }

    // From map index 15 on, every non-optional double-jump spot is double-jumped whatever the skill.
    ai->SetAIHardnessLevel(0);
    struct Spot {
        int map;
        bool optional;
        bool always;
    };
    // Map 14 tests the last index below the limit, and the optional spot on map 15 shows that the
    // rule leaves such spots to the skill.
    for (const Spot spot : {Spot{15, false, true}, Spot{14, false, false}, Spot{15, true, false}}) {
        OnMap(spot.map);
        int doubles = 0;
        // The decision is called directly, so no trigger, plan or Reset is involved. At skill 0
        // about 2 of 200 draws should say yes, well under the limit of 12.
        for (int i = 0; i < 200; ++i) doubles += ai->ShouldDoubleJump(spot.optional) ? 1 : 0;
        if (spot.always) {
            EXPECT_EQ(doubles, 200) << "map " << spot.map;
        } else {
            EXPECT_LT(doubles, 12) << "map " << spot.map << (spot.optional ? " optional" : "");
        }
    }
}

TEST_F(AIPlayerDecision, TrapsOnlyOnTheFirstLap) {
    auto* trap = MakeTrigger("Trap", [](TriggerInfo& t) { t.isTrap = true; });
    // The driver reads the lap from its controller, which is set by hand here because no race
    // wires it.
    ai->controller = ai->gameObject()->AddComponent<game::Controller>();
    ai->SetAIHardnessLevel(0);
    // About 2 of the 200 entries should be refused by a draw of 0; up to 19 are allowed.
    EXPECT_GT(CountPlans(trap, 200), 180);
    ai->controller->lapCount = 1;
    // From the next lap on no draw matters, so the count is exactly 0 even at the skill that takes
    // traps most often.
    EXPECT_EQ(CountPlans(trap, 200), 0);
}
