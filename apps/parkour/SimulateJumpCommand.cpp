/*
 * Boots the game without its tuning values, copies one map's level, puts a path simulator beside
 * it and works out where jumps end. Run drives the sequence and Simulate picks the paths: those of
 * the whole level, of one named obstacle, or of a plain jump from a point. The resulting
 * ObstaclePaths list then feeds the text, the JSON and the optional SVG picture, so the three
 * agree. The simulator carries its start direction, path and outcomes as members, which makes the
 * order of calls on it matter. Exit code 2 stands for a request that cannot be met, 1 for a
 * failure to load or write.
 */
#include "apps/parkour/SimulateJumpCommand.h"

#include "apps/parkour/CourseSvg.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneLoader.h"
#include "game/boot/GameBoot.h"
#include "game/pathsim/CollisionCheck.h"
#include "game/pathsim/LevelPaths.h"
#include "game/pathsim/PathSimTypes.h"
#include "game/pathsim/PhysicsSimulation.h"
#include "game/race/Level.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <charconv>
#include <optional>
#include <variant>

namespace parkour {

namespace {

using engine::Vector3;

// Why Simulate has no paths. The code becomes the exit code of the command, and Run puts the
// command's name in front of the message.
struct Failure {
    int code;
    std::string message;
};

// Accepts exactly "x,y" with nothing around the numbers. "3,1.5" gives (3, 1.5, 0); "3, 1.5" fails
// because from_chars does not skip the space, and "1,2,3" fails because parsing y stops at the
// second comma, short of the end of the text.
std::optional<engine::Vector3> ParsePoint(const std::string& text) {
    const auto comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    const std::string xs = text.substr(0, comma);
    const std::string ys = text.substr(comma + 1);
    float x = 0.0f;
    float y = 0.0f;
    const auto [xEnd, xError] = std::from_chars(xs.data(), xs.data() + xs.size(), x);
    const auto [yEnd, yError] = std::from_chars(ys.data(), ys.data() + ys.size(), y);
    if (xError != std::errc() || yError != std::errc() || xEnd != xs.data() + xs.size() ||
        yEnd != ys.data() + ys.size() || xs.empty() || ys.empty()) {
        return std::nullopt;
    }
    return engine::Vector3(x, y, 0.0f);
}

const char* StopName(game::PathStop stop) {
    switch (stop) {
        case game::PathStop::Landed:
            return "landed";
        case game::PathStop::Wall:
            return "wall";
        case game::PathStop::StepCap:
            return "step cap";
        case game::PathStop::Refused:
            return "refused";
    }
    // Reached for a value outside the enumerators. With no default case in the switch, compilers
    // can warn when a new PathStop is left out.
    return "refused";
}

// The point count comes from the caller, since an outcome does not carry the path itself. An end x
// of 12.346 prints as 12.35, and 0.8 seconds as 0.80 s.
std::string Describe(const game::PathOutcome& outcome, std::size_t points) {
    switch (outcome.stop) {
        case game::PathStop::Landed:
            return fmt::format("landed at ({:.2f}, {:.2f}) after {} steps ({:.2f} s), {} points", outcome.end.x,
                               outcome.end.y, outcome.steps, outcome.elapsed, points);
        case game::PathStop::Wall:
            return fmt::format("stopped at a wall at ({:.2f}, {:.2f}) after {} steps ({:.2f} s), {} points",
                               outcome.end.x, outcome.end.y, outcome.steps, outcome.elapsed, points);
        case game::PathStop::StepCap:
            // A step cap reads in two ways: overVoid tells a fall past the course from a jump that
            // was still going when the steps ran out.
            return fmt::format("DID NOT LAND: {} after {} steps ({:.2f} s), last at ({:.2f}, {:.2f}), {} points",
                               outcome.overVoid ? "fell into the void" : "reached the step cap", outcome.steps,
                               outcome.elapsed, outcome.end.x, outcome.end.y, points);
        case game::PathStop::Refused:
            break;
    }
    return "refused: no simulation ran";
}

// Points are written as [x, y] pairs and z is dropped, as the course is viewed from the side.
nlohmann::json PathJson(const std::vector<Vector3>& path, const game::PathOutcome& outcome) {
    nlohmann::json points = nlohmann::json::array();
    for (const Vector3& p : path) points.push_back({p.x, p.y});
    nlohmann::json json{{"stop", StopName(outcome.stop)},
                        {"landed", outcome.landed()},
                        {"steps", outcome.steps},
                        {"seconds", outcome.elapsed},
                        {"end", {outcome.end.x, outcome.end.y}},
                        {"void", outcome.overVoid},
                        {"points", points}};
    // "end" is filled in for each path, whatever stopped it, while "landing" is null unless the
    // jump landed. A reader can test "landing" alone.
    json["landing"] = outcome.landed() ? nlohmann::json{outcome.end.x, outcome.end.y} : nlohmann::json(nullptr);
    return json;
}

game::RaceCapture Picture(const engine::GameObject& level, int map, const std::vector<game::ObstaclePaths>& all) {
    game::RaceCapture capture;
    capture.title = fmt::format("map {}: simulated jump paths", map);
    for (const engine::Collider* collider : level.GetComponentsInChildren<engine::Collider>()) {
        // Disabled colliders take no part in collisions, so drawing them would show obstacles that
        // a jump passes through.
        if (!collider->enabled()) continue;
        const engine::Bounds bounds = collider->bounds();
        game::RaceCapture::Box box;
        box.minX = bounds.min().x;
        box.minY = bounds.min().y;
        box.maxX = bounds.max().x;
        box.maxY = bounds.max().y;
        box.name = collider->gameObject()->name();
        if (collider->isTrigger()) box.shape = game::RaceCapture::Shape::Trigger;
        capture.boxes.push_back(std::move(box));
    }
    for (const game::ObstaclePaths& obstacle : all) {
        for (std::size_t i = 0; i < obstacle.paths.size(); ++i) {
            // The size before the push is the slot the new path gets, and both its points and its
            // mark refer to it. Two obstacles with 2 and 1 paths take the indices 0, 1 and 2.
            const std::size_t index = capture.runners.size();
            capture.runners.push_back(
                {obstacle.paths.size() > 1 ? fmt::format("{} {}", obstacle.obstacle, i + 1) : obstacle.obstacle,
                 false,
                 {}});
            for (const Vector3& p : obstacle.paths[i]) capture.AddPoint(index, p.x, p.y);
            // The path is drawn even when no outcome goes with it; it just gets no end mark.
            if (i >= obstacle.outcomes.size()) continue;
            const game::PathOutcome& outcome = obstacle.outcomes[i];
            using Kind = game::RaceCapture::Mark::Kind;
            // The picture type is made for races, so its marks are reused here: Finish for a
            // landing, Elimination for any other stop, labelled with the stop's name.
            capture.marks.push_back({outcome.landed() ? Kind::Finish : Kind::Elimination, outcome.end.x, outcome.end.y,
                                     static_cast<int>(index), outcome.landed() ? "lands" : StopName(outcome.stop)});
        }
    }
    return capture;
}

// The paths asked for, or why there are none.
std::variant<std::vector<game::ObstaclePaths>, Failure> Simulate(const SimulateJumpFlags& flags,
                                                                 const engine::GameObject& level,
                                                                 game::PhysicsSimulation& simulator) {
    if (flags.all) return game::CalculateLevelPaths(level, simulator);
    // The text is tried as an obstacle name first and read as a point when that yields nothing, so
    // an obstacle whose name looks like "x,y" wins over the coordinates.
    if (std::optional<game::ObstaclePaths> one = game::CalculateObstaclePaths(level, flags.from, simulator)) {
        return std::vector<game::ObstaclePaths>{*one};
    }
    const std::optional<Vector3> point = ParsePoint(flags.from);
    if (!point) {
        std::string names;
        for (const std::string& name : game::PathObstacleNames(level)) names += (names.empty() ? "" : ", ") + name;
        return Failure{2, fmt::format("map {} has no obstacle '{}' with a jump path (it has: {})", flags.map,
                                      flags.from, names.empty() ? "none" : names)};
    }
    const engine::Bounds course = game::CourseBounds(level);
    // The edges belong to the course: with x from 0 to 100, a start at 0 is accepted and one at
    // -0.5 is refused.
    if (point->x < course.min().x || point->x > course.max().x || point->y < course.min().y ||
        point->y > course.max().y) {
        return Failure{
            2,
            fmt::format("the point {},{} is outside map {}'s course (x {:.1f} to {:.1f}, y {:.1f} to {:.1f})", point->x,
                        point->y, flags.map, course.min().x, course.max().x, course.min().y, course.max().y)};
    }
    game::CollisionCheck* runner = simulator.testPlayer.get();
    // The point says where the feet are, while the runner's position lies half a body height above
    // them. Without the shift the runner would start sunk into the ground.
    runner->transform()->SetPosition(*point + Vector3::up() * runner->GetHalfPlayerHeight());
    simulator.startDirection =
        flags.direction == "left" ? game::SimulationDirection::left : game::SimulationDirection::right;
    // Old outcomes are dropped before the jump, and the path and outcomes are copied out after it,
    // so the entry built below describes this one jump.
    simulator.ClearOutcomes();
    simulator.JumpSimulation();
    game::ObstaclePaths jump;
    jump.obstacle = flags.from;
    jump.kind = "Jump";
    jump.paths = {simulator.path};
    jump.outcomes = simulator.outcomes;
    return std::vector<game::ObstaclePaths>{jump};
}

int Run(const SimulateJumpFlags& flags, std::ostream& out, std::ostream& err) {
    // The parser rejects --from together with --all but lets both be absent, so that case is
    // caught here, before the costly boot.
    if (!flags.all && flags.from.empty()) {
        err << "parkour simulate-jump: say what to simulate: --from OBSTACLE-NAME|x,y or --all\n";
        return 2;
    }
    game::GameBoot boot;
    game::BootOptions options;
    options.loadTuning = false;
    if (engine::Status started = boot.Start(options); !started.ok()) {
        err << "parkour simulate-jump: " << started.error().message << "\n";
        return 1;
    }
    if (engine::Status levels = boot.LoadLevels("levels/index.json"); !levels.ok()) {
        err << "parkour simulate-jump: " << levels.error().message << "\n";
        return 1;
    }
    // Map identifiers start at 1 and library indices at 0, so map 1 is At(0). Zero and negative
    // numbers skip the lookup and end in the same message as an unknown map.
    game::Level* level = flags.map >= 1 ? boot.library().At(flags.map - 1) : nullptr;
    if (!level) {
        err << fmt::format("parkour simulate-jump: no map {} (the level list has maps 1 to {})\n", flags.map,
                           boot.library().size());
        return 2;
    }
    engine::LogCapture log;  // the game's debug lines stay out of the report
    game::RegisterPathSimTypes();
    // Works on a copy, which leaves the level in the library as it was loaded. The copy has to be
    // active before the frame below, which starts up its pieces.
    engine::GameObject* course = engine::Instantiate(*level->gameObject());
    if (!course->activeSelf()) course->SetActive(true);
    auto made = engine::InstantiateFromDocument("prefabs/path_simulator");
    if (!made.ok()) {
        err << "parkour simulate-jump: " << made.error().message << "\n";
        return 1;
    }
    auto* simulator = made.value()->GetComponent<game::PhysicsSimulation>();
    // The test player is moved to the level's start position when there is one. A jump from a
    // point moves it again in Simulate.
    if (const engine::GameObject* start = course->GetComponent<game::Level>()->startPosition.get()) {
        simulator->testPlayer->transform()->SetPosition(start->transform()->position());
    }
    boot.runtime().RunFrame();  // start-up of the level's pieces (the ropes build their chains)

    auto result = Simulate(flags, *course, *simulator);
    if (const Failure* failure = std::get_if<Failure>(&result)) {
        err << "parkour simulate-jump: " << failure->message << "\n";
        return failure->code;
    }
    const auto& all = std::get<std::vector<game::ObstaclePaths>>(result);

    int notLanded = 0;
    nlohmann::json json{{"map", flags.map}, {"obstacles", nlohmann::json::array()}};
    std::size_t pathCount = 0;
    for (const game::ObstaclePaths& obstacle : all) pathCount += obstacle.paths.size();
    std::string text = fmt::format("map {}: {} jump path{}\n", flags.map, pathCount, pathCount == 1 ? "" : "s");
    for (const game::ObstaclePaths& obstacle : all) {
        nlohmann::json paths = nlohmann::json::array();
        for (std::size_t i = 0; i < obstacle.paths.size(); ++i) {
            // The two lists are matched by index; a path beyond the end of the outcomes is
            // reported with a default PathOutcome instead of reading past the end.
            const game::PathOutcome outcome = i < obstacle.outcomes.size() ? obstacle.outcomes[i] : game::PathOutcome{};
            // A stop at a wall is left out of the tally. One landing, one wall and one step cap
            // give a notLanded of 1.
            if (!outcome.landed() && outcome.stop != game::PathStop::Wall) ++notLanded;
            paths.push_back(PathJson(obstacle.paths[i], outcome));
            text += fmt::format("  {} {}{}: {}\n", obstacle.kind, obstacle.obstacle,
                                obstacle.paths.size() > 1 ? fmt::format(" #{}", i + 1) : "",
                                Describe(outcome, obstacle.paths[i].size()));
        }
        json["obstacles"].push_back({{"name", obstacle.obstacle}, {"kind", obstacle.kind}, {"paths", paths}});
    }
    json["notLanded"] = notLanded;
    if (notLanded > 0) text += fmt::format("{} path{} did not land\n", notLanded, notLanded == 1 ? "" : "s");
    // Text and JSON are both built in the loop above and one is printed. Paths that did not land
    // are part of the report and do not change the exit code.
    out << (flags.json ? engine::DumpJson(json, 2) + "\n" : text);

    if (!flags.svg.empty()) {
        // Drawn after the report has gone out, so a failed write returns 1 with the full result
        // already printed.
        if (engine::Status written = WriteCourseSvg(Picture(*course, flags.map, all), flags.svg); !written.ok()) {
            err << "parkour simulate-jump: " << written.error().message << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace

CLI::App* AddSimulateJumpCommand(CLI::App& app, SimulateJumpFlags& flags) {
    CLI::App* command = app.add_subcommand("simulate-jump", "Simulate where jumps off a map's obstacles land");
    command->add_option("--map", flags.map, "Map identifier (1-based)")->required();
    CLI::Option* from =
        command->add_option("--from", flags.from, "An obstacle's name, or x,y: a plain jump with the feet there");
    CLI::Option* all = command->add_flag("--all", flags.all, "Every obstacle's path of the map");
    // CLI11 refuses a command line that has both options, so Run does not have to rank them.
    from->excludes(all);
    command->add_option("--direction", flags.direction, "Facing of a plain jump from x,y")
        ->check(CLI::IsMember({"right", "left"}))
        ->capture_default_str();
    command->add_option("--svg", flags.svg, "Draw the paths over the course's side view as SVG");
    command->add_option("--data", flags.data, "Data folder (default: the data/ of the source tree)")
        ->check(CLI::ExistingDirectory);
    command->add_flag("--json", flags.json, "Machine-readable result");
    return command;
}

// Run returns from many places. Setting and resetting the data root around it here covers each of
// those returns with one reset.
int RunSimulateJumpCommand(const SimulateJumpFlags& flags, std::ostream& out, std::ostream& err) {
    if (!flags.data.empty()) engine::Resources::SetDataRoot(flags.data);
    const int code = Run(flags, out, err);
    if (!flags.data.empty()) engine::Resources::SetDataRoot({});
    return code;
}

}  // namespace parkour
