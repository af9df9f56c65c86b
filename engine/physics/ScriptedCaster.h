#pragma once

#include "engine/physics/PhysicsTypes.h"

#include <functional>
#include <vector>

namespace engine {

// Answers Physics queries from a table instead of the world, for tests of code that probes with
// many casts. Rows are tried in the order they were added; the first that matches answers. A query
// no row matches misses (or, with SetFallThrough(true), goes to the world).
class ScriptedCaster {
public:
    struct Answer {
        std::vector<RaycastHit> hits;      // casts: empty for a miss, one hit for the single kinds
        std::vector<Collider*> colliders;  // overlaps
    };

    // Matches queries of `kind` whose origin and end (see QueryRecord) lie within `tolerance`.
    ScriptedCaster& When(QueryKind kind, const Vector3& origin, const Vector3& end, Answer answer,
                         float tolerance = 1e-4f);
    // Shorthand for a cast answered with one hit.
    ScriptedCaster& WhenHit(QueryKind kind, const Vector3& origin, const Vector3& end, const RaycastHit& hit,
                            float tolerance = 1e-4f);
    // Matches any query `match` accepts.
    ScriptedCaster& When(std::function<bool(const QueryRecord&)> match, Answer answer);
    void SetFallThrough(bool fallThrough) { fallThrough_ = fallThrough; }
    bool fallThrough() const { return fallThrough_; }

    // The answer of the first matching row, or null.
    const Answer* Find(const QueryRecord& query) const;
    // How many queries a row has answered (rows count from 0 in the order added).
    int answeredCount(int row) const;

private:
    struct Row {
        std::function<bool(const QueryRecord&)> match;
        Answer answer;
        mutable int answered = 0;
    };
    std::vector<Row> rows_;
    bool fallThrough_ = false;
};

}  // namespace engine
