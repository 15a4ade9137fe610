# The two set-up commands are `make run` and `make test`; everything else is a step of theirs.
SHELL := /bin/bash
BUILD := build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: setup ui build test test-native test-ui bench run dev clean

setup:
	@scripts/setup

ui: setup
	cd ui && npm run build

build: ui
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

test: build test-native test-ui

test-native: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-ui: setup
	cd ui && npx vitest run

# Speed targets, as ratios against a baseline measured in the same run.
bench: build
	@for script in bench/*.sh; do "$$script" $(BUILD) || exit 1; done

run: build
	@scripts/run

# The interface alone in a browser, for work on screens.
dev: setup
	cd ui && npm run dev

clean:
	rm -rf $(BUILD) ui/dist
