# Entry points: `make run` and `make test`. Everything else is a convenience over the CMake presets.
PRESET ?= release
JOBS ?= $(shell nproc)

.PHONY: deps configure build run demo test bench asan-test fuzz clean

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

asan-test:
	@$(MAKE) --no-print-directory test PRESET=asan

fuzz:
	@scripts/install-deps.sh --fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)

clean:
	rm -rf build
