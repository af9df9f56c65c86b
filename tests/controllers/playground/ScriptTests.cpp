/*
 * Feeds inline JSON to PlaygroundScript::Parse and checks both outcomes: a result with a run time
 * and typed events, or an error whose message points at the faulty field. Two accepted scripts go
 * on to Apply, which queues their events into a ScriptedInputSource, and Sample then shows what
 * the game would see at chosen times. Samples are taken with rising times and step numbers,
 * because held keys and one-sample events depend on what came before.
 */
#include "game/controllers/playground/PlaygroundScript.h"

#include "engine/input/InputAxes.h"
#include "engine/input/ScriptedInputSource.h"

#include <gtest/gtest.h>

using namespace controllers;

namespace {

// The axis names Parse accepts for a "stick" event. The error table relies on "Q" being absent
// here, and the last test checks that StickNames() gives the same list, so the two must change
// together.
const std::vector<std::string> kSticks{"X", "Y"};

}  // namespace

TEST(PlaygroundScript, ReadsHoldsReleasesTapsAndSticks) {
    auto script = PlaygroundScript::Parse(
        R"({"seconds": 6, "events": [{"at": 0.5, "hold": "d"}, {"at": 2, "release": "d"}, {"at": 2.1, "tap": "space"},
                                     {"at": 3, "stick": "X", "value": 0.5}, {"at": 3.5, "hold": "left shift"}]})",
        "a.input.json", kSticks);
    // Stops the test before script-> is used on a failed result, and prints the parser's message
    // as the reason.
    ASSERT_TRUE(script.ok()) << script.error().message;
    EXPECT_EQ(script->seconds, 6.0);
    ASSERT_EQ(script->events.size(), 5u);
    EXPECT_EQ(script->events[0].kind, PlaygroundEvent::Kind::Hold);
    EXPECT_EQ(script->events[0].key, engine::KeyCode::D);
    EXPECT_EQ(script->events[1].kind, PlaygroundEvent::Kind::Release);
    EXPECT_EQ(script->events[2].kind, PlaygroundEvent::Kind::Tap);
    EXPECT_EQ(script->events[2].key, engine::KeyCode::Space);
    EXPECT_EQ(script->events[3].kind, PlaygroundEvent::Kind::Stick);
    EXPECT_EQ(script->events[3].axis, "X");
    // Exact comparison works because 0.5 has an exact binary form; a value such as 0.1 would need
    // a tolerance.
    EXPECT_EQ(script->events[3].value, 0.5f);
    EXPECT_EQ(script->events[4].key, engine::KeyCode::LeftShift);

    engine::ScriptedInputSource source;
    // The second argument shifts the whole timeline: the hold at 0.5 falls on 10.5, the release at
    // 2 on 12.0 and the tap at 2.1 on 12.1.
    script->Apply(source, 10.0);
    EXPECT_FALSE(source.Sample(10.4, 0).heldKeys.Has(engine::KeyCode::D));
    // An event counts as due when the sample time equals its own time, so D is down at exactly
    // 10.5 and up again at exactly 12.0.
    EXPECT_TRUE(source.Sample(10.5, 1).heldKeys.Has(engine::KeyCode::D));
    EXPECT_FALSE(source.Sample(12.0, 2).heldKeys.Has(engine::KeyCode::D));
    EXPECT_TRUE(source.Sample(12.1, 3).heldKeys.Has(engine::KeyCode::Space));
    EXPECT_FALSE(source.Sample(12.2, 4).heldKeys.Has(engine::KeyCode::Space)) << "a tap lasts one sample";
    // 13.0 reaches the stick event (3 + 10) but not the left shift hold, which falls on 13.5.
    const engine::RawInputState sticks = source.Sample(13.0, 5);
    ASSERT_EQ(sticks.joystickAxes.size(), 1u);
    EXPECT_EQ(sticks.joystickAxes[0].second, 0.5f);
}

TEST(PlaygroundScript, MouseEventsMoveThePointerAndScrollEventsTurnTheWheel) {
    auto script = PlaygroundScript::Parse(R"({"events": [{"at": 1, "mouse": [40, -10]}, {"at": 2, "scroll": 5}]})",
                                          "a.input.json", kSticks);
    ASSERT_TRUE(script.ok()) << script.error().message;
    ASSERT_EQ(script->events.size(), 2u);
    EXPECT_EQ(script->events[0].kind, PlaygroundEvent::Kind::Mouse);
    EXPECT_EQ(script->events[1].kind, PlaygroundEvent::Kind::Scroll);
    engine::ScriptedInputSource source;
    // Without an offset the events keep their written times, 1 and 2.
    script->Apply(source);
    (void)source.Sample(0.5, 0);
    // The first sample at or after the event's time carries the pointer's movement as a delta, not
    // as a position.
    const engine::RawInputState moved = source.Sample(1.0, 1);
    EXPECT_EQ(moved.mouseDelta.x, 40.0f);
    EXPECT_EQ(moved.mouseDelta.y, -10.0f);
    EXPECT_EQ(source.Sample(2.0, 2).scrollDelta, 5.0f);
    // The wheel turn belongs to one sample: 5 at 2.0, then 0 at 2.5 with no event in between to
    // reset it.
    EXPECT_EQ(source.Sample(2.5, 3).scrollDelta, 0.0f);

    // Each text breaks one rule: the mouse needs two numbers, a scroll of 500 is out of range, and
    // "value" may not stand beside "mouse".
    for (const char* bad : {R"({"events": [{"at": 1, "mouse": [40]}]})", R"({"events": [{"at": 1, "scroll": 500}]})",
                            R"({"events": [{"at": 1, "mouse": [1, 2], "value": 1}]})"}) {
        EXPECT_FALSE(PlaygroundScript::Parse(bad, "a.input.json", kSticks).ok()) << bad;
    }
}

TEST(PlaygroundScript, AnEmptyTimelineRunsTheDefaultTime) {
    // Both fields are optional, so an empty object is a valid script and not an error.
    auto script = PlaygroundScript::Parse("{}", "a.input.json", kSticks);
    ASSERT_TRUE(script.ok());
    EXPECT_EQ(script->seconds, PlaygroundScript::kDefaultSeconds);
    EXPECT_TRUE(script->events.empty());
}

TEST(PlaygroundScript, ErrorsNameTheFileTheEventAndTheField) {
    // One faulty script and the text its error must contain. Entries without the file name check
    // only the part from the event on.
    struct Case {
        const char* text;
        const char* message;
    };
    for (const Case& c : {
             // Events are numbered from zero and the first one here is valid, so the error must
             // name /events/1.
             Case{R"({"events": [{"at": 1, "hold": "d"}, {"at": 1, "hold": "dd"}]})",
                  "a.input.json: /events/1: field 'hold': 'dd' is no key name of the input settings"},
             Case{R"({"events": [{"at": 1, "tap": "none"}]})",
                  "a.input.json: /events/0: field 'tap': 'none' is no key"},
             Case{R"({"events": [{"hold": "d"}]})", "a.input.json: /events/0: field 'at': required field is missing"},
             Case{R"({"events": [{"at": -1, "hold": "d"}]})", "a.input.json: /events/0: field 'at': -1 is not a time"},
             Case{R"({"events": [{"at": "soon", "hold": "d"}]})",
                  "a.input.json: /events/0: field 'at': expected a number"},
             Case{R"({"events": [{"at": 1, "hold": "d", "tap": "e"}]})", "/events/0: an event needs exactly one of"},
             Case{R"({"events": [{"at": 1}]})", "/events/0: an event needs exactly one of"},
             Case{R"({"events": [{"at": 1, "stick": "Q", "value": 0.5}]})",
                  "/events/0: field 'stick': 'Q' is no joystick axis of the input settings"},
             Case{R"({"events": [{"at": 1, "stick": "X", "value": 2}]})",
                  "/events/0: field 'value': 2 is outside -1 .. 1"},
             Case{R"({"events": [{"at": 1, "stick": "X"}]})", "/events/0: field 'value': required field is missing"},
             Case{R"({"events": [{"at": 1, "hold": "d", "value": 1}]})",
                  "/events/0: field 'value': only a stick event"},
             Case{R"({"events": [{"at": 1, "hold": "d", "when": 2}]})", "/events/0: field 'when': unknown field"},
             Case{R"({"events": [5]})", "a.input.json: /events/0: expected an object, got number"},
             Case{R"({"events": {}})", "a.input.json: field 'events': expected an array, got object"},
             Case{R"({"seconds": 0})", "a.input.json: field 'seconds': 0 is not a duration"},
             Case{R"({"seconds": 5000})", "a.input.json: field 'seconds': 5000 is not a duration"},
             Case{R"({"secs": 5})", "a.input.json: field 'secs': unknown field"},
             Case{R"([1])", "a.input.json: expected an object, got array"},
             Case{R"({"events": [)", "a.input.json: line 1"},
         }) {
        auto script = PlaygroundScript::Parse(c.text, "a.input.json", kSticks);
        ASSERT_FALSE(script.ok()) << c.text;
        EXPECT_NE(script.error().message.find(c.message), std::string::npos)
            << c.text << "\n  gave: " << script.error().message;
    }
}

TEST(PlaygroundScript, SticksAreTheJoystickAxesOfTheInputSettings) {
    EXPECT_EQ(StickNames(), (std::vector<std::string>{"X", "Y"}));
}
