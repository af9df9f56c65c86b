#!/usr/bin/env bash
# Runs every libFuzzer harness for SECONDS each (default 60) on its seeds and dictionary.
# Build them first with `make fuzz`. New corpus entries go to build/fuzz/corpus-<name>.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
harnesses="scene:SceneLoaderFuzz animator:AnimatorControllerFuzz nav:NavGeometryFuzz input:InputAxesFuzz
           services:ServicesConfigFuzz layers:LayersConfigFuzz records:RecordsFuzz settings:SettingsStoreFuzz
           xmljson:XmlJsonFuzz langtexts:LangTextsFuzz
           store:StoreFuzz playground:PlaygroundScriptFuzz levels:LevelRaceFuzz"
status=0
for h in $harnesses; do
  name=${h%%:*}
  binary=build/fuzz/fuzz/${h#*:}
  dict=fuzz/$name.dict
  mkdir -p "build/fuzz/corpus-$name"
  echo "== $name ($seconds s)"
  # A RAM disk keeps the settings store's synchronous writes cheap.
  TMPDIR=/dev/shm "$binary" -max_total_time="$seconds" -timeout=5 ${dict:+$([ -f "$dict" ] && echo "-dict=$dict")} \
      -artifact_prefix="build/fuzz/$name-" "build/fuzz/corpus-$name" "fuzz/corpus/$name" 2>&1 | tail -n 2 || status=1
done
exit $status
