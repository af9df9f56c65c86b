#!/usr/bin/env bash
# scripts/check-layers must refuse an upward include: a copy of a tiny tree with one planted edge
# (obstacles reaching up into race) fails, naming the file, the line and the edge; the same tree
# without it passes.
set -euo pipefail
checker="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/game/obstacles" "$tree/game/race" "$tree/engine/core"
printf '#pragma once\n' > "$tree/engine/core/Thing.h"
printf '#pragma once\n#include "engine/core/Thing.h"\n' > "$tree/game/race/Level.h"
printf '#pragma once\n#include "engine/core/Thing.h"\n' > "$tree/game/obstacles/Swing.h"
"$checker" --root "$tree" > /dev/null
printf '#include "game/obstacles/Swing.h"\n#include "game/race/Level.h"\n' > "$tree/game/obstacles/Swing.cpp"
if output="$("$checker" --root "$tree")"; then
    echo "check-layers passed a tree with an upward include"
    exit 1
fi
grep -q '^game/obstacles/Swing.cpp:2: game/obstacles/Swing.cpp -> game/race/Level.h' <<<"$output" || {
    echo "check-layers did not name the planted edge:"
    echo "$output"
    exit 1
}
echo "check-layers refuses the planted include: $output" | head -1
