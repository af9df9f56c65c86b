/*
 * Checks how key, mouse and stick settings become axis values, and how those settings are parsed
 * and loaded. The fixture tests queue timed events on a scripted source, then step frames of 1/60
 * s and read the axes after each one. The file tests use no fixture, so they reset the static
 * Input state and the data root themselves.
 */
#include "InputFixture.h"

#include "engine/core/Debug.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"

#include <unistd.h>
#include <fstream>

using namespace engine;
using nlohmann::json;

namespace {

using AxesTest = InputTest;

}  // namespace

// A sensitivity of 6 per second adds 0.1 a frame, so the value is 1 after ten frames and is
// clamped there for two more. After the release at frame 12, a gravity of 2 takes off 1/30 a
// frame.
TEST_F(AxesTest, KeyAxisRisesWithSensitivityAndFallsWithGravity) {
    Input::SetAxes(ParseAxes(json::parse(R"({"axes": [
        {"name": "Slide", "negative": "q", "positive": "e", "gravity": 2, "sensitivity": 6}]})"),
                             "t")
                       .value());
    source_->PressKey(TimeOf(0), KeyCode::E);
    source_->ReleaseKey(TimeOf(12), KeyCode::E);
    for (int i = 0; i < 12; ++i) {
        Step();
        EXPECT_EQ(Input::GetAxisRaw("Slide"), 1.0f) << i;  // raw is the target at once
        EXPECT_NEAR(Input::GetAxis("Slide"), std::min(1.0f, (i + 1) * 6.0f * kDelta), 1e-5f) << i;
    }
    EXPECT_EQ(Input::GetAxis("Slide"), 1.0f);  // reached after 10 frames and held there
    for (int i = 0; i < 5; ++i) {
        Step();
        EXPECT_EQ(Input::GetAxisRaw("Slide"), 0.0f);
        EXPECT_NEAR(Input::GetAxis("Slide"), 1.0f - (i + 1) * 2.0f * kDelta, 1e-5f) << i;
    }
}

TEST_F(AxesTest, SnapJumpsToZeroWhenTheDirectionReverses) {
    for (const bool snap : {true, false}) {
        // Each pass starts again at frame 0 with a fresh source, so no events or axis value carry
        // over from the pass before.
        Input::Reset();
        auto source = std::make_shared<ScriptedInputSource>();
        Input::SetSource(source);
        json document = json::parse(R"({"axes": [
            {"name": "Side", "negative": "left", "positive": "right", "gravity": 3, "sensitivity": 3}]})");
        document["axes"][0]["snap"] = snap;
        ASSERT_TRUE(Input::LoadAxes(document).ok());
        source->PressKey(0.0, KeyCode::RightArrow);
        source->ReleaseKey(10 / 60.0, KeyCode::RightArrow);
        source->PressKey(10 / 60.0, KeyCode::LeftArrow);
        // Frames 0 to 9 raise the value by 3/60 = 0.05 each, to 0.5. Frame 10 sees the release and
        // the opposite press together, so the direction flips without a neutral frame between.
        for (int frame = 0; frame <= 10; ++frame) Input::BeginFrame(frame / 60.0, frame, kDelta);
        EXPECT_EQ(Input::GetAxisRaw("Side"), -1.0f);
        // From +0.5: with snap the value restarts at 0, without it walks down from 0.5.
        EXPECT_NEAR(Input::GetAxis("Side"), snap ? -0.05f : 0.45f, 1e-5f) << snap;
    }
}

TEST_F(AxesTest, OppositeKeysCancelAndInvertFlips) {
    Input::SetAxes(ParseAxes(json::parse(R"({"axes": [
        {"name": "Lean", "negative": "a", "positive": "d", "altPositive": "right", "invert": true,
         "gravity": 1000, "sensitivity": 1000}]})"),
                             "t")
                       .value());
    // The alternative positive key alone gives +1, which invert turns into -1. A sensitivity of
    // 1000 covers the full range within one frame, so the smoothed value is there at once. When A
    // joins in frame 1, the two directions add up to 0.
    source_->PressKey(TimeOf(0), KeyCode::RightArrow);
    source_->PressKey(TimeOf(1), KeyCode::A);
    Step();
    EXPECT_EQ(Input::GetAxis("Lean"), -1.0f);
    Step();
    EXPECT_EQ(Input::GetAxisRaw("Lean"), 0.0f);
}

TEST_F(AxesTest, SharedNamesReadTheLargestEntryAndSticksHaveADeadZone) {
    // These readings use the default axes, where "Horizontal" has both a key entry and a stick
    // entry. The entry with the largest magnitude wins, with its sign kept.
    source_->SetAxis(TimeOf(0), "X", 0.1f);  // inside the stick's dead zone
    source_->SetAxis(TimeOf(1), "X", -0.6f);
    source_->PressKey(TimeOf(1), KeyCode::RightArrow);
    source_->PressKey(TimeOf(2), KeyCode::JoystickButton3);
    Step();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.6f);  // stick beats the keys' first 0.05
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);      // raw: the keys' full target beats 0.6
    Step();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));  // the second "Jump" entry: gamepad button 3
}

TEST_F(AxesTest, SettingsErrorsNameTheFileTheAxisAndTheField) {
    struct Case {
        const char* document;
        const char* message;
    };
    // Each message runs from file to JSON path to field to reason. The first case puts the mistake
    // in the second entry, to prove that the path carries the entry's own index, /axes/1.
    const Case cases[] = {
        {R"({"axes": [{"name": "A"}, {"name": "B", "positive": "lefty"}]})",
         "config/input.json: /axes/1: field 'positive': unknown key name 'lefty'"},
        {R"({"axes": [{"name": "A", "gravity": "fast"}]})",
         "config/input.json: /axes/0: field 'gravity': expected a number, got string"},
        {R"({"axes": [{"name": "A", "sensitivty": 3}]})",
         "config/input.json: /axes/0: field 'sensitivty': unknown field"},
        {R"({"axes": [{"name": "A", "type": "wheel"}]})",
         "config/input.json: /axes/0: field 'type': unknown axis type 'wheel' (keys, mouse or joystick)"},
        {R"({"axes": [{"name": "A", "type": "mouse", "axis": "Z"}]})",
         "config/input.json: /axes/0: field 'axis': unknown mouse axis 'Z' (X, Y or ScrollWheel)"},
        {R"({"axes": [{"name": "A", "type": "joystick"}]})",
         "config/input.json: /axes/0: field 'axis': a joystick axis needs the name of its stick axis"},
        {R"({"axes": [{"name": "A", "gravity": -1}]})",
         "config/input.json: /axes/0: field 'gravity': must not be negative"},
        {R"({"axes": [{"positive": "a"}]})", "config/input.json: /axes/0: field 'name': required field is missing"},
        {R"({"axes": [3]})", "config/input.json: /axes/0: expected an object, got number"},
        {R"({"axis": []})", "config/input.json: field 'axes': required field is missing"},
    };
    for (const Case& c : cases) {
        auto result = ParseAxes(json::parse(c.document), "config/input.json");
        // Asserted, not just expected, because the next line reads the error and a successful
        // result has none to compare.
        ASSERT_FALSE(result.ok()) << c.document;
        EXPECT_EQ(result.error().message, c.message);
    }
    // A refused document leaves the settings in force.
    EXPECT_FALSE(Input::LoadAxes(json::parse(cases[0].document)).ok());
    EXPECT_EQ(Input::axes(), DefaultAxes());
}

TEST(InputSettingsFile, ShippedFileMatchesTheBuiltInSettings) {
    Input::Reset();
    Resources::SetDataRoot({});
    // Loading also succeeds when the file is absent and then uses the built-in settings, so
    // without this check the comparison below would pass with no file at all.
    ASSERT_TRUE(Resources::Exists("config/input.json"));
    const Status status = Input::LoadAxesFile();
    ASSERT_TRUE(status.ok()) << status.error().message;
    EXPECT_EQ(Input::axes(), DefaultAxes());
    // Keeps the equality above from being met by two empty lists.
    EXPECT_GE(DefaultAxes().size(), 10u);
    Input::Reset();
}

TEST(InputSettingsFile, AbsentFileMeansBuiltInAndBadFileIsRefused) {
    // The process id keeps test processes running at the same time out of each other's directory.
    const auto root = std::filesystem::temp_directory_path() / ("parkour_input_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "config");
    Resources::SetDataRoot(root);
    Input::Reset();
    // Empties the axes first, so finding the defaults afterwards proves that the load put them
    // there.
    Input::SetAxes({});
    {
        // The fallback is reported: exactly one log entry is expected while this capture is alive.
        LogCapture capture;
        EXPECT_TRUE(Input::LoadAxesFile().ok());
        EXPECT_EQ(capture.entries().size(), 1u);
    }
    EXPECT_EQ(Input::axes(), DefaultAxes());

    std::ofstream(root / "config/input.json") << "{\"axes\": [\n  {\"name\": \"A\",}\n]}";
    const Status status = Input::LoadAxesFile();
    ASSERT_FALSE(status.ok());
    // rfind with position 0 tests for a prefix, which leaves the parser's own wording after the
    // location open.
    EXPECT_EQ(status.error().message.rfind("config/input.json: line 2, column 16: ", 0), 0u) << status.error().message;
    EXPECT_EQ(Input::axes(), DefaultAxes());

    // The data root is shared by the whole process, so it is put back before the directory
    // disappears.
    Resources::SetDataRoot({});
    std::filesystem::remove_all(root);
    Input::Reset();
}
