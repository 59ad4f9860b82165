# The two commands of the quick start: `make run` and `make test`.
# Both install missing Debian packages, configure and build first.

BUILD   ?= build
JOBS    ?= $(shell nproc)
STATION ?= $(HOME)/.local/share/glowmarquee/station
CMAKE_FLAGS ?=
ifneq ($(CI),)
CMAKE_FLAGS += -DGM_WERROR=ON
endif
# Seconds each fuzz target runs under `make fuzz`.
FUZZ_SECONDS ?= 60
# `make fuzz-long`: each target until it has done FUZZ_LONG_RUNS executions or run
# FUZZ_LONG_SECONDS, whichever comes first, FUZZ_CORES targets at a time (the cores less one).
FUZZ_LONG_RUNS ?= 10000000
FUZZ_LONG_SECONDS ?= 1800
FUZZ_CORES ?= $(shell n=$$(nproc); echo $$(( n > 1 ? n - 1 : 1 )))

# cmake --build runs make again: its "Entering directory" lines say nothing here.
MAKEFLAGS += --no-print-directory

.PHONY: all deps configure build run test asan bench fuzz-build fuzz fuzz-long format clean

all: build

deps:
	@scripts/install-deps.sh

# A new build folder is made for Ninja (scheduling a build takes a fraction of what Make's
# dependency scans take); one made earlier keeps its generator.
GENERATOR = $(if $(wildcard $(BUILD)/CMakeCache.txt),,-G Ninja)

configure: deps
	@cmake -S . -B $(BUILD) $(GENERATOR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

# The station on a folder of its own, on its built-in defaults; only the program (and the
# demonstration station it installs) is built. The first run installs the folder with the
# demonstration station (never over a folder that holds anything).
run: configure
	@echo "Building the station (the build's output is in $(BUILD)/run-build.log)"
	@cmake --build $(BUILD) -j$(JOBS) --target glowmarquee demo-station >$(BUILD)/run-build.log 2>&1 \
	  || { cat $(BUILD)/run-build.log; exit 1; }
	@scripts/install-station.sh "$(STATION)" "$(BUILD)/demo-station"
	@$(BUILD)/app/glowmarquee --station="$(STATION)" $(ARGS)

# Every test program runs its cases in shuffled order, one seed for the whole run: a failure
# prints it, and `make test SEED=N` runs the same order again.
ifeq ($(origin SEED),undefined)
SEED := $(shell shuf -i 1-99999 -n 1)
endif

# Tests mostly wait (for a terminal, a display, a broker, a line's time): three run a core.
TEST_JOBS ?= $(shell n=$$(( $(JOBS) * 3 )); echo $$(( n > 16 ? 16 : n )))

test: build
	@echo "Tests in shuffled order, seed $(SEED) (make test SEED=$(SEED) repeats it)"
	@cd $(BUILD) && GTEST_RANDOM_SEED=$(SEED) ctest --output-on-failure -j$(TEST_JOBS) --timeout 300

# Unit and screen tests of a Debug build (assertions on) under AddressSanitizer and
# UndefinedBehaviorSanitizer.
asan:
	@$(MAKE) test BUILD=build-asan CMAKE_FLAGS="$(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Debug -DGM_SANITIZE=ON"

# The benchmarks (bench/), built and run one after the other with their default durations.
bench: configure
	@cmake --build $(BUILD) -j$(JOBS) --target benchmarks
	@for b in $(BUILD)/bench/*/bench_*; do echo "== $$b"; "$$b" || exit 1; done

# The fuzz build: clang, the whole tree instrumented, asserts on, in build-fuzz/. Each target's
# corpus is kept in build-fuzz/corpus/NAME between runs; a finding leaves its input in
# build-fuzz/findings/ and fails the run. Both runs print executions, edges and findings a target.
fuzz-build: deps
	@CXX=clang++ cmake -S . -B build-fuzz -DGM_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g" $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-fuzz -j$(JOBS) --target fuzz_targets

# Every fuzz target for FUZZ_SECONDS under libFuzzer, one after the other.
fuzz: fuzz-build
	@scripts/run-fuzz.sh build-fuzz $(FUZZ_SECONDS)

# The campaign: every target to FUZZ_LONG_RUNS executions or FUZZ_LONG_SECONDS, side by side.
fuzz-long: fuzz-build
	@scripts/run-fuzz.sh -j $(FUZZ_CORES) -r $(FUZZ_LONG_RUNS) build-fuzz $(FUZZ_LONG_SECONDS)

# Formats every C++ source of the tree with the committed .clang-format.
format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) build-asan build-fuzz
