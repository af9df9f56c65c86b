/*
 * Feeds scene and prefab documents through the loader and inspects the live objects that come out.
 * Mover, Follower and Tally are component types made for this: Describe() ties JSON keys to
 * members, and the callbacks of the first two make loaded values visible in counts and positions.
 * SceneLoaderTest registers the types and their field rules, sets the data root to the fixture
 * folder and owns the Runtime, all before a test calls Load(). Good documents are checked field by
 * field, refused ones for their message and for leaving the scene as it was.
 */
#include "engine/resources/SceneLoader.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Script.h"
#include "engine/core/Time.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/resources/FieldRules.h"
#include "engine/resources/PrefabLibrary.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace engine;

namespace {

enum class Axis { X, Y, Z };
enum class Mode { Idle, Run };  // no member names: written as numbers

// Indexed by the value of Axis, so the order has to match the enum; a swap would make the text Y
// load as another member.
constexpr const char* kAxisNames[] = {"X", "Y", "Z"};

}  // namespace

template <>
struct engine::EnumNames<Axis> {
    // Lets a document write an Axis by name as well as by number, and count sets the limit, so 3
    // is refused as outside 0..2. The specialization has to stand ahead of Mover, whose Describe()
    // passes Axis fields.
    static constexpr const char* const* names = kAxisNames;
    static constexpr int count = 3;
};

namespace {

// Shared by Mover and Follower and not tied to a Runtime, so SetUp puts it back to 0. Still 0
// after a load means that none of them woke.
int awakeCount = 0;

// Moves its object along `direction` every frame; carries one field of every kind.
class Mover : public Script {
    ENGINE_COMPONENT(Mover)
public:
    // A record inside a component. Its own Describe() names its fields, and errors show the way to
    // them, as in stages[1].duration. A list element begins from these defaults, so one that gives
    // only target keeps duration 1.
    struct Stage {
        float duration = 1.0f;
        Vector3 target;
        void Describe(FieldVisitor& v) {
            v.Field("duration", duration);
            v.Field("target", target);
        }
    };

    float speed = 1.0f;
    Vector3 direction{0.0f, 0.0f, 1.0f};
    Vector2 offset;
    Quaternion turn = Quaternion::identity();
    Color tint = Color::white();
    AnimationCurve curve;
    Axis axis = Axis::Z;
    Mode mode = Mode::Idle;
    bool loop = false;
    int laps = 3;
    std::string label = "mover";
    // Not empty by default, so that a test can tell an absent key, which keeps the 9, from an
    // empty list in the data, which leaves nothing.
    std::vector<float> stops{9.0f};
    std::vector<Stage> stages;
    std::vector<Axis> axes;
    Stage finish;

    void Awake() override { ++awakeCount; }
    // World space keeps the path along direction whatever the object's rotation, and deltaTime
    // makes speed a distance per second.
    void Update() override { transform()->Translate(direction * speed * Time::deltaTime(), Space::World); }
    // The strings are the keys a document may use under fields; a member without an entry here
    // cannot be set from data. Error messages list the same names, so renaming one changes both
    // the accepted JSON and the expected texts further down.
    void Describe(FieldVisitor& v) override {
        v.Field("speed", speed);
        v.Field("direction", direction);
        v.Field("offset", offset);
        v.Field("turn", turn);
        v.Field("tint", tint);
        v.Field("curve", curve);
        v.Field("axis", axis);
        v.Field("mode", mode);
        v.Field("loop", loop);
        v.Field("laps", laps);
        v.Field("label", label);
        v.Field("stops", stops);
        v.Field("stages", stages);
        v.Field("axes", axes);
        v.Field("finish", finish);
    }
};

// Holds references of each kind; with `follow` it keeps itself at `target` plus `offset`.
class Follower : public Script {
    ENGINE_COMPONENT(Follower)
public:
    Ref<Transform> target;
    Ref<GameObject> anchor;
    Ref<Mover> mover;
    Ref<Follower> buddy;
    std::vector<Ref<GameObject>> waypoints;
    bool follow = false;
    Vector3 offset;
    // Left out of Describe(), so only Awake() writes it: true means the reference was already
    // resolved when the component woke.
    bool sawTargetInAwake = false;

    void Awake() override {
        ++awakeCount;
        sawTargetInAwake = target.get() != nullptr;
    }
    // Runs after the Update() calls of the frame, so target has already moved and the follower
    // lands on its new position. The race test compares the two exactly and relies on this order.
    void LateUpdate() override {
        if (follow && target) transform()->SetPosition(target->position() + offset);
    }
    void Describe(FieldVisitor& v) override {
        v.Field("target", target);
        v.Field("anchor", anchor);
        v.Field("mover", mover);
        v.Field("buddy", buddy);
        v.Field("waypoints", waypoints);
        v.Field("follow", follow);
        v.Field("offset", offset);
    }
};

// A component without an enabled switch.
class Tally : public Component {
    // Derived from Component and not from Script. A document may give it enabled as true, but
    // false is refused.
    ENGINE_COMPONENT(Tally)
};

std::filesystem::path FixtureRoot() {
    // Starts from the compiled-in data folder and not from Resources::DataRoot(), so the result
    // stays the same while tests change the root.
    return (std::filesystem::path(PARKOUR_DATA_DIR).parent_path() / "tests" / "fixtures" / "scenes").lexically_normal();
}

GameObject* Child(GameObject* object, std::string_view path) {
    // A null object gives null, and so does a path that finds nothing. The path starts below
    // object, so Hand is a direct child and object's own name is not part of it.
    Transform* found = object ? object->transform()->Find(path) : nullptr;
    return found ? found->gameObject() : nullptr;
}

GameObject* Root(std::string_view name) {
    // Looks at top-level objects alone, so a child of that name is passed over; among equal names
    // the first one wins.
    for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) {
        if (root->name() == name) return root;
    }
    return nullptr;
}

int CountSceneObjects() {
    int count = 0;
    ForEachSceneObject([&](GameObject&) {
        ++count;
        return false;
    });
    return count;
}

// Every test runs in its own runtime over the fixture data root.
class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Documents name component types by text and the loader looks them up in the registry, so
        // this has to come before a load.
        TypeRegistry::Register<Mover>();
        TypeRegistry::Register<Follower>();
        TypeRegistry::Register<Tally>();
        // The kinds differ at the edge: AtLeast lets speed be exactly 0, while Above refuses
        // exactly -1. A rule on a vector holds for each part, so the direction [0, -1, 0] fails by
        // its y. The path stages.duration reaches into each element of the list, where 11 is over
        // the maximum.
        FieldRules::Add({FieldRule::AtLeast("Mover", "speed", 0.0f), FieldRule::Above("Mover", "direction", -1.0f),
                         FieldRule::Between("Mover", "stages.duration", 0.5f, 10.0f)});
        Resources::SetDataRoot(FixtureRoot());
        awakeCount = 0;
    }
    // The data root outlives the fixture, so the default goes back in for tests that run later in
    // the process.
    void TearDown() override { Resources::SetDataRoot({}); }

    // Targets the active scene because the loader refuses another one. Error messages start with
    // source.
    Status Load(const std::string& text, std::string_view source = "test.json") {
        return LoadSceneFromText(SceneManager::GetActiveScene(), text, source);
    }

    // As a member it exists before SetUp() and goes away after TearDown(). GoogleTest builds a new
    // fixture object for each test, so objects of one test do not reach the next.
    Runtime runtime;
};

TEST_F(SceneLoaderTest, RaceSceneWithRunnerAndLevelPrefabsLoadsFromTheIndexAndRunsFrames) {
    ASSERT_TRUE(RegisterScenesFromIndex());
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
    ASSERT_TRUE(SceneManager::LoadScene("race"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "race");
    ASSERT_EQ(SceneManager::GetActiveScene().rootCount(), 4);

    GameObject* level = Root("Level");
    GameObject* runner1 = Root("Runner1");
    GameObject* runner2 = Root("Runner2");
    GameObject* camera = Root("Camera");
    ASSERT_TRUE(level && runner1 && runner2 && camera);
    EXPECT_FALSE(runner1->isTemplate());
    EXPECT_EQ(runner1->tag(), "Player");
    EXPECT_EQ(runner1->layer(), 8);
    EXPECT_EQ(Child(level, "Coin1")->layer(), 9) << "nested prefab instances inside the level";
    EXPECT_EQ(Child(level, "Coin2")->GetComponent<Mover>()->speed, 0.5f);
    EXPECT_EQ(Child(level, "Coin1")->GetComponent<Mover>()->label, "coin");

    // References inside each runner point at that runner's own parts.
    for (GameObject* runner : {runner1, runner2}) {
        // Both runners come from one prefab. A reference left pointing into the template or at the
        // other runner would fail here for at least one of them, so the checks show that
        // references are moved over for each instance.
        GameObject* hand = Child(runner, "Hand");
        ASSERT_NE(hand, nullptr);
        auto* follower = runner->GetComponent<Follower>();
        auto* handFollower = hand->GetComponent<Follower>();
        EXPECT_EQ(follower->target.get(), hand->transform()) << runner->name();
        EXPECT_EQ(follower->buddy.get(), handFollower);
        EXPECT_EQ(handFollower->anchor.get(), runner);
        EXPECT_EQ(handFollower->mover.get(), runner->GetComponent<Mover>());
        EXPECT_TRUE(follower->sawTargetInAwake) << "Awake runs after references are set";
    }
    // A reference from one top-level object to another reaches the live copy.
    EXPECT_EQ(camera->GetComponent<Follower>()->target.get(), runner1->transform());
    // Runner1's list points into Level, another top-level object, while Runner2 from the same
    // prefab keeps an empty one: what is set on one instance does not spread to the other.
    auto& waypoints = Child(runner1, "Hand")->GetComponent<Follower>()->waypoints;
    ASSERT_EQ(waypoints.size(), 2u);
    EXPECT_EQ(waypoints[0].get(), Child(level, "Start"));
    EXPECT_EQ(waypoints[1].get(), Child(level, "Goal"));
    EXPECT_TRUE(Child(runner2, "Hand")->GetComponent<Follower>()->waypoints.empty());

    runtime.RunFor(1.0);
    const float x1 = runner1->transform()->position().x;
    const float x2 = runner2->transform()->position().x;
    // Speed 4 for 1 s gives 4, and the tolerance of 0.1 has room for one frame more or less, 4 /
    // 60 or about 0.067. The ratio below does not depend on the number of frames: 2 against 4 is
    // 0.5 after one or after sixty.
    EXPECT_NEAR(x1, 4.0f, 0.1f);
    EXPECT_NEAR(x2 / x1, 0.5f, 1e-4f) << "Runner2 keeps the prefab's speed";
    EXPECT_EQ(runner1->transform()->position().z, 1.0f);
    const Vector3 expected = runner1->transform()->position() + Vector3(0.0f, 2.0f, -5.0f);
    EXPECT_EQ(camera->transform()->position(), expected);

    // By build index, and to another scene.
    ASSERT_TRUE(SceneManager::LoadScene(1));
    // Loading by index replaces what was there, so the four roots are gone; loading 0 builds them
    // again.
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
    ASSERT_TRUE(SceneManager::LoadScene(0));
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 4);
}

TEST_F(SceneLoaderTest, PrefabInstanceOverridesChangeOnlyWhatTheyName) {
    // Keys under overrides are paths from the prefab's root, with a dot for the root itself, while
    // name, tag, layer and transform beside them apply to the instance's root. The second entry
    // uses the same prefab unchanged, which shows whether the overrides of the first spread.
    ASSERT_TRUE(Load(R"({"objects": [
        {"prefab": "prefabs/Runner", "name": "R", "tag": "Rival", "layer": 3,
         "transform": {"position": [1, 2, 3]},
         "overrides": {
           ".": {"components": {"Mover": {"enabled": false, "fields": {"speed": 7, "stops": [1, 2]}}}},
           "Hand": {"active": false, "tag": "Grip", "layer": 4, "transform": {"position": [0, 3, 0]},
                    "components": {"Follower": {"fields": {"anchor": null}}}}
         }},
        {"prefab": "prefabs/Runner"}
    ]})"));
    GameObject* r = Root("R");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->tag(), "Rival");
    EXPECT_EQ(r->layer(), 3);
    EXPECT_EQ(r->transform()->position(), Vector3(1.0f, 2.0f, 3.0f));
    auto* mover = r->GetComponent<Mover>();
    EXPECT_FALSE(mover->enabled());
    EXPECT_EQ(mover->speed, 7.0f);
    EXPECT_EQ(mover->stops, (std::vector<float>{1.0f, 2.0f}));
    EXPECT_EQ(mover->direction, Vector3(1.0f, 0.0f, 0.0f)) << "fields not overridden keep the prefab's values";
    EXPECT_EQ(mover->axis, Axis::X);

    GameObject* hand = Child(r, "Hand");
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_EQ(hand->tag(), "Grip");
    EXPECT_EQ(hand->layer(), 4);
    // Position is the only part of the transform named for Hand, so the prefab's quarter turn and
    // its scale of 2 have to survive.
    EXPECT_EQ(hand->transform()->localPosition(), Vector3(0.0f, 3.0f, 0.0f));
    EXPECT_EQ(hand->transform()->localRotation(), Quaternion::Euler(0.0f, 90.0f, 0.0f)) << "rotation kept";
    EXPECT_EQ(hand->transform()->localScale(), Vector3(2.0f, 2.0f, 2.0f)) << "scale kept";
    // null in the data clears a reference, which differs from leaving the key out: mover is not
    // named and still points at this instance's Mover.
    EXPECT_EQ(hand->GetComponent<Follower>()->anchor.get(), nullptr);
    EXPECT_EQ(hand->GetComponent<Follower>()->mover.get(), mover);

    // The unnamed instance takes the prefab root's name and the prefab's values.
    GameObject* plain = Root("Runner");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetComponent<Mover>()->speed, 2.0f);
    EXPECT_TRUE(Child(plain, "Hand")->activeSelf());
    EXPECT_EQ(Child(plain, "Hand")->GetComponent<Follower>()->anchor.get(), plain);

    // Both came from one shared template, which the overrides did not touch.
    auto shared = GetPrefab("prefabs/Runner.json");
    ASSERT_TRUE(shared);
    // The name works with or without .json and with a ./ step inside, so the different spellings
    // lead to one library entry and not to several templates.
    EXPECT_TRUE(PrefabLibrary::Current().Contains("prefabs/./Runner"));
    EXPECT_EQ((*shared)->root()->GetComponent<Mover>()->speed, 2.0f);
    EXPECT_TRUE((*shared)->root()->GetComponent<Mover>()->enabled());
    EXPECT_TRUE(Child((*shared)->root(), "Hand")->activeSelf());
}

TEST_F(SceneLoaderTest, EveryFieldKindReadsAndMissingFieldsKeepDefaults) {
    // The two Movers spell the same fields differently: turn as Euler angles or as a quaternion,
    // tint as hex digits or as numbers, axis by number or by name. What each leaves out shows that
    // defaults are kept.
    ASSERT_TRUE(Load(R"({"objects": [{"name": "M", "active": false,
        "transform": {"position": [1, 2, 3], "rotation": {"x": 0, "y": 0, "z": 0, "w": 1}, "scale": [1, 1, 2]},
        "components": [
          {"type": "Mover", "fields": {
             "speed": 2.5, "direction": [0, 1, 0], "offset": [3, 4], "turn": [0, 90, 0], "tint": "FF800080",
             "curve": [[0, 0], [1, 2, 0.5, -0.5]], "axis": 1, "mode": 1, "loop": true, "label": "fast",
             "stops": [], "stages": [{"duration": 2}, {"target": [1, 1, 1]}], "axes": ["Z", 0],
             "finish": {"duration": 4}}},
          {"type": "Mover", "fields": {"turn": {"x": 0, "y": 0.6, "z": 0, "w": 0.8}, "tint": [0.25, 0.5, 1], "axis": "Y"}},
          {"type": "Tally", "enabled": true}
        ]}]})"));
    GameObject* m = Root("M");
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->activeSelf());
    EXPECT_EQ(m->transform()->localScale(), Vector3(1.0f, 1.0f, 2.0f));
    const auto movers = m->GetComponents<Mover>();
    ASSERT_EQ(movers.size(), 2u);
    const Mover& a = *movers[0];
    EXPECT_EQ(a.speed, 2.5f);
    EXPECT_EQ(a.direction, Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(a.offset, Vector2(3.0f, 4.0f));
    EXPECT_EQ(a.turn, Quaternion::Euler(0.0f, 90.0f, 0.0f));
    // FF800080 splits into FF, 80, 00 and 80; hex 80 is 128, about 0.502, for both green and
    // alpha.
    EXPECT_EQ(a.tint, Color(1.0f, 128.0f / 255.0f, 0.0f, 128.0f / 255.0f));
    ASSERT_EQ(a.curve.length(), 2);
    // The key [1, 2, 0.5, -0.5] goes on after time and value, and its last number arrives as
    // outTangent. The key [0, 0] shows that the tangents may be left out.
    EXPECT_EQ(a.curve.keys()[1].outTangent, -0.5f);
    EXPECT_EQ(a.curve.Evaluate(1.0f), 2.0f);
    EXPECT_EQ(a.axis, Axis::Y);
    EXPECT_EQ(a.mode, Mode::Run);
    EXPECT_TRUE(a.loop);
    EXPECT_EQ(a.laps, 3) << "absent: default kept";
    EXPECT_EQ(a.label, "fast");
    EXPECT_TRUE(a.stops.empty()) << "a list in data replaces the default list";
    ASSERT_EQ(a.stages.size(), 2u);
    EXPECT_EQ(a.stages[0].duration, 2.0f);
    EXPECT_EQ(a.stages[1].duration, 1.0f) << "each element starts from its default";
    EXPECT_EQ(a.stages[1].target, Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(a.axes, (std::vector<Axis>{Axis::Z, Axis::X}));
    EXPECT_EQ(a.finish.duration, 4.0f);

    const Mover& b = *movers[1];
    // The four numbers come through as written; they already form a unit quaternion, 0.36 + 0.64
    // being 1.
    EXPECT_EQ(b.turn.y, 0.6f);
    EXPECT_EQ(b.turn.w, 0.8f);
    EXPECT_EQ(b.tint, Color(0.25f, 0.5f, 1.0f, 1.0f)) << "alpha 1 when left out";
    EXPECT_EQ(b.speed, 1.0f);
    EXPECT_EQ(b.stops, (std::vector<float>{9.0f}));
    EXPECT_EQ(awakeCount, 0) << "an inactive object does not wake";
}

struct RefusalCase {
    const char* name;
    std::string text;
    // Searched for anywhere in the message, so a fragment may leave out the file name or the path
    // in front.
    const char* fragment;
};

// Builds a chain of objects in which each holds the next as its sole child, so no commas are
// needed. Nested(2) is an object n holding another n with an empty children list. The table below
// asks for 70, above the limit of 64.
std::string Nested(int depth) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

// One refused document per fault; the message names the file, the object path and the field.
const std::vector<RefusalCase>& RefusalCases() {
    static const std::vector<RefusalCase> cases = {
        {"MalformedJson", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}",
         "bad.json: line 3, column 18: syntax error"},
        {"NotASceneDocument", "[]", "bad.json: expected a scene document"},
        {"UnknownComponentType", R"({"objects": [{"name": "A", "components": [{"type": "Mvoer"}]}]})",
         "bad.json: object 'A': field 'components[0].type': unknown component type 'Mvoer'"},
        {"TransformAsComponent", R"({"objects": [{"name": "A", "components": [{"type": "Transform"}]}]})",
         "object 'A': field 'components[0].type': every object has its Transform"},
        {"UnknownField", R"({"objects": [{"name": "A", "children": [{"name": "B",
            "components": [{"type": "Mover", "fields": {"sped": 3}}]}]}]})",
         "bad.json: object 'A/B': component 'Mover': field 'sped': unknown field (known fields: axes, axis, curve"},
        {"UnknownNestedField",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"finish": {"durration": 1}}}]}]})",
         "component 'Mover': field 'finish.durration': unknown field (known fields: duration, target)"},
        {"UnknownObjectKey", R"({"objects": [{"name": "A", "colour": "red"}]})",
         "object 'A': field 'colour': unknown field (an object has: name, tag"},
        {"BelowItsRule", R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"speed": -2}}]}]})",
         "object 'A': component 'Mover': field 'speed': -2 is below its minimum of 0"},
        {"AVectorPartOutsideItsRule",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"direction": [0, -1, 0]}}]}]})",
         "component 'Mover': field 'direction': -1 must be above -1"},
        {"AListRecordOutsideItsRule",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"stages": [{"duration": 2},
            {"duration": 11}]}}]}]})",
         "component 'Mover': field 'stages[1].duration': 11 is above its maximum of 10"},
        {"ANumberTooLargeForAFloat",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"stops": [1, 1e999]}}]}]})",
         "bad.json: line 1, column 85: object 'A': component 'Mover': field 'stops[1]': number overflow"},
        {"MistypedFloat",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"speed": "fast"}}]}]})",
         "object 'A': component 'Mover': field 'speed': expected a number, got string"},
        {"MistypedListElement", R"({"objects": [{"name": "A", "components": [{"type": "Mover",
            "fields": {"stages": [{}, {"duration": true}]}}]}]})",
         "component 'Mover': field 'stages[1].duration': expected a number, got boolean"},
        {"MistypedVector",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"direction": [1, 2]}}]}]})",
         "field 'direction': expected [x, y, z], got an array of 2"},
        {"BadColour",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"tint": "GG0000"}}]}]})",
         "field 'tint': 'GG0000' is not a colour"},
        {"BadCurveKey",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"curve": [[0, 1], [1]]}}]}]})",
         "field 'curve': key 1: expected [time, value]"},
        {"UnknownEnumMember",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"axis": "W"}}]}]})",
         "field 'axis': 'W' is not a member (one of X, Y, Z)"},
        {"EnumNumberOutOfRange",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"axis": 3}}]}]})",
         "field 'axis': 3 is not a member (0..2)"},
        {"NamelessEnumGivenAName",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "fields": {"mode": "Run"}}]}]})",
         "field 'mode': 'Run': this enum is written as a number"},
        {"BadRotation", R"({"objects": [{"name": "A", "transform": {"rotation": [1, 2]}}]})",
         "object 'A': field 'transform.rotation': expected Euler angles [x, y, z] or a quaternion"},
        {"LayerOutOfRange", R"({"objects": [{"name": "A", "children": [{"name": "B", "layer": 32}]}]})",
         "bad.json: object 'A/B': field 'layer': layer 32 is outside 0..31"},
        {"NegativeLayer", R"({"objects": [{"name": "A", "layer": -1}]})", "field 'layer': layer -1 is outside 0..31"},
        {"DanglingReference", R"({"objects": [{"name": "A", "components": [{"type": "Follower",
            "fields": {"target": {"ref": "A/Nope"}}}]}]})",
         "object 'A': component 'Follower': field 'target': dangling reference 'A/Nope': no object at that path"},
        {"DanglingReferenceInList", R"({"objects": [{"name": "A", "components": [{"type": "Follower",
            "fields": {"waypoints": [{"ref": "A"}, {"ref": "B"}]}}]}]})",
         "field 'waypoints[1]': dangling reference 'B'"},
        {"DanglingComponentReference", R"({"objects": [{"name": "A", "components": [{"type": "Follower",
            "fields": {"mover": {"ref": "A", "component": "Mover"}}}]}]})",
         "field 'mover': dangling reference 'A': the object has no component 'Mover'"},
        {"ObjectWhereComponentWanted", R"({"objects": [{"name": "A", "components": [{"type": "Follower",
            "fields": {"mover": {"ref": "A"}}}]}]})",
         "field 'mover': reference of the wrong type: 'A' is a GameObject, the field wants a Mover"},
        {"ComponentOfTheWrongType", R"({"objects": [{"name": "A", "components": [{"type": "Follower",
            "fields": {"mover": {"ref": "A", "component": "Follower"}}}]}]})",
         "field 'mover': reference of the wrong type: 'A' is a Follower, the field wants a Mover"},
        {"MalformedReference", R"({"objects": [{"name": "A", "components": [{"type": "Follower",
            "fields": {"target": "A"}}]}]})",
         "field 'target': expected a reference {\"ref\": \"path\"}"},
        {"SwitchingOffWhatCannotBe",
         R"({"objects": [{"name": "A", "components": [{"type": "Tally", "enabled": false}]}]})",
         "object 'A': field 'components[0].enabled': 'Tally' cannot be switched off"},
        {"MissingPrefab", R"({"objects": [{"prefab": "prefabs/Nope", "name": "X"}]})",
         "bad.json: object 'X': field 'prefab': missing prefab 'prefabs/Nope.json'"},
        {"PrefabPathOutsideTheDataRoot", R"({"objects": [{"prefab": "/etc/passwd"}]})",
         "object '#0': field 'prefab': prefab path refused: '/etc/passwd' is not relative to the data root"},
        {"PrefabPathClimbingOut", R"({"objects": [{"prefab": "../secrets"}]})", "'../secrets' leaves the data root"},
        {"PrefabCycle", R"({"objects": [{"prefab": "prefabs/CycleA"}]})",
         "prefab cycle: prefabs/CycleA.json -> prefabs/CycleB.json -> prefabs/CycleA.json"},
        {"FaultInsideANestedPrefab", R"({"objects": [{"prefab": "prefabs/BadField", "name": "X"}]})",
         "bad.json: object 'X': field 'prefab': prefabs/BadField.json: object 'Bad': component 'Mover': field 'sped': "
         "unknown field"},
        {"MalformedNestedPrefab", R"({"objects": [{"prefab": "prefabs/Broken"}]})",
         "prefabs/Broken.json: line 2, column 16: syntax error"},
        {"OverridePathNotInPrefab",
         R"({"objects": [{"prefab": "prefabs/Runner", "name": "R", "overrides": {"Foot": {}}}]})",
         "object 'R': field 'overrides.Foot': prefab 'prefabs/Runner' has no object 'Foot'"},
        {"OverrideOfAbsentComponent", R"({"objects": [{"prefab": "prefabs/Runner", "name": "R",
            "overrides": {"Hand": {"components": {"Mover": {"fields": {"speed": 1}}}}}}]})",
         "object 'R/Hand': field 'components.Mover': the object has no component 'Mover' to override"},
        {"MistypedOverrideField", R"({"objects": [{"prefab": "prefabs/Runner", "name": "R",
            "overrides": {".": {"components": {"Mover": {"fields": {"speed": [1]}}}}}}]})",
         "object 'R': component 'Mover': field 'speed': expected a number, got array"},
        {"DanglingOverrideReference", R"({"objects": [{"prefab": "prefabs/Runner", "name": "R",
            "overrides": {"Hand": {"components": {"Follower": {"fields": {"anchor": {"ref": "Runner"}}}}}}}]})",
         "object 'R/Hand': component 'Follower': field 'anchor': dangling reference 'Runner'"},
        {"UnknownInstanceKey", R"({"objects": [{"prefab": "prefabs/Coin", "components": []}]})",
         "object '#0': field 'components': unknown field (a prefab instance has: prefab, name"},
        {"ObjectsNestedTooDeep", Nested(70), "objects nest more than 64 deep"},
    };
    return cases;
}

TEST_F(SceneLoaderTest, RefusedDocumentsNameTheFaultAndLeaveTheSceneUnchanged) {
    GameObject::Create("Existing")->AddComponent<Mover>();
    ASSERT_TRUE(GetPrefab("prefabs/Runner"));  // a loaded template that a refused document uses
    // Taken after both preparations, so a later difference can only come from a refused document.
    const int before = CountSceneObjects();
    // Creating Existing has woken its Mover, so counting starts again here.
    awakeCount = 0;
    for (const RefusalCase& c : RefusalCases()) {
        // The cases share one scene, so an object left by one refusal would also disturb the
        // checks of those after it; the trace tells which case failed.
        SCOPED_TRACE(c.name);
        const Status status = Load(c.text, "bad.json");
        ASSERT_FALSE(status.ok());
        EXPECT_NE(status.error().message.find(c.fragment), std::string::npos) << status.error().message;
        EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 1);
        EXPECT_EQ(CountSceneObjects(), before);
        EXPECT_EQ(awakeCount, 0);
    }
    // One more frame, in case a refused load left something behind that only shows when a frame
    // runs.
    runtime.RunFrame();
    EXPECT_EQ(CountSceneObjects(), before);
}

TEST_F(SceneLoaderTest, PrefabsLoadAsTemplatesAndInstantiateLive) {
    auto first = LoadPrefab("prefabs/Level");
    auto second = LoadPrefab("prefabs/Level.json");
    ASSERT_TRUE(first && second) << (first ? "" : first.error().message);
    EXPECT_NE(first->get(), second->get()) << "LoadPrefab gives the caller its own template";
    EXPECT_TRUE((*first)->root()->isTemplate());
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
    // Loading Level went round the library, but the Coins nested in it were fetched through it, so
    // Coin is there and Level is not.
    EXPECT_TRUE(PrefabLibrary::Current().Contains("prefabs/Coin")) << "nested instances use the shared template";
    EXPECT_FALSE(PrefabLibrary::Current().Contains("prefabs/Level"));

    GameObject* holder = GameObject::Create("Holder");
    // Goes from document to live objects under holder in one step. When it returns the components
    // have already woken, with their references set before that.
    auto runner = InstantiateFromDocument("prefabs/Runner", holder->transform());
    ASSERT_TRUE(runner) << runner.error().message;
    EXPECT_EQ((*runner)->transform()->parent(), holder->transform());
    EXPECT_FALSE((*runner)->isTemplate());
    auto* follower = (*runner)->GetComponent<Follower>();
    EXPECT_EQ(follower->target.get(), Child(*runner, "Hand")->transform());
    EXPECT_TRUE(follower->awakened());
    EXPECT_TRUE(follower->sawTargetInAwake);

    auto text =
        LoadPrefabFromText(R"({"root": {"name": "T", "children": [{"prefab": "prefabs/Coin"}]}})", "inline.json");
    ASSERT_TRUE(text) << text.error().message;
    EXPECT_NE((*text)->root()->transform()->Find("Coin"), nullptr);

    // The parameter is auto because the calls below return results around different types. Success
    // gives an empty string, in which find() yields npos, so a document that loads by mistake
    // fails its check without error() being called.
    const auto refused = [](auto result) { return result.ok() ? std::string() : result.error().message; };
    EXPECT_NE(refused(InstantiateFromDocument("scenes/race")).find("unknown field (a prefab document has: root)"),
              std::string::npos);
    EXPECT_NE(refused(LoadPrefabFromText(R"({"root": {"prefab": "prefabs/Coin"}})", "variant.json"))
                  .find("a prefab's root cannot be a prefab instance"),
              std::string::npos);
    // The chain starts at the prefab that was asked for, so the same two files read B, A, B here
    // and A, B, A in the refusal table.
    EXPECT_NE(refused(GetPrefab("prefabs/CycleB"))
                  .find("prefab cycle: prefabs/CycleB.json -> prefabs/CycleA.json -> "
                        "prefabs/CycleB.json"),
              std::string::npos);
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 1);
}

TEST_F(SceneLoaderTest, RefusedIndexRegistersNothingAndARefusedSceneLoadsEmpty) {
    const auto message = [](const Status& status) { return status.ok() ? std::string() : status.error().message; };
    // Both index documents go wrong at entry 1, the second one, and still the count below is 0:
    // the entry ahead of the fault is not registered either.
    EXPECT_NE(message(RegisterScenesFromIndex("scenes/index-duplicate.json"))
                  .find("scenes/index-duplicate.json: field 'scenes[1].name': scene 'race' is listed twice"),
              std::string::npos);
    EXPECT_NE(message(RegisterScenesFromIndex("scenes/index-missing.json"))
                  .find("field 'scenes[1].file': no scene document 'scenes/gone.json'"),
              std::string::npos);
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 0);

    ASSERT_TRUE(RegisterScenesFromIndex());
    LogCapture log;
    // True although the document is refused, because the scene is registered and becomes active,
    // only empty. The fault goes to the log, so the capture has to be open before the call.
    ASSERT_TRUE(SceneManager::LoadScene("broken"));
    EXPECT_TRUE(log.Contains("scenes/broken.json: object 'Sign': component 'Mover': field 'sped': unknown field"));
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
}

TEST_F(SceneLoaderTest, LoadsOnlyIntoTheActiveScene) {
    // Built by hand and never made active. The document itself is good, so the refusal is about
    // the scene alone.
    Scene other("other", 5);
    const Status status = LoadSceneFromText(other, R"({"objects": [{"name": "A"}]})", "a.json");
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().message.find("is not the active scene"), std::string::npos);
    EXPECT_EQ(other.rootCount(), 0);
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
}

TEST(ShippedScenes, TheDataFolderIndexRegistersAndTheExampleLoads) {
    Runtime runtime;
    // The default root, not the fixture folder, so the program's own data is read. This test
    // stands outside SceneLoaderTest and does not register Mover, Follower or Tally.
    Resources::SetDataRoot({});
    ASSERT_TRUE(RegisterScenesFromIndex());
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadScene("example"));
    // LoadScene also returns true for a scene whose document was refused, so only an empty error
    // log shows that example really loaded.
    EXPECT_EQ(log.Count(LogType::Error), 0);
    GameObject* goal = GameObject::Find("Course/Goal");
    ASSERT_NE(goal, nullptr);
    EXPECT_TRUE(goal->CompareTag("Finish"));
}

}  // namespace
