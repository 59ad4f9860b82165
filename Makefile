# The two commands of the quick start: `make run` and `make test`.
# Both install missing Debian packages, configure and build first.

BUILD   ?= build
JOBS    ?= $(shell nproc)
STATION ?= $(HOME)/.local/share/glowmarquee/station
CMAKE_FLAGS ?=
ifneq ($(CI),)
CMAKE_FLAGS += -DGM_WERROR=ON
endif

.PHONY: all deps configure build run test asan clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

# The station on a folder of its own, on its built-in defaults. The first run installs the folder
# with the demonstration station (never over a folder that holds anything).
run: build
	@scripts/install-station.sh "$(STATION)" "$(BUILD)/demo-station"
	@$(BUILD)/app/glowmarquee --station="$(STATION)" $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j$(JOBS) --timeout 300

# Unit and screen tests under AddressSanitizer and UndefinedBehaviorSanitizer.
asan:
	@$(MAKE) --no-print-directory test BUILD=build-asan CMAKE_FLAGS="$(CMAKE_FLAGS) -DGM_SANITIZE=ON -DGM_BENCH=OFF"

clean:
	rm -rf $(BUILD) build-asan
