# Entry points: `make run` and `make test`. Everything else is a convenience over the CMake presets.
PRESET ?= release
JOBS ?= $(shell nproc)

.PHONY: deps configure build run demo test bench bench-race soak asan-test fuzz clean format format-check check-layers

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

# A race as a new player, with its settings store under build/.
run: build
	@build/$(PRESET)/apps/parkour/parkour race --fresh --settings build/$(PRESET)/run-settings.db

demo: build
	@build/$(PRESET)/apps/parkour/parkour

test: build
	@ctest --preset $(PRESET)

bench: build
	@build/$(PRESET)/bench/parkour_bench

# One row per level: frames, race and wall seconds of a 5-runner 3-lap race, race seconds per wall
# second, frame median and p99. Pinned to one core; BENCH_CPU picks which.
BENCH_CPU ?= 3
bench-race:
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target parkour_bench
	@taskset -c $(BENCH_CPU) build/release/bench/parkour_bench --benchmark_filter='BM_LevelRace/' \
		--benchmark_counters_tabular=true

# Checks too slow for `make test`: the peak memory of 1,000 races against 10 (about two minutes).
soak: build
	@build/$(PRESET)/tests/app/app_tests --gtest_also_run_disabled_tests --gtest_filter='*ThousandRaces*'

asan-test:
	@$(MAKE) --no-print-directory test PRESET=asan

fuzz:
	@scripts/install-deps.sh --fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)

# The sources clang-format owns: every C++ file git knows of.
FORMAT_FILES = $(shell git ls-files '*.h' '*.cpp')

format:
	@clang-format -i $(FORMAT_FILES)

format-check:
	@clang-format --dry-run --Werror $(FORMAT_FILES) && echo "format-check: $(words $(FORMAT_FILES)) files formatted"

# Every #include against the layer table of docs/architecture.md.
check-layers:
	@scripts/check-layers

clean:
	rm -rf build
