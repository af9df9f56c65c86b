/*
 * Checks build settings and reports the first one out of range, with its name, value and rule.
 * Validate works through a table of single-value rules in order, then compares lengths with the
 * cell sizes. The second stage divides by cellSize and cellHeight, so it must stay after the
 * table, which has already refused zero, negative and non-finite cells.
 */
#include "engine/navigation/NavMeshBuildSettings.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {

namespace {

// Yields an empty, successful Status when `good` holds. The value is a float for every field,
// which is why vertsPerPoly is cast in the table.
Status Check(bool good, const char* field, float value, const char* rule) {
    if (good) return {};
    return Error{fmt::format("navigation settings: {} = {} ({})", field, value, rule)};
}

}  // namespace

Status NavMeshBuildSettings::Validate() const {
    // Infinity would pass a test such as "above 0", so finiteness is asked for separately.
    const auto finite = [](float v) { return std::isfinite(v); };
    const struct {
        bool good;
        const char* field;
        float value;
        const char* rule;
    } checks[] = {
        {finite(cellSize) && cellSize > 0.0f, "cellSize", cellSize, "must be above 0"},
        {finite(cellHeight) && cellHeight > 0.0f, "cellHeight", cellHeight, "must be above 0"},
        {finite(agentRadius) && agentRadius >= 0.0f, "agentRadius", agentRadius, "must be 0 or more"},
        {finite(agentHeight) && agentHeight > 0.0f, "agentHeight", agentHeight, "must be above 0"},
        {finite(agentMaxClimb) && agentMaxClimb >= 0.0f, "agentMaxClimb", agentMaxClimb, "must be 0 or more"},
        {finite(agentMaxSlope) && agentMaxSlope >= 0.0f && agentMaxSlope < 90.0f, "agentMaxSlope", agentMaxSlope,
         "degrees, from 0 to below 90"},
        {finite(regionMinSize) && regionMinSize >= 0.0f, "regionMinSize", regionMinSize, "must be 0 or more"},
        {finite(regionMergeSize) && regionMergeSize >= 0.0f, "regionMergeSize", regionMergeSize, "must be 0 or more"},
        {finite(edgeMaxLength) && edgeMaxLength >= 0.0f, "edgeMaxLength", edgeMaxLength, "must be 0 or more"},
        {finite(edgeMaxError) && edgeMaxError >= 0.0f, "edgeMaxError", edgeMaxError, "must be 0 or more"},
        {vertsPerPoly >= 3 && vertsPerPoly <= 6, "vertsPerPoly", static_cast<float>(vertsPerPoly), "from 3 to 6"},
        {finite(detailSampleDistance) && detailSampleDistance >= 0.0f, "detailSampleDistance", detailSampleDistance,
         "must be 0 or more"},
        {finite(detailSampleMaxError) && detailSampleMaxError >= 0.0f, "detailSampleMaxError", detailSampleMaxError,
         "must be 0 or more"},
    };
    // The rules were all evaluated when the table was filled; this loop only picks the first
    // failure, so table order decides which error is seen.
    for (const auto& check : checks) {
        Status status = Check(check.good, check.field, check.value, check.rule);
        if (!status) return status;
    }
    // Voxel counts derived from the lengths must fit the builder's limits.
    if (agentRadius / cellSize >= 254.0f) return Check(false, "agentRadius", agentRadius, "too many cells wide");
    // With the defaults, 1.8 / 0.05 is about 36 cells; at that cellHeight the check fails from
    // roughly 409.55 m.
    if (agentHeight / cellHeight >= 8191.0f) return Check(false, "agentHeight", agentHeight, "too many cells high");
    if (agentMaxClimb / cellHeight >= 8191.0f)
        return Check(false, "agentMaxClimb", agentMaxClimb, "too many cells high");
    return {};
}

}  // namespace engine
