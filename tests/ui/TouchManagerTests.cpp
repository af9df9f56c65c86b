// The touch manager: one record per frame of the first finger, raised as began, moved, ended.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Camera.h"
#include "game/boot/GameBoot.h"
#include "game/ui/TouchManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using game::TouchData;
using game::TouchState;

// All three events write to one list, so a test can check their order and total number as well as
// their contents. Touches come from a script stamped in game time, and each Frame call consumes
// what has fallen due.
class TouchManagerTest : public ::testing::Test {
protected:
    TouchManagerTest() {
        // Not an ASSERT, because fatal assertions return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(boot.Start({}).ok());
        input = std::make_shared<engine::ScriptedInputSource>();
        engine::Input::SetSource(input);
        engine::GameObject* eye = engine::GameObject::Create("TouchCamera");
        // Off the origin, so a world position that ignored the camera would not pass as the right
        // one.
        eye->transform()->SetPosition({3.0f, 2.0f, -10.0f});
        camera = eye->AddComponent<engine::Camera>();
        camera->orthographic = true;
        touches = engine::GameObject::Create("Touches")->AddComponent<game::TouchManager>();
        touches->touchEventCamera = camera;
        touches->onTouchBegan.Add([this](TouchData d) { seen.push_back(d); });
        touches->onTouchMoved.Add([this](TouchData d) { seen.push_back(d); });
        touches->onTouchEnded.Add([this](TouchData d) { seen.push_back(d); });
        // One frame without a finger gets the manager running before a test's first touch.
        Frame();
    }
    // The input source is global, so it is taken out before the next test.
    ~TouchManagerTest() override { engine::Input::SetSource(nullptr); }

    void Frame() { boot.runtime().RunFrame(); }
    // Game time of the next frame, for the input timeline.
    double Next() const { return engine::Time::timeAsDouble() + 1.0 / 60.0; }
    // Drops the depth, as touch records hold flat positions.
    engine::Vector2 World(float x, float y) const {
        const engine::Vector3 w = camera->ScreenToWorldPoint({x, y, 0.0f});
        return {w.x, w.y};
    }

    game::GameBoot boot;
    std::shared_ptr<engine::ScriptedInputSource> input;
    engine::Camera* camera = nullptr;
    game::TouchManager* touches = nullptr;
    std::vector<TouchData> seen;
};

// Five frames give four records: started, moved, moved with zero deltas, ended. The last frame has
// no finger and adds nothing.
TEST_F(TouchManagerTest, ATouchIsStartedThenMovedEachFrameHeldThenEndedWithTheLastPositions) {
    const float cx = static_cast<float>(engine::Screen::width()) * 0.5f;
    const float cy = static_cast<float>(engine::Screen::height()) * 0.5f;
    input->TouchDown(Next(), 0, cx, cy);
    Frame();
    input->TouchMove(Next(), 0, cx + 40.0f, cy + 10.0f);
    Frame();
    Frame();  // held still
    input->TouchUp(Next(), 0);
    Frame();
    Frame();  // no finger: nothing raised

    // Fatal, because the checks below index the list up to 3.
    ASSERT_EQ(seen.size(), 4u);
    const TouchState states[] = {TouchState::Started, TouchState::Moved, TouchState::Moved, TouchState::Ended};
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i].state, states[i]) << i;

    EXPECT_EQ(seen[0].screenStart, engine::Vector2(cx, cy));
    EXPECT_EQ(seen[0].worldStart, engine::Vector2(3.0f, 2.0f)) << "the screen centre is under the camera";
    EXPECT_EQ(seen[1].screenDelta, engine::Vector2(40.0f, 10.0f));
    // The world delta is the difference of two converted points, not a converted screen delta,
    // which would bring in the camera's own position.
    EXPECT_EQ(seen[1].worldDelta, World(cx + 40.0f, cy + 10.0f) - World(cx, cy));
    EXPECT_EQ(seen[2].screenDelta, engine::Vector2(0.0f, 0.0f)) << "held still: a Moved with zero deltas";
    EXPECT_EQ(seen[2].worldDelta, engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(seen[3].screenLast, engine::Vector2(cx + 40.0f, cy + 10.0f)) << "ended: the last sample's place";
    EXPECT_EQ(seen[3].worldLast, World(cx + 40.0f, cy + 10.0f));
    EXPECT_EQ(seen[3].screenStart, engine::Vector2(cx, cy));
    EXPECT_EQ(touches->touch.state, TouchState::NotActive);
}

// The second finger lands in the same frame as the first and then moves alone. The record must
// still show the first finger at (100, 100) with no movement.
TEST_F(TouchManagerTest, OnlyTheFirstFingerCountsAndASecondManagerGoes) {
    input->TouchDown(Next(), 0, 100.0f, 100.0f);
    input->TouchDown(Next(), 1, 500.0f, 500.0f);
    Frame();
    input->TouchMove(Next(), 1, 600.0f, 650.0f);
    Frame();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].state, TouchState::Moved);
    EXPECT_EQ(seen[1].screenLast, engine::Vector2(100.0f, 100.0f));
    EXPECT_EQ(seen[1].screenDelta, engine::Vector2(0.0f, 0.0f));

    // A Ref turns false once its object is destroyed, while a raw pointer would be left dangling
    // and could not be tested.
    engine::Ref<engine::GameObject> second = engine::GameObject::Create("Second");
    second->AddComponent<game::TouchManager>();
    Frame();
    EXPECT_FALSE(second) << "a second touch manager destroys itself";
    EXPECT_EQ(game::TouchManager::Instance(), touches);
    EXPECT_EQ(seen.size(), 3u) << "only the first one raised the held finger";
}

}  // namespace
