/*
 * Checks how controller JSON becomes an AnimatorController and how bad input is turned away.
 * Well-formed files are read through LoadFile, which takes a bare name under the data root's
 * animators folder, while most refusals go through FromJson with a made-up path that must show up
 * in the error. Load adds a cache that lasts as long as the Runtime. The data root is a global
 * setting, so a test that points it at the fixtures has to put it back: the last test reads the
 * shipped animators folder through the same setting.
 */
#include "AnimatorFixture.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using engine::test::FixtureRoot;
using Json = nlohmann::json;

namespace {

// A small valid controller that each refusal case spoils in one place.
Json ValidDocument() {
    // Speed is declared but no transition uses it, which leaves a float parameter for the cases
    // that need a wrong type or a missing threshold. Each call parses a new document, so the
    // damage of one case can't reach the next.
    return Json::parse(R"({
      "parameters": [{"name": "Go", "type": "bool"}, {"name": "Speed", "type": "float"}],
      "layers": [{
        "name": "Base Layer",
        "states": [{"name": "A", "length": 1, "loop": true}, {"name": "B", "length": 0.5}],
        "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "If"}]}]
      }]
    })");
}

// The label only identifies the case in the test output. The fragments are matched as plain
// substrings, so they pin down the place and the reason without fixing the whole wording.
struct Refusal {
    const char* label;
    // Edits the document in place. Json's operator[] creates a key that is absent, so a mistyped
    // key in a spoiler adds a field instead of changing the one that was meant.
    std::function<void(Json&)> spoil;
    std::vector<std::string> fragments;  // each must appear in the message
};

}  // namespace

TEST(AnimatorHash, IsThirtyTwoBitFnv1a) {
    // Reference values of FNV-1a (32 bit), read as signed.
    EXPECT_EQ(Animator::StringToHash(""), static_cast<std::int32_t>(0x811c9dc5u));
    // One byte by hand: 0x811c9dc5 xor 0x61 is 0x811c9da4, and multiplying that by 0x01000193
    // modulo 2^32 gives 0xe40c292c. This is above 0x7fffffff, so the signed result is negative; a
    // negative hash is an ordinary value, not a failed lookup.
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<std::int32_t>(0xe40c292cu));
    EXPECT_EQ(Animator::StringToHash("foobar"), static_cast<std::int32_t>(0xbf9cf968u));
}

TEST(AnimatorControllerData, ReadsNamesHashesAndTransitions) {
    Resources::SetDataRoot(FixtureRoot());
    auto loaded = AnimatorController::LoadFile("racer");
    // Reset before the first ASSERT, since a failing ASSERT returns from the test at once and
    // would leave the fixtures as the root for later tests.
    Resources::SetDataRoot({});
    ASSERT_TRUE(loaded.ok()) << loaded.error().message;
    const AnimatorController& controller = **loaded;
    EXPECT_EQ(controller.name(), "racer");

    ASSERT_EQ(controller.parameters().size(), 6u);
    // FindParameter gives an index, or -1 when nothing matches. Cast to size_t, -1 would become a
    // huge index, so this line counts on the fixture having OnGround.
    const auto& onGround = controller.parameters()[static_cast<std::size_t>(controller.FindParameter("OnGround"))];
    EXPECT_EQ(onGround.type, AnimatorParameterType::Bool);
    EXPECT_EQ(onGround.nameHash, Animator::StringToHash("OnGround"));
    EXPECT_FLOAT_EQ(controller.parameters()[5].defaultFloat, 1.0f);
    EXPECT_EQ(controller.FindParameter(Animator::StringToHash("PoleType")), 4);

    ASSERT_EQ(controller.layers().size(), 2u);
    const AnimatorControllerLayer& base = controller.layers()[0];
    const AnimatorState& jump = base.states[static_cast<std::size_t>(base.FindState("Jump Start"))];
    EXPECT_EQ(jump.fullPath, "Base Layer.Jump Start");
    EXPECT_EQ(jump.fullPathHash, Animator::StringToHash("Base Layer.Jump Start"));
    EXPECT_EQ(jump.shortNameHash, Animator::StringToHash("Jump Start"));
    EXPECT_EQ(jump.clip, "Jump Start");  // the clip defaults to the state's name
    EXPECT_FALSE(jump.loop);
    EXPECT_EQ(base.FindState(Animator::StringToHash("Base Layer.Fall")), base.FindState("Fall"));

    ASSERT_EQ(base.anyStateTransitions.size(), 2u);
    // Any State transitions share this list with the ordinary ones, so the index depends on the
    // order in the fixture: entry 0 starts from Any State and entry 3 is the landing.
    const AnimatorStateTransition& landing = base.transitions[3];
    EXPECT_EQ(landing.name, "Fall -> Idle");
    EXPECT_EQ(landing.fullPathHash, Animator::StringToHash("Base Layer.Fall -> Base Layer.Idle"));
    EXPECT_EQ(landing.userNameHash, Animator::StringToHash("Landing"));
    EXPECT_EQ(base.transitions[0].name, "Any State -> Jump Start");
    EXPECT_FLOAT_EQ(controller.layers()[1].defaultWeight, 0.0f);
}

TEST(AnimatorControllerData, RefusesBadDocumentsNamingFileWhereAndWhat) {
    // Some cases lean on what the base document already holds: making the condition name Speed
    // keeps its mode If, which suits the bool Go but not a float.
    const std::vector<Refusal> cases = {
        {"unknown field",
         [](Json& d) { d["layers"][0]["states"][0]["lenght"] = 1; },
         {"/layers/0/states/0", "unknown field 'lenght'"}},
        {"missing length",
         [](Json& d) { d["layers"][0]["states"][1].erase("length"); },
         {"state 'B'", "field 'length'", "required"}},
        {"zero length", [](Json& d) { d["layers"][0]["states"][1]["length"] = 0; }, {"state 'B'", "greater than 0"}},
        {"unknown type", [](Json& d) { d["parameters"][1]["type"] = "double"; }, {"parameter 'Speed'", "field 'type'"}},
        {"mistyped default", [](Json& d) { d["parameters"][0]["default"] = 1; }, {"field 'default'", "boolean"}},
        {"transition to nowhere",
         [](Json& d) { d["layers"][0]["transitions"][0]["to"] = "Nowhere"; },
         {"/layers/0/transitions/0", "field 'to'", "no state 'Nowhere'"}},
        {"absent parameter",
         [](Json& d) { d["layers"][0]["transitions"][0]["conditions"][0]["parameter"] = "Gone"; },
         {"conditions/0", "no parameter 'Gone'"}},
        {"mode of another type",
         [](Json& d) { d["layers"][0]["transitions"][0]["conditions"][0]["parameter"] = "Speed"; },
         {"field 'mode'", "does not apply to the float parameter 'Speed'"}},
        {"threshold missing",
         [](Json& d) {
             // Replaces the whole condition, so that the mode suits a float and the absent
             // threshold is the only thing wrong.
             d["layers"][0]["transitions"][0]["conditions"][0] = Json{{"parameter", "Speed"}, {"mode", "Greater"}};
         },
         {"field 'threshold'"}},
        {"transition that can never fire",
         [](Json& d) { d["layers"][0]["transitions"][0].erase("conditions"); },
         {"transition 'A -> B'", "conditions or an exit time"}},
        {"duplicate state", [](Json& d) { d["layers"][0]["states"][1]["name"] = "A"; }, {"already exists"}},
        {"speed parameter not a float",
         [](Json& d) { d["layers"][0]["states"][0]["speedParameter"] = "Go"; },
         {"field 'speedParameter'", "not a float"}},
        {"unknown default state", [](Json& d) { d["layers"][0]["defaultState"] = "C"; }, {"field 'defaultState'"}},
        {"dotted state name", [](Json& d) { d["layers"][0]["states"][0]["name"] = "Sub.A"; }, {"no '.'"}},
        {"no layers", [](Json& d) { d["layers"] = Json::array(); }, {"field 'layers'"}},
        {"root motion vector",
         [](Json& d) {
             d["layers"][0]["states"][0]["rootMotion"] = {{"position", {1, 2}}};
         },
         {"rootMotion", "field 'position'", "three numbers"}},
    };
    for (const Refusal& refusal : cases) {
        Json document = ValidDocument();
        refusal.spoil(document);
        auto result = AnimatorController::FromJson(document, "animators/test.json");
        ASSERT_FALSE(result.ok()) << refusal.label;
        const std::string& message = result.error().message;
        // rfind with start position 0 can only match at the very beginning, so this checks that
        // the message starts with the path.
        EXPECT_EQ(message.rfind("animators/test.json: ", 0), 0u) << refusal.label << ": " << message;
        for (const std::string& fragment : refusal.fragments) {
            EXPECT_NE(message.find(fragment), std::string::npos) << refusal.label << ": " << message;
        }
    }
    // Shows that the unspoiled document is accepted, so each refusal above comes from its own
    // change.
    EXPECT_TRUE(AnimatorController::FromJson(ValidDocument(), "animators/test.json").ok());
}

TEST(AnimatorControllerData, RefusesMalformedTextAndNamesThatLeaveTheFolder) {
    auto malformed = AnimatorController::FromText("{\"layers\": [", "animators/broken.json");
    ASSERT_FALSE(malformed.ok());
    EXPECT_NE(malformed.error().message.find("animators/broken.json: line 1"), std::string::npos)
        << malformed.error().message;

    // A name with a separator, an empty name and a name with an extension are all refused for
    // their form, which keeps lookups inside the animators folder.
    for (const char* name : {"../config/services", "sub/runner", "", "runner.json"}) {
        auto refused = AnimatorController::LoadFile(name);
        ASSERT_FALSE(refused.ok()) << name;
        EXPECT_NE(refused.error().message.find("not a bare file name"), std::string::npos) << refused.error().message;
    }
    auto missing = AnimatorController::LoadFile("no-such-controller");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().message.find("animators/no-such-controller.json"), std::string::npos)
        << missing.error().message;
}

TEST(AnimatorControllerData, EachNameIsReadOncePerRuntime) {
    Resources::SetDataRoot(FixtureRoot());
    {
        Runtime runtime;
        auto first = AnimatorController::Load("racer");
        auto second = AnimatorController::Load("racer");
        ASSERT_TRUE(first.ok() && second.ok());
        // The same pointer means the second Load got the object the first one made.
        EXPECT_EQ(first->get(), second->get());
        EXPECT_FALSE(AnimatorController::Load("absent").ok());
        EXPECT_FALSE(AnimatorController::Load("absent").ok());
    }
    {
        Runtime runtime;  // a new runtime reads afresh
        auto again = AnimatorController::Load("racer");
        ASSERT_TRUE(again.ok());
    }
    Resources::SetDataRoot({});
}

TEST(AnimatorControllerData, ShippedControllersLoadAndTheRunnerHasItsParametersAndStates) {
    const auto folder = Resources::DataRoot() / "animators";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        ++count;
        // LoadFile refuses a name with an extension, so runner.json is passed as runner.
        auto loaded = AnimatorController::LoadFile(entry.path().stem().string());
        EXPECT_TRUE(loaded.ok()) << loaded.error().message;
    }
    // An empty folder would get through the loop without checking a thing.
    EXPECT_GE(count, 1);

    auto runner = AnimatorController::LoadFile("runner");
    ASSERT_TRUE(runner.ok()) << runner.error().message;
    // The parameters the runner controller must offer, with exactly these types. The check goes
    // one way: further parameters in the file don't fail it.
    const struct {
        const char* name;
        AnimatorParameterType type;
    } parameters[] = {
        {"SpeedMultiplier", AnimatorParameterType::Float}, {"YVelocity", AnimatorParameterType::Float},
        {"JumpType", AnimatorParameterType::Float},        {"DanceType", AnimatorParameterType::Float},
        {"CryType", AnimatorParameterType::Float},         {"OnGround", AnimatorParameterType::Bool},
        {"OnWall", AnimatorParameterType::Bool},           {"isJumped", AnimatorParameterType::Bool},
        {"isSliding", AnimatorParameterType::Bool},        {"isFlipPlatform", AnimatorParameterType::Bool},
        {"OnZipline", AnimatorParameterType::Bool},        {"OnPole", AnimatorParameterType::Bool},
        {"OnLadder", AnimatorParameterType::Bool},         {"OnRope", AnimatorParameterType::Bool},
        {"OnSwing", AnimatorParameterType::Bool},          {"PoleType", AnimatorParameterType::Int},
        {"Start", AnimatorParameterType::Trigger},         {"Finish", AnimatorParameterType::Trigger},
        {"Dance", AnimatorParameterType::Trigger},         {"Cry", AnimatorParameterType::Trigger},
        {"Motion", AnimatorParameterType::Trigger},
    };
    for (const auto& expected : parameters) {
        const int index = (*runner)->FindParameter(std::string_view(expected.name));
        ASSERT_GE(index, 0) << expected.name;
        EXPECT_EQ((*runner)->parameters()[static_cast<std::size_t>(index)].type, expected.type) << expected.name;
    }
    for (const char* state : {"Idle", "Jump Start", "Slide Start", "Swing Loop", "Dance Tree"}) {
        EXPECT_GE((*runner)->layers()[0].FindState(std::string_view(state)), 0) << state;
    }
}
