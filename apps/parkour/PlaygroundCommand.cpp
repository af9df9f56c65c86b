/*
 * Defines the playground subcommand and runs it. The parse fills the flags struct, which is then
 * either answered with a list of scenes or copied into options for the playground run, whose exit
 * code is passed on. A data folder given by the user is set globally for the duration of the run.
 */
#include "apps/parkour/PlaygroundCommand.h"

#include "engine/resources/Resources.h"
#include "game/controllers/playground/PlaygroundRun.h"

#include <CLI/CLI.hpp>

namespace parkour {

CLI::App* AddPlaygroundCommand(CLI::App& app, PlaygroundFlags& flags) {
    CLI::App* playground =
        app.add_subcommand("playground", "Run a scene of the controller family on a scripted input timeline");
    // Optional for the parser, because listing needs no scene. RunPlaygroundCommand itself reports
    // a missing one, with the exit code of a usage error.
    playground->add_option("scene", flags.scene, "Scene of data/playground/ (see --list)");
    playground->add_option("--script", flags.script, "Input timeline (default: the scene's SCENE.input.json)");
    // Stored in an optional: left empty when the flag is absent, so the run can tell "use the
    // timeline's length" from a given number.
    playground->add_option("--seconds", flags.seconds, "Game seconds to run (default: the timeline's)")
        ->check(CLI::Range(0.001, 3600.0));
    playground->add_option("--body", flags.body, "The player's body")
        ->check(CLI::IsMember({"mover", "rigidbody"}))
        ->capture_default_str();
    playground->add_option("--svg", flags.svg, "Write the colliders and the path, coloured by state, as SVG");
    playground->add_option("--data", flags.data, "Data folder (default: the data/ of the source tree)")
        ->check(CLI::ExistingDirectory);
    playground->add_flag("--list", flags.list, "List the scenes");
    return playground;
}

int RunPlaygroundCommand(const PlaygroundFlags& flags, std::ostream& out, std::ostream& err) {
    if (!flags.data.empty()) engine::Resources::SetDataRoot(flags.data);
    int code = 0;
    // Listing takes precedence: a scene named beside it is not run.
    if (flags.list) {
        for (const std::string& scene : controllers::ListPlaygroundScenes()) out << scene << "\n";
    } else if (flags.scene.empty()) {
        err << "parkour playground: name a scene (--list shows them)\n";
        code = 2;
    } else {
        controllers::PlaygroundOptions options;
        options.scene = flags.scene;
        options.scriptPath = flags.script;
        options.seconds = flags.seconds;
        // The option's check admits two names, so anything but rigidbody is mover.
        options.body =
            flags.body == "rigidbody" ? controllers::PlaygroundBody::Rigidbody : controllers::PlaygroundBody::Mover;
        options.svgPath = flags.svg;
        const controllers::PlaygroundOutcome outcome = controllers::RunPlayground(options, out);
        if (outcome.exitCode != 0) err << "parkour playground: " << outcome.error << "\n";
        code = outcome.exitCode;
    }
    // The branches above set a code instead of returning, so that each of them passes through this
    // reset.
    if (!flags.data.empty()) engine::Resources::SetDataRoot({});
    return code;
}

}  // namespace parkour
