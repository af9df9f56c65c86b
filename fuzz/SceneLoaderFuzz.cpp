// Feeds arbitrary bytes to the scene loader: as a scene document (and, when it loads, two frames
// of the result), then as a prefab document. Each input gets a fresh runtime, so anything the
// loader left behind shows up as a leak. Nested prefabs come from fuzz/data/prefabs/.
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
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Mover has a field of each enum. Lane gets an EnumNames specialization below and Mode has none,
// so both the named and the unnamed case go through the field visitor.
enum class Lane { Left, Middle, Right };
enum class Mode { Idle, Run };
// Indexed by the enumerator's value, so the order must follow Lane: Lane::Right is 2 and names[2]
// is "Right".
constexpr const char* kLaneNames[] = {"Left", "Middle", "Right"};

}  // namespace

// A specialization of an engine template cannot sit inside the unnamed namespace, which is why
// that namespace closes and reopens around it. It must also come before Mover::Describe, the first
// use of a Lane field.
template <>
struct engine::EnumNames<Lane> {
    static constexpr const char* const* names = kLaneNames;
    // Must equal the number of entries in kLaneNames, since the bare pointer carries no length.
    static constexpr int count = 3;
};

namespace {

using namespace engine;

// Field kinds of every sort, used every frame.
class Mover : public Script {
    ENGINE_COMPONENT(Mover)
public:
    struct Stage {
        float duration = 1.0f;
        Vector3 target;
        std::vector<Ref<GameObject>> marks;
        // Lets the visitor descend into a nested struct, both as the single finish and as each
        // element of stages.
        void Describe(FieldVisitor& v) {
            v.Field("duration", duration);
            v.Field("target", target);
            v.Field("marks", marks);
        }
    };

    float speed = 1.0f;
    int laps = 3;
    bool loop = false;
    std::string label;
    Vector2 offset;
    Vector3 direction{0.0f, 0.0f, 1.0f};
    Quaternion turn = Quaternion::identity();
    Color tint = Color::white();
    AnimationCurve curve;
    Lane lane = Lane::Middle;
    Mode mode = Mode::Idle;
    std::vector<float> stops;
    std::vector<std::vector<int>> grid;
    std::vector<Stage> stages;
    Stage finish;

    void Update() override {
        // Curve, alpha and lane all feed the motion: a curve value of 0.5 with alpha 1 in the Left
        // lane gives 1.5, so speed 1 becomes 2.5.
        const float gain = curve.Evaluate(Time::time()) * tint.a + static_cast<float>(lane == Lane::Left);
        // The direction is turned first, then scaled. It is not normalised, so its length
        // multiplies the speed.
        transform()->Translate(turn * direction * (speed + gain) * Time::deltaTime(), Space::World);
        for (const Stage& stage : stages) {
            for (const Ref<GameObject>& mark : stage.marks) {
                // A mark may be unset or its object destroyed by a Follower, so it is tested each
                // frame. The last live mark decides the label.
                if (mark) label = mark->name();
            }
        }
    }
    // A member is visible to the visitor only if it is listed here, under the quoted name; a new
    // field needs a line here too.
    void Describe(FieldVisitor& v) override {
        v.Field("speed", speed);
        v.Field("laps", laps);
        v.Field("loop", loop);
        v.Field("label", label);
        v.Field("offset", offset);
        v.Field("direction", direction);
        v.Field("turn", turn);
        v.Field("tint", tint);
        v.Field("curve", curve);
        v.Field("lane", lane);
        v.Field("mode", mode);
        v.Field("stops", stops);
        v.Field("grid", grid);
        v.Field("stages", stages);
        v.Field("finish", finish);
    }
};

// References of every sort, followed every frame; it may destroy what it points at.
class Follower : public Script {
    ENGINE_COMPONENT(Follower)
public:
    Ref<Transform> target;
    Ref<GameObject> anchor;
    Ref<Mover> mover;
    Ref<Follower> buddy;
    std::vector<Ref<Transform>> waypoints;
    bool destroyAnchor = false;

    void Awake() override {
        if (mover) mover->laps += 1;
    }
    void LateUpdate() override {
        if (target) transform()->SetPosition(target->position());
        for (const Ref<Transform>& point : waypoints) {
            if (point) transform()->LookAt(*point);
        }
        // Without the self test, a Follower that is its own buddy would clear its flag just before
        // the next line reads it. When two name each other, the first to run clears the other's
        // flag, so only its own anchor can go.
        if (buddy && buddy.get() != this) buddy->destroyAnchor = false;
        if (destroyAnchor && anchor) Destroy(anchor.get());
    }
    void Describe(FieldVisitor& v) override {
        v.Field("target", target);
        v.Field("anchor", anchor);
        v.Field("mover", mover);
        v.Field("buddy", buddy);
        v.Field("waypoints", waypoints);
        v.Field("destroyAnchor", destroyAnchor);
    }
};

// No enabled switch and no fields.
class Marker : public Component {
    ENGINE_COMPONENT(Marker)
};

// PARKOUR_FUZZ_VERBOSE=1 prints why each input was refused (for replaying seeds and crashes).
bool verbose = false;

// A null error means the input loaded. The precision in the format is needed because a string_view
// need not end in a NUL.
void Report(std::string_view what, const Error* error) {
    if (verbose)
        std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(what.size()), what.data(),
                     error ? error->message.c_str() : "loaded");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Registration happens once per process, before the first input, and serves every Runtime made
    // later.
    TypeRegistry::Register<Mover>();
    TypeRegistry::Register<Follower>();
    TypeRegistry::Register<Marker>();
    // The engine log is dropped even in verbose mode; only the lines from Report reach stderr.
    Debug::SetSink([](const LogEntry&) {});
    Resources::SetDataRoot(PARKOUR_FUZZ_DATA_DIR);
    const char* flag = std::getenv("PARKOUR_FUZZ_VERBOSE");
    // Unset, empty or starting with 0 means quiet, so "01" is quiet and "yes" is verbose.
    verbose = flag != nullptr && *flag != '\0' && *flag != '0';
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Declared first so that it is destroyed last, after the prefab result below.
    Runtime runtime;
    const Status scene = LoadSceneFromText(SceneManager::GetActiveScene(), text, "fuzz.json");
    Report("scene", scene ? nullptr : &scene.error());
    // The second frame runs over references whose objects the first may have destroyed.
    if (scene) runtime.RunFrames(2);
    // Tried whether or not the scene loaded. Objects of a loaded scene are still in this runtime,
    // so the frame below steps them together with the new instance.
    auto prefab = LoadPrefabFromText(text, "fuzz-prefab.json");
    Report("prefab", prefab ? nullptr : &prefab.error());
    if (prefab) {
        Instantiate(*(*prefab)->root());
        runtime.RunFrame();
    }
    return 0;
}
