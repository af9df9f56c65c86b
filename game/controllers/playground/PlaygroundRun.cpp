/*
 * Runs one playground scene headlessly and reports it as JSON lines, with an optional drawing. The
 * scene text is first rewritten so that its player and wall climbers have the asked body, then
 * loaded, and the scripted input is queued on the clock. Each frame then runs the engine, lets the
 * frame contributors fill one line, and adds to the totals of the closing summary. The order of
 * the setup matters: the input axes come before the script, whose stick names are checked against
 * them, and the subject can only be found once the scene is loaded.
 */
#include "game/controllers/playground/PlaygroundRun.h"

#include "engine/EngineTypes.h"
#include "engine/core/Debug.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"
#include "game/controllers/companions/CameraController.h"
#include "game/controllers/companions/EnemyAI.h"
#include "game/controllers/companions/FPSCounter.h"
#include "game/controllers/companions/Health.h"
#include "game/controllers/companions/ItemManager.h"
#include "game/controllers/companions/MovingPlatform.h"
#include "game/controllers/companions/MovingPlatformController_Standalone.h"
#include "game/controllers/ledge/LedgeClimbController.h"
#include "game/controllers/locomotion/PlayerController.h"
#include "game/controllers/playground/ClimbingFrameFields.h"
#include "game/controllers/playground/FrameFields.h"
#include "game/controllers/playground/PlatformDriver.h"
#include "game/controllers/playground/PlaygroundScript.h"
#include "game/controllers/playground/PlaygroundSvg.h"
#include "game/controllers/wallclimb/WallClimbController_Standalone.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>
#include <utility>

namespace controllers {

namespace {

constexpr const char* kFolder = "playground";
constexpr const char* kInputSuffix = ".input.json";

// Dots and slashes are refused, so a name pasted into a path stays a plain file name inside the
// playground folder. The empty name is refused too.
bool IsSceneName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

constexpr const char* kWallClimberMover = "prefabs/controllers/WallClimber";
constexpr const char* kWallClimberRigidbody = "prefabs/controllers/WallClimberRigidbody";
// The player prefabs with a character mover, and their rigid-body twins.
const std::pair<std::string_view, std::string_view> kRigidbodyTwins[] = {
    {"prefabs/player", "prefabs/player_rigidbody"},
    {"prefabs/controllers/CompanionPlayer", "prefabs/controllers/CompanionPlayerRigidbody"},
    {"prefabs/controllers/LedgePlayer", "prefabs/controllers/LedgePlayerRigidbody"},
};

// Walks the whole document, so an instance nested at whatever depth is found. Only exact names
// from the table are changed; a prefab that is already a rigid-body twin matches no mover and
// stays as it is.
void ReplacePlayerPrefab(nlohmann::json& node) {
    if (node.is_object()) {
        const auto prefab = node.find("prefab");
        if (prefab != node.end() && prefab->is_string()) {
            for (const auto& [mover, rigid] : kRigidbodyTwins) {
                const std::string& name = prefab->get_ref<const std::string&>();
                // A scene may write the prefab with or without the extension: "prefabs/player" and
                // "prefabs/player.json" both become "prefabs/player_rigidbody". `name` refers into
                // the node, so it must not be read once the node has been assigned.
                if (name == mover || name == std::string(mover) + ".json") {
                    *prefab = std::string(rigid);
                    break;
                }
            }
        }
        for (auto& [key, value] : node.items()) ReplacePlayerPrefab(value);
    } else if (node.is_array()) {
        for (auto& value : node) ReplacePlayerPrefab(value);
    }
}

// Every wall climber of the scene gets the asked body: its mover or its rigid-body prefab.
void ReplaceWallClimberPrefab(nlohmann::json& node, PlaygroundBody body) {
    // Unlike the player's table this works in both directions: a climber placed as a rigid body
    // turns into a mover when the mover is asked for.
    if (node.is_object()) {
        const auto prefab = node.find("prefab");
        if (prefab != node.end() && prefab->is_string()) {
            const std::string name = prefab->get<std::string>();
            const bool mover = name == kWallClimberMover || name == std::string(kWallClimberMover) + ".json";
            const bool rigid = name == kWallClimberRigidbody || name == std::string(kWallClimberRigidbody) + ".json";
            if (mover || rigid) *prefab = body == PlaygroundBody::Mover ? kWallClimberMover : kWallClimberRigidbody;
        }
        for (auto& [key, value] : node.items()) ReplaceWallClimberPrefab(value, body);
    } else if (node.is_array()) {
        for (auto& value : node) ReplaceWallClimberPrefab(value, body);
    }
}

// The subject of a run: the player, else a stand-alone wall climber.
engine::GameObject* FindSubject() {
    if (auto* player = engine::FindObjectOfType<PlayerController>()) return player->gameObject();
    if (auto* climber = engine::FindObjectOfType<WallClimbController_Standalone>()) return climber->gameObject();
    return nullptr;
}

// A wall climber on a mover is moved only by what it climbs, so one standing on the floor needs
// something to walk it to the wall: the player controller, which the climber switches off while
// it climbs. It walks in from a little further off. A rigid body at rest against the wall touches
// it by itself.
void GiveFloorMoverClimberAWalker(engine::GameObject& subject) {
    // Leaves the subject alone when it already has a player controller, is no wall climber or has
    // no character mover.
    if (subject.GetComponent<PlayerController>() || !subject.GetComponent<WallClimbController_Standalone>()) return;
    if (!subject.GetComponent<engine::CharacterMover>()) return;
    engine::Transform& body = *subject.transform();
    // A climber placed 0.01 m or higher counts as already on its wall and keeps its place. One at
    // height 0 that faces +z from z = 1 starts at z = 0.7 instead.
    if (body.position().y >= 0.01f) return;
    body.SetPosition(body.position() - body.forward() * 0.3f);
    subject.AddComponent<PlayerController>();
}

// An explicit path that cannot be read is an error, while a missing default timeline gives a
// default script without events.
engine::Result<PlaygroundScript> LoadScript(const PlaygroundOptions& options, const std::string& defaultPath) {
    std::string path = options.scriptPath;
    std::string shownAs = path;
    if (path.empty()) {
        // A scene without its own timeline runs idle.
        if (!engine::Resources::Exists(defaultPath)) return PlaygroundScript{};
        path = defaultPath;
        shownAs = defaultPath;
    } else {
        // A path given by the caller is taken from the working directory, whereas the default one
        // is looked up as a resource. `shownAs` keeps the path as it was typed, for the error
        // messages.
        path = std::filesystem::absolute(path).string();
    }
    auto text = engine::Resources::ReadFile(path);
    if (!text) return engine::Error{fmt::format("{}: {}", shownAs, text.error().message)};
    return PlaygroundScript::Parse(*text, shownAs, StickNames());
}

// The bounds of every solid or trigger collider in the scene except the player's own.
std::vector<engine::Bounds> SceneBounds(const engine::GameObject& player) {
    std::vector<engine::Bounds> bounds;
    engine::VisitObjectsOfType<engine::Collider>(false, [&](engine::Collider* collider) {
        // The test compares the owning object itself, so a collider on a child object of the
        // player is still collected.
        if (collider->gameObject() != &player && collider->inWorld()) bounds.push_back(collider->bounds());
        return false;
    });
    return bounds;
}

}  // namespace

// Text that does not parse comes back unchanged, so a caller that wants the syntax error has to
// parse it itself. Text that parses is written out anew and may differ in layout.
std::string WithWallClimberBody(const std::string& sceneText, PlaygroundBody body) {
    auto document = engine::ParseJson(sceneText, "scene");
    if (!document) return sceneText;
    ReplaceWallClimberPrefab(*document, body);
    return engine::DumpJson(*document);
}

std::string WithRigidbodyPlayer(const std::string& sceneText) {
    auto document = engine::ParseJson(sceneText, "scene");
    if (!document) return sceneText;
    ReplacePlayerPrefab(*document);
    return engine::DumpJson(*document);
}

std::vector<std::string> ListPlaygroundScenes() {
    std::vector<std::string> names;
    // With the error code given, a missing folder yields an empty list instead of an exception.
    std::error_code failed;
    const std::filesystem::path folder = engine::Resources::DataRoot() / kFolder;
    for (const auto& entry : std::filesystem::directory_iterator(folder, failed)) {
        const std::string file = entry.path().filename().string();
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // The extension of "cave.input.json" is ".json" as well, so timelines have to be told
        // apart from scenes by the longer suffix.
        if (file.size() > std::string(kInputSuffix).size() && file.ends_with(kInputSuffix)) continue;
        const std::string name = entry.path().stem().string();
        // Applies the same rule as RunPlayground, so a file whose name a run would refuse is not
        // offered.
        if (IsSceneName(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

PlaygroundOutcome RunPlayground(const PlaygroundOptions& options, std::ostream& out) {
    const std::string scenePath = fmt::format("{}/{}.json", kFolder, options.scene);
    // The name is checked first, so the lookup is not even tried for a malformed one.
    if (!IsSceneName(options.scene) || !engine::Resources::Exists(scenePath)) {
        return {2, fmt::format("no playground scene '{}' (--list shows them)", options.scene)};
    }

    engine::Runtime runtime;
    engine::RegisterEngineTypes();
    engine::TypeRegistry::Register<PlayerController>();
    RegisterLedgeClimbTypes();
    engine::TypeRegistry::Register<PlaygroundPlatformDriver>();
    RegisterWallClimbTypes();
    engine::TypeRegistry::Register<Health>();
    engine::TypeRegistry::Register<ItemManager>();
    engine::TypeRegistry::Register<MovingPlatform>();
    engine::TypeRegistry::Register<MovingPlatformController_Standalone>();
    engine::TypeRegistry::Register<FPSCounter>();
    engine::TypeRegistry::Register<CameraController>();
    engine::TypeRegistry::Register<EnemyAI>();
    engine::Input::Reset();
    // Has to come before LoadScript, which takes the valid stick names from the loaded axes.
    if (engine::Status axes = engine::Input::LoadAxesFile(); !axes) return {1, axes.error().message};

    auto script = LoadScript(options, fmt::format("{}/{}{}", kFolder, options.scene, kInputSuffix));
    if (!script) {
        engine::Input::Reset();
        return {2, script.error().message};
    }
    // The caller's duration wins over the script's; events that lie beyond it are not reached.
    const double seconds = options.seconds.value_or(script->seconds);

    auto text = engine::Resources::ReadFile(scenePath);
    if (!text) return {1, fmt::format("{}: {}", scenePath, text.error().message)};
    // Parsed here only for its error message, because the rewriting below hands unparsable text
    // back without a word.
    if (auto syntax = engine::ParseJson(*text, scenePath); !syntax) return {1, syntax.error().message};
    // Player prefabs are swapped only for a rigid-body run, but wall climbers are set for either
    // body.
    const std::string document = WithWallClimberBody(
        options.body == PlaygroundBody::Rigidbody ? WithRigidbodyPlayer(*text) : *text, options.body);
    if (engine::Status loaded = engine::LoadSceneFromText(engine::SceneManager::GetActiveScene(), document, scenePath);
        !loaded) {
        engine::Input::Reset();
        return {1, loaded.error().message};
    }
    engine::GameObject* player = FindSubject();
    if (!player) {
        engine::Input::Reset();
        return {1,
                fmt::format("{}: no object carries a PlayerController or a WallClimbController_Standalone", scenePath)};
    }
    GiveFloorMoverClimberAWalker(*player);
    // A frame may destroy the subject, so the loop keeps this handle and resolves it anew after
    // each frame rather than holding the pointer.
    const engine::Handle playerObject = player->handle();

    auto source = std::make_shared<engine::ScriptedInputSource>();
    // Script times count from the start of the run, so the current clock is added to them.
    script->Apply(*source, engine::Time::timeAsDouble());
    engine::Input::SetSource(source);

    long long casts = 0;
    long long steps = 0;
    engine::Physics::SetQueryObserver([&casts](const engine::QueryRecord&) { ++casts; });
    const auto stepHook = runtime.AddHook(
        engine::LoopPoint::PhysicsStep, [&steps](float) { ++steps; }, -1);

    const std::vector<FrameContributor> contributors = FrameContributors();
    std::vector<PathSample> path;
    // Taken once before the first frame, so the drawing shows a moving platform where it started.
    const std::vector<engine::Bounds> colliders = SceneBounds(*player);
    // A part of a frame counts as a whole one: 2.01 s is 120.6 frames and runs 121. Taking off
    // 1e-9 keeps a rounding error just above a whole number from adding a frame.
    const int frames = static_cast<int>(std::ceil(seconds * 60.0 - 1e-9));
    // Starts at the subject's height before the first frame, so a run that only falls reports its
    // starting height.
    float highest = player->transform()->position().y;
    double distance = 0.0;
    engine::Vector3 last = player->transform()->position();
    for (int frame = 0; frame < frames; ++frame) {
        runtime.RunFrame();
        auto* object = static_cast<engine::GameObject*>(engine::Object::Resolve(playerObject));
        // Ends the frame lines early when the subject is gone; the summary is still written.
        if (!object) break;
        nlohmann::ordered_json line;
        line["time"] = Rounded(engine::Time::timeAsDouble());
        for (const FrameContributor& contributor : contributors) contributor.write(*object, line);
        out << engine::DumpJson(line) << "\n";
        const engine::Vector3 position = object->transform()->position();
        highest = std::max(highest, position.y);
        // Adds up the path walked, height included, not the gap between start and end: 2 m out and
        // 2 m back make 4.
        distance += engine::Vector3::Distance(position, last);
        last = position;
        path.push_back({position, SubjectState(*object)});
    }
    // Both callbacks refer to counters local to this function, so they must be detached before it
    // returns. The runtime is declared before the counters and outlives them.
    runtime.RemoveHook(stepHook);
    engine::Physics::SetQueryObserver(nullptr);

    nlohmann::ordered_json summary;
    summary["scene"] = options.scene;
    summary["body"] = options.body == PlaygroundBody::Mover ? "mover" : "rigidbody";
    summary["seconds"] = Rounded(seconds);
    summary["frames"] = frames;
    summary["physicsSteps"] = steps;
    summary["highestPoint"] = Rounded(highest);
    summary["distance"] = Rounded(distance);
    // 300 queries in 100 steps give 3. A run too short for a physics step reports 0 instead of
    // dividing by zero. The observer counts each query it is told of, without asking which object
    // made it.
    summary["castsPerStep"] = Rounded(steps > 0 ? static_cast<double>(casts) / static_cast<double>(steps) : 0.0);
    out << engine::DumpJson(nlohmann::ordered_json{{"summary", summary}}) << "\n";
    engine::Input::Reset();

    if (!options.svgPath.empty()) {
        std::ofstream file(options.svgPath, std::ios::binary);
        file << PlaygroundSvg(fmt::format("{} ({})", options.scene, summary["body"].get<std::string>()), colliders,
                              path);
        // A file that failed to open stays in the failed state through the write, so this one test
        // covers that too. The JSON lines are already out by then, and only the exit code tells of
        // the failure.
        if (!file) return {1, fmt::format("{}: the drawing could not be written", options.svgPath)};
    }
    return {};
}

}  // namespace controllers
