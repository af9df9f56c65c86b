/*
 * Feeds timed key, touch and mouse events to a scripted source and checks what Input reports frame
 * by frame. Events carry a time, and a frame takes in those due by its sample time, so tests can
 * queue a whole script before the first step. Much of the code is about edges: a press or release
 * must be visible for exactly one frame, however events fall between samples.
 */
#include "InputFixture.h"

#include "engine/core/Debug.h"

#include <vector>

using namespace engine;

namespace {

// Held, down and up of one key in the current frame, as a short string: "H", "D", "U" or "-".
std::string Flags(KeyCode key) {
    // Flags are added in the fixed order D, H, U, so a frame with a fresh press reads "DH". A
    // release frame reads "U" alone, as the key is no longer held then.
    std::string flags;
    if (Input::GetKeyDown(key)) flags += 'D';
    if (Input::GetKey(key)) flags += 'H';
    if (Input::GetKeyUp(key)) flags += 'U';
    return flags.empty() ? "-" : flags;
}

using KeysTest = InputTest;

}  // namespace

TEST_F(KeysTest, DownAndUpLastExactlyOneWholeFrame) {
    source_->PressKey(TimeOf(1), KeyCode::Space);
    source_->ReleaseKey(TimeOf(4), KeyCode::Space);
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        Step();
        seen.push_back(Flags(KeyCode::Space));
        // Asking again in the same frame (another fixed step) gives the same answer.
        EXPECT_EQ(Flags(KeyCode::Space), seen.back());
    }
    // The press at frame 1 counts as held at once, and the release at frame 4 ends the hold in
    // that same frame.
    EXPECT_EQ(seen, (std::vector<std::string>{"-", "DH", "H", "H", "U", "-"}));
}

TEST_F(KeysTest, NamesButtonsAndMouseButtonsReadTheSameKeys) {
    source_->PressKey(TimeOf(0), KeyCode::Space);
    source_->PressKey(TimeOf(0), KeyCode::Mouse0);
    Step();
    // One press of Space has to show up through the key name and through the "Jump" button alike,
    // since they read the same key state.
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Fire1"));  // alt positive: mouse 0
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    // An index with no pressed button behind it just reads as not held.
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_TRUE(Input::anyKeyDown());
    // The next frame has no new events: held states stay true while the down states drop.
    Step();
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::anyKey());
    EXPECT_FALSE(Input::anyKeyDown());
}

TEST_F(KeysTest, TapsShorterThanAFrameAreSeenForOneFrame) {
    // Between the samples of frames 2 and 3, and one exactly on frame 5's sample time.
    source_->TapKey(TimeOf(2) + 0.001, KeyCode::A, 0.002);
    source_->TapKey(TimeOf(5), KeyCode::B);
    // Finger taps follow the same rule as keys. Down and up both fall before frame 3, so the touch
    // is reported there and its end is put off to frame 4, where it still counts as a touch.
    source_->Tap(TimeOf(2) + 0.004, 10.0f, 20.0f);
    std::vector<std::string> a;
    std::vector<std::string> b;
    std::vector<int> touchCounts;
    for (int i = 0; i < 8; ++i) {
        Step();
        a.push_back(Flags(KeyCode::A));
        b.push_back(Flags(KeyCode::B));
        touchCounts.push_back(Input::touchCount());
    }
    // Both events of A are due by frame 3. Applying them together would hide the tap, so the press
    // shows in frame 3 and the release in frame 4.
    EXPECT_EQ(a, (std::vector<std::string>{"-", "-", "-", "DH", "U", "-", "-", "-"}));
    EXPECT_EQ(b, (std::vector<std::string>{"-", "-", "-", "-", "-", "DH", "U", "-"}));
    EXPECT_EQ(touchCounts, (std::vector<int>{0, 0, 0, 1, 1, 0, 0, 0}));  // Began, then Ended
}

TEST_F(KeysTest, EventsOnAFrameTimeApplyOnThatFrameOfAnAccumulatingClock) {
    source_->PressKey(1.0, KeyCode::Return);
    double clock = 0.0;
    int frame = 0;
    // Adding 0.1 ten times in doubles gives 0.9999999999999999. The loop samples up to about 0.9
    // and leaves that sum in clock for the frame below, which must still take the event set for
    // 1.0.
    for (; frame < 10; ++frame, clock += 0.1) Input::BeginFrame(clock, frame, 0.1f);
    ASSERT_LT(clock, 1.0);  // ten steps of 0.1 fall just short of one second
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
    Input::BeginFrame(clock, frame, 0.1f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
}

TEST_F(KeysTest, ReleaseAndPressAgainWithinOneFrameKeepsTheKeyHeld) {
    source_->PressKey(TimeOf(0), KeyCode::W);
    source_->ReleaseKey(TimeOf(0), KeyCode::W);
    source_->PressKey(TimeOf(0), KeyCode::W);
    // The second step matters: a release held back for the next frame, as with a short tap, would
    // show there as "U". The later press has to cancel it.
    Steps(2);
    EXPECT_EQ(Flags(KeyCode::W), "H");
}

TEST_F(KeysTest, ResetInputAxesClearsTheFrameAndHeldKeysComeBackWithoutADown) {
    source_->PressKey(TimeOf(0), KeyCode::D);
    Steps(10);
    EXPECT_GT(Input::GetAxis("Horizontal"), 0.0f);
    // Clears what the current frame reports, not the source: the key is still down there. The next
    // step therefore finds it held again, but without a down edge, and the axis restarts from 0.
    Input::ResetInputAxes();
    EXPECT_EQ(Flags(KeyCode::D), "-");
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    Step();
    EXPECT_EQ(Flags(KeyCode::D), "H");
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 3.0f * kDelta, 1e-6f);  // rising again from 0
}

TEST_F(KeysTest, TouchPhasesFollowTheFinger) {
    source_->TouchDown(TimeOf(1), 0, 100.0f, 200.0f);
    source_->TouchMove(TimeOf(2), 0, 110.0f, 195.0f);
    source_->TouchUp(TimeOf(4), 0);
    // Queued after an event with a later time, so the source must deliver by time and not by the
    // order of the calls.
    source_->TouchDown(TimeOf(2), 3, 50.0f, 50.0f);  // a second finger, listed by id
    source_->TouchCancel(TimeOf(3), 3);

    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (ScreenPoint{100.0f, 200.0f}));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (ScreenPoint{}));

    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is measured against the previous frame: 110 - 100 = 10 and 195 - 200 = -5.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (ScreenPoint{10.0f, -5.0f}));
    // GetTouch takes a position in the list, not a finger id, so finger 3 is found at index 1.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);

    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    // Without an event in this frame the finger stays listed, with its delta back at zero.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (ScreenPoint{}));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);

    Step();
    ASSERT_EQ(Input::touchCount(), 1);  // the canceled finger does not also end
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The release carries no position, so the last known one is kept.
    EXPECT_EQ(Input::GetTouch(0).position, (ScreenPoint{110.0f, 195.0f}));

    Step();
    EXPECT_EQ(Input::touchCount(), 0);
    LogCapture capture;
    // An index past the end gives a placeholder with finger id -1 and phase Canceled. The two
    // calls here log one warning between them.
    EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(capture.Count(LogType::Warning), 1);
}

TEST_F(KeysTest, MouseMotionFeedsTheMouseAxes) {
    source_->MoveMouse(TimeOf(0), 100.0f, 100.0f);
    source_->MoveMouse(TimeOf(1), 130.0f, 90.0f);
    source_->Scroll(TimeOf(1), 2.0f);
    Steps(2);
    EXPECT_EQ(Input::mousePosition(), (ScreenPoint{130.0f, 90.0f}));
    EXPECT_EQ(Input::mouseDelta(), (ScreenPoint{30.0f, -10.0f}));
    // The default mouse axes scale motion by 0.1: 30 becomes 3, -10 becomes -1 and a scroll of 2
    // becomes 0.2. The frame time plays no part.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    Step();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);  // no motion, no value: mouse axes do not coast
    EXPECT_EQ(Input::mouseScrollDelta(), 0.0f);
}

TEST_F(KeysTest, UnknownNamesReadAsNothingAndWarnOncePerName) {
    LogCapture capture;
    for (int i = 0; i < 3; ++i) {
        Step();
        EXPECT_EQ(Input::GetAxis("Jmup"), 0.0f);
        EXPECT_FALSE(Input::GetButtonDown("Jmup"));
        EXPECT_FALSE(Input::GetKey("spcae"));
        EXPECT_EQ(Input::GetAxisRaw("Sideways"), 0.0f);
    }
    // Twelve lookups over three frames give three warnings, one for each distinct name. "Jmup" is
    // asked for both as an axis and as a button but is reported once.
    EXPECT_EQ(capture.Count(LogType::Warning), 3);
    EXPECT_TRUE(capture.Contains("'Jmup'"));
    EXPECT_TRUE(capture.Contains("'spcae'"));
    EXPECT_TRUE(capture.Contains("'Sideways'"));
}

TEST_F(KeysTest, ALongFedTimelineSeesEveryTapOnceAndInItsFrame) {
    // Fed as an autopilot feeds it: a tap a few frames ahead every other frame, and now and then a
    // late one for a time already sampled, which lands in the next frame. Thousands of events pass
    // through, so the applied ones are dropped along the way.
    constexpr int kFrames = 3000;
    std::vector<int> ahead, late;
    std::vector<int> seenAhead, seenLate;
    for (int frame = 0; frame < kFrames; ++frame) {
        if (frame % 2 == 0) {
            source_->TapKey(TimeOf(frame + 3), KeyCode::Space);
            // Taps due after the last frame are not expected to be seen: the one queued at frame
            // 2998 is for 3001 and stays in the source.
            if (frame + 3 < kFrames) ahead.push_back(frame + 3);
        }
        // Hits frames 50, 147, 244 and so on. The tap is dated five frames back but queued before
        // this frame's step, so its down edge is expected in this very frame.
        if (frame % 97 == 50) {
            source_->TapKey(TimeOf(frame - 5), KeyCode::A);
            late.push_back(frame);
        }
        Step();
        if (Input::GetKeyDown(KeyCode::Space)) seenAhead.push_back(frame);
        if (Input::GetKeyDown(KeyCode::A)) seenLate.push_back(frame);
    }
    // Comparing whole lists catches a lost tap, a repeated one and one seen in the wrong frame.
    EXPECT_EQ(seenAhead, ahead);
    EXPECT_EQ(seenLate, late);
    EXPECT_EQ(source_->pendingEvents(), 2u) << "the press and release of the tap at frame 3001";
}
