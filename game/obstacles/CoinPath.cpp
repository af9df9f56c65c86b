/*
 * Loads a gold path's coin type and spacing, and on waking finds the spline on its own object,
 * which GetComputer returns from then on.
 */
#include "game/obstacles/CoinPath.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/spline/Spline.h"

namespace game {

void CoinPath::Describe(engine::FieldVisitor& v) {
    v.Field("coinType", coinType);
    v.Field("coinDisance", coinDisance);
}

void CoinPath::Awake() {
    spline = gameObject()->GetComponent<engine::Spline>();
}

engine::Spline* CoinPath::GetComputer() const {
    return spline.get();
}

}  // namespace game
