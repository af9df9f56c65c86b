/*
 * Checks how the core picks a climbing profile, copies its settings into working values, and
 * switches scripts on grab and release. The cursor tests advance through the profile list and look
 * at which entry becomes active and which condition holds it in place. The script tests set the
 * holding flag by hand and call the toggle directly, so grab and release can be tried without a
 * wall. Expected results depend on the default profile, which the first test pins down.
 */
#include "ClimbFixture.h"

#include "engine/core/Debug.h"

namespace climbtest {
namespace {

// A script that only exists to be switched on and off by name.
class LedgeClimbController : public engine::Script {
    ENGINE_COMPONENT(LedgeClimbController)
};
class GrabHelper : public engine::Script {
    ENGINE_COMPONENT(GrabHelper)
};

// Everything but the tag keeps its default, including the LedgeClimbController entry in the list
// of scripts to disable.
controllers::Climbing Profile(const std::string& tag) {
    controllers::Climbing p;
    p.climbableTag = tag;
    return p;
}

// Other tests rely on these values without setting them, such as the speed of 4, so a changed
// default shows up here first.
TEST_F(ClimbTest, NewProfileDefaults) {
    const controllers::Climbing p;
    EXPECT_EQ(p.climbableTag, "Ladder");
    EXPECT_TRUE(p.climbVertically);
    EXPECT_FALSE(p.climbHorizontally);
    EXPECT_FLOAT_EQ(p.climbMovementSpeed, 4.0f);
    EXPECT_TRUE(p.moveInBursts);
    EXPECT_FLOAT_EQ(p.burstLength, 1.0f);
    EXPECT_TRUE(p.stopAtSides);
    EXPECT_TRUE(p.dropOffAtFloor);
    EXPECT_TRUE(p.pullUpAtTop);
    EXPECT_FLOAT_EQ(p.pullUpSpeed, 4.0f);
    EXPECT_EQ(p.scriptsToDisableOnGrab, std::vector<std::string>{"LedgeClimbController"});
    EXPECT_TRUE(p.walkingOffOfClimbableSurface.allowGrabbingOnAfterWalkingOffLedge);
}

TEST_F(ClimbTest, WorkingCopiesShiftTheSettingsAndFollowTheBodyAxes) {
    MakeClimber(Vector3::zero(), false);
    climber->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // A setting of 0 makes the shift itself visible: the working length becomes 0 - 0.5 = -0.5.
    climber->climbing[0].climbingSurfaceDetectorsLength = 0.0f;
    climber->climbing[0].pullUpLocationForward = 2.0f;
    climber->core.LoadClimbingProfile(*climber);
    const ClimbingCore& c = climber->core;
    EXPECT_FLOAT_EQ(c.surfaceDetectorsLength, -0.5f);
    EXPECT_FLOAT_EQ(c.surfaceDetectorsHeight, -0.18f);
    EXPECT_FLOAT_EQ(c.sideDetectorsWidth, -0.25f);
    EXPECT_EQ(c.climbableTag2, "Ladder");
    EXPECT_NEAR(c.surfaceDetectorsUpOffset.y, 0.2f, 1e-6f);
    EXPECT_NEAR(c.pullUpForwardOffset.x, 2.0f, 1e-5f);  // forward is +x after the turn
    EXPECT_NEAR(c.grabBackOnBelowUpOffset.y, 0.07f, 1e-6f);
}

// The cursor moves before the profile is taken, so a climber starting at 0 gets 1 first and wraps
// to 0 after 2. The tag check shows that advancing also refreshes the working copies, since the
// test never loads the profile itself.
TEST_F(ClimbTest, FreeClimberOffersEachProfileInTurn) {
    MakeClimber(Vector3::zero(), false);
    climber->climbing = {Profile("A"), Profile("B"), Profile("C")};
    std::vector<int> active;
    for (int i = 0; i < 5; ++i) {
        climber->core.AdvanceClimbingProfileCursor(*climber);
        active.push_back(climber->core.activeClimbingProfile);
    }
    EXPECT_EQ(active, (std::vector<int>{1, 2, 0, 1, 2}));
    EXPECT_EQ(climber->core.climbableTag2, "C");

    // A surface test holds the profile while the cursor moves on.
    climber->core.thirdTest = true;
    // The cursor wraps from 2 to 0 while the active profile stays at 2, so the two indexes can
    // differ as long as a surface test is true.
    climber->core.AdvanceClimbingProfileCursor(*climber);
    EXPECT_EQ(climber->core.climbingProfileCursor, 0);
    EXPECT_EQ(climber->core.activeClimbingProfile, 2);
}

TEST_F(ClimbTest, OneStepAdvancesTheCursorFiveTimes) {
    MakeClimber(Vector3(0.0f, 0.0f, -5.0f));
    climber->climbing = {Profile("A"), Profile("B"), Profile("C")};
    Steps(1);
    EXPECT_EQ(climber->core.climbingProfileCursor, 2);  // 0 + 5, wrapped by 3
}

// Only the third tag matches the wall. If the cursor could still change the active profile during
// the climb, the next steps would look for Rope or Pole and lose the surface.
TEST_F(ClimbTest, SurfaceGrabbedWithTheThirdProfileKeepsItUntilRelease) {
    Load("wall.json");
    MakeClimber(Vector3(0.0f, 0.0f, -0.6f));
    climber->climbing = {Profile("Rope"), Profile("Pole"), Profile("Ladder")};
    ASSERT_TRUE(GrabWall());
    for (int i = 0; i < 20; ++i) {
        Steps(1);
        EXPECT_EQ(climber->core.activeClimbingProfile, 2) << "step " << i;
    }
}

TEST_F(ClimbTest, ShortenedProfileListIsIndexedWithinItsLength) {
    MakeClimber(Vector3::zero(), false);
    climber->climbing = {Profile("A"), Profile("B"), Profile("C")};
    // Both indexes point at the last of three entries, and the list then shrinks to one. Index 2
    // would read past its end, so both must come back to 0 even though the climber is holding on,
    // which otherwise freezes the active profile.
    climber->core.activeClimbingProfile = 2;
    climber->core.climbingProfileCursor = 2;
    climber->core.currentlyClimbingWall = true;  // holding: the active profile stays
    climber->climbing.resize(1);
    climber->core.LoadClimbingProfile(*climber);
    climber->core.AdvanceClimbingProfileCursor(*climber);
    EXPECT_EQ(climber->core.activeClimbingProfile, 0);
    EXPECT_EQ(climber->core.climbingProfileCursor, 0);
    EXPECT_EQ(climber->core.climbableTag2, "A");
}

// Gives the climber one script that starts enabled and one that starts disabled, so a switch in
// either direction can be seen.
class ScriptToggleTest : public ClimbTest {
protected:
    void SetUp() override {
        MakeClimber(Vector3::zero(), false);
        ledge = climber->gameObject()->AddComponent<LedgeClimbController>();
        helper = climber->gameObject()->AddComponent<GrabHelper>();
        helper->SetEnabled(false);
    }
    // Stands in for a change of grip: the toggle compares this flag with what it has already
    // applied, so repeating the same value must do nothing.
    void Hold(bool held) {
        climber->core.currentlyClimbingWall = held;
        climber->core.ToggleScriptsOnGrab(*climber);
    }
    // Plain pointers to components that sit on the climber's object; the fixture does not delete
    // them.
    LedgeClimbController* ledge = nullptr;
    GrabHelper* helper = nullptr;
};

// The list to disable is left at its default, which already names LedgeClimbController. Release
// applies the opposite of each list: what was disabled comes back on, and what was enabled goes
// off.
TEST_F(ScriptToggleTest, GrabSwitchesTheListedScriptsAndReleaseSwitchesThemBack) {
    climber->climbing[0].scriptsToEnableOnGrab = {"GrabHelper"};
    climber->core.LoadClimbingProfile(*climber);
    Hold(true);
    EXPECT_FALSE(ledge->enabled());
    EXPECT_TRUE(helper->enabled());
    Hold(true);  // once per grab
    EXPECT_FALSE(ledge->enabled());
    Hold(false);
    EXPECT_TRUE(ledge->enabled());
    EXPECT_FALSE(helper->enabled());
}

// The second profile lists GrabHelper as the script to disable. If release read the lists of the
// profile active at that moment, it would turn GrabHelper on and leave LedgeClimbController off.
TEST_F(ScriptToggleTest, ReleaseReversesTheListsAppliedAtTheGrab) {
    controllers::Climbing other = Profile("Pole");
    other.scriptsToDisableOnGrab = {"GrabHelper"};
    climber->climbing.push_back(other);
    climber->core.LoadClimbingProfile(*climber);
    Hold(true);
    ASSERT_FALSE(ledge->enabled());
    // The player lets go and another profile becomes active before the release pass.
    climber->core.activeClimbingProfile = 1;
    climber->core.LoadClimbingProfile(*climber);
    Hold(false);
    EXPECT_TRUE(ledge->enabled());
    EXPECT_FALSE(helper->enabled());  // never switched by the grab, left alone at release
}

TEST_F(ScriptToggleTest, MissingScriptIsReportedOnceAtEachGrabAndNeverAtRelease) {
    engine::LogCapture log;
    climber->climbing[0].scriptsToDisableOnGrab = {"LedgeClimbController", "Grapple"};
    climber->climbing[0].scriptsToEnableOnGrab = {"Hook"};
    climber->core.LoadClimbingProfile(*climber);
    // The list to disable is handled before the list to enable, so the messages come in this
    // order. LedgeClimbController is present and adds no line.
    const std::vector<std::string> expected{
        "<color=red>The script to disable on grab named: </color>\"Grapple\"<color=red> was not found on the "
        "player</color>",
        "<color=red>The script to enable on grab named: </color>\"Hook\"<color=red> was not found on the "
        "player</color>"};
    const auto lines = [&] {
        std::vector<std::string> out;
        for (const auto& entry : log.entries()) out.push_back(entry.message);
        return out;
    };
    Hold(true);
    Hold(true);
    EXPECT_EQ(lines(), expected);
    // Release passes over the missing names silently, so the count stays at 2. The next grab
    // reports both again, which makes 4.
    Hold(false);
    EXPECT_EQ(lines().size(), 2u);
    Hold(true);
    EXPECT_EQ(lines().size(), 4u);
}

// The climber does have a Transform, but the lookup accepts only scripts, so the name is reported
// as not found.
TEST_F(ScriptToggleTest, EngineComponentsOfAListedNameDoNotCount) {
    engine::LogCapture log;
    climber->climbing[0].scriptsToDisableOnGrab = {"Transform"};
    climber->core.LoadClimbingProfile(*climber);
    Hold(true);
    EXPECT_TRUE(log.Contains("\"Transform\""));
}

}  // namespace
}  // namespace climbtest
