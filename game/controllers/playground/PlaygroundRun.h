#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace controllers {

enum class PlaygroundBody { Mover, Rigidbody };

// One playground run: a scene of data/playground/ driven by a scripted input timeline on the
// virtual clock, with the player as a character mover or as a rigid body.
struct PlaygroundOptions {
    std::string scene;              // a name of ListPlaygroundScenes()
    std::string scriptPath;         // a file; empty: playground/<scene>.input.json under the data root
    std::optional<double> seconds;  // s of game time; default: the script's
    PlaygroundBody body = PlaygroundBody::Mover;
    std::string svgPath;  // write the drawing there when given
};

struct PlaygroundOutcome {
    int exitCode = 0;  // 0 done, 1 unusable data, 2 a bad request (unknown scene, bad script)
    std::string error;
};

// Runs the scene and writes one JSON line per frame, then a summary line, to `out`. The same
// options and data give the same bytes.
PlaygroundOutcome RunPlayground(const PlaygroundOptions& options, std::ostream& out);

// The scenes under playground/ of the data root, by name, sorted.
std::vector<std::string> ListPlaygroundScenes();

// The scene document with every instance of the mover player prefab turned into the rigid-body one.
std::string WithRigidbodyPlayer(const std::string& sceneText);

// The scene document with every stand-alone wall climber on the asked body (the mover or the
// rigid-body prefab of prefabs/controllers/).
std::string WithWallClimberBody(const std::string& sceneText, PlaygroundBody body);

}  // namespace controllers
