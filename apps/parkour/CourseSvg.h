#pragma once

#include "engine/core/Result.h"
#include "game/boot/RaceCapture.h"

#include <filesystem>
#include <string>

namespace parkour {

using game::RaceCapture;

// Writes the capture as an SVG picture: colliders as rectangles (solid ground grey, triggers
// outlined), each runner's path in its own colour, eliminations and finishes marked, a legend.
engine::Status WriteCourseSvg(const RaceCapture& capture, const std::filesystem::path& path);

// The picture as text (what WriteCourseSvg writes).
std::string CourseSvg(const RaceCapture& capture);

}  // namespace parkour
