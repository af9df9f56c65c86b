#pragma once

#include "game/controllers/ledge_probes/LedgeSwitchPass.h"

namespace controllers {

// The switch-target probes: at station 1 to 6 beside the body, for each of the three tiers, is a
// surface at the surface detector (switchSurfaceSeen, stations 2–6), is a ledge top flat enough to
// hang from at the switch point (switchLedgeFound), and where would a jump there hang
// (switchHangPoint, stations 1–5)? Behind a closed gate a probe casts and writes nothing.
//
// Mended: a tier whose switch-point test or wall ladder meets a non-finite segment or hit, or whose
// hang point comes out non-finite, reports no ledge and keeps its old hang point.
void ProbeSwitchTarget(const LedgeSwitchPass& pass, SwitchSide side, int station);

void ProbeSwitchTargetLeft1(const LedgeSwitchPass& pass);
void ProbeSwitchTargetLeft2(const LedgeSwitchPass& pass);
void ProbeSwitchTargetLeft3(const LedgeSwitchPass& pass);
void ProbeSwitchTargetLeft4(const LedgeSwitchPass& pass);
void ProbeSwitchTargetLeft5(const LedgeSwitchPass& pass);
void ProbeSwitchTargetLeft6(const LedgeSwitchPass& pass);
void ProbeSwitchTargetRight1(const LedgeSwitchPass& pass);
void ProbeSwitchTargetRight2(const LedgeSwitchPass& pass);
void ProbeSwitchTargetRight3(const LedgeSwitchPass& pass);
void ProbeSwitchTargetRight4(const LedgeSwitchPass& pass);
void ProbeSwitchTargetRight5(const LedgeSwitchPass& pass);
void ProbeSwitchTargetRight6(const LedgeSwitchPass& pass);

}  // namespace controllers
