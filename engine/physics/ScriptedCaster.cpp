/*
 * Keeps an ordered table of match functions and prepared answers. Each way of adding a row ends in
 * the When that takes a function, and Find walks the rows and counts the hits per row.
 */
#include "engine/physics/ScriptedCaster.h"

namespace engine {

namespace {

bool Near(const Vector3& a, const Vector3& b, float tolerance) {
    // Compares squares, which saves a root; a distance equal to the tolerance still matches.
    return (a - b).sqrMagnitude() <= tolerance * tolerance;
}

}  // namespace

ScriptedCaster& ScriptedCaster::When(QueryKind kind, const Vector3& origin, const Vector3& end, Answer answer,
                                     float tolerance) {
    return When(
        [kind, origin, end, tolerance](const QueryRecord& query) {
            return query.kind == kind && Near(query.origin, origin, tolerance) && Near(query.end, end, tolerance);
        },
        std::move(answer));
}

ScriptedCaster& ScriptedCaster::WhenHit(QueryKind kind, const Vector3& origin, const Vector3& end,
                                        const RaycastHit& hit, float tolerance) {
    Answer answer;
    answer.hits.push_back(hit);
    return When(kind, origin, end, std::move(answer), tolerance);
}

ScriptedCaster& ScriptedCaster::When(std::function<bool(const QueryRecord&)> match, Answer answer) {
    rows_.push_back(Row{std::move(match), std::move(answer)});
    return *this;
}

const ScriptedCaster::Answer* ScriptedCaster::Find(const QueryRecord& query) const {
    for (const Row& row : rows_) {
        if (row.match(query)) {
            ++row.answered;
            // Points into rows_, so adding another row can invalidate it.
            return &row.answer;
        }
    }
    return nullptr;
}

int ScriptedCaster::answeredCount(int row) const {
    // The sign is tested first, because a negative row would turn into a huge index in the cast.
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return 0;
    return rows_[static_cast<std::size_t>(row)].answered;
}

}  // namespace engine
