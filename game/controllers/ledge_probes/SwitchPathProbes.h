#pragma once

#include "game/controllers/ledge_probes/LedgeSwitchPass.h"

namespace controllers {

// The switch-path probes: member k (1–5) of a side confirms, per tier, that the way from the hanging
// body to target position k is free (27 line casts, stopping at the first hit) and that the target
// probes' previous pass found a ledge at k and nothing at k + 1. The result is debounced: the clear
// time grows by 0.01 per consecutive success and the flag sets once it passes 0.1, or at once while
// the body's rotation is still. Behind a closed gate a probe casts and writes nothing.
//
// A segment with a non-finite end (settings that make a switch-path ratio divide by zero, say) is
// not cast and fails its tier, as a hit would.
void ProbeSwitchPath(const LedgeSwitchPass& pass, SwitchSide side, int member);

void ProbeSwitchPathLeft1(const LedgeSwitchPass& pass);
void ProbeSwitchPathLeft2(const LedgeSwitchPass& pass);
void ProbeSwitchPathLeft3(const LedgeSwitchPass& pass);
void ProbeSwitchPathLeft4(const LedgeSwitchPass& pass);
void ProbeSwitchPathLeft5(const LedgeSwitchPass& pass);
void ProbeSwitchPathRight1(const LedgeSwitchPass& pass);
void ProbeSwitchPathRight2(const LedgeSwitchPass& pass);
void ProbeSwitchPathRight3(const LedgeSwitchPass& pass);
void ProbeSwitchPathRight4(const LedgeSwitchPass& pass);
void ProbeSwitchPathRight5(const LedgeSwitchPass& pass);

}  // namespace controllers
