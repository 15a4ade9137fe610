# The two set-up commands are `make run` and `make test`; everything else is a step of theirs.
SHELL := /bin/bash
BUILD := build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: setup ui build test test-native test-ui test-tools test-e2e test-desktop test-sanitize lint package test-package test-install bench bench-ui bench-native run install-local dev clean

setup:
	@scripts/setup

# The desktop page (ui/dist, embedded in the program) and the web site (ui/dist-web, served by the
# reference server at "/"), from the same sources.
ui: setup
	cd ui && npm run build && npx vite build --mode web --logLevel warn

# Unless CMAKE_FLAGS names an update key (make run and make install-local name the development
# one), the program is built with none: a development key compiled in by make run never stays in
# the build directory for a later make package.
UPDATE_KEY_FLAG = $(if $(findstring TALVINO_UPDATE_PUBLIC_KEY,$(CMAKE_FLAGS)),,-DTALVINO_UPDATE_PUBLIC_KEY=)

build: ui
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) $(UPDATE_KEY_FLAG) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

test: build test-native test-ui test-tools test-e2e test-desktop test-package test-fuzz

test-native: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The account tests start the reference server: test-ui follows build.
test-ui: build
	cd ui && TALVINO_SERVER_BIN=$(abspath $(BUILD))/server/talvino-server npx vitest run

# The built interface in headless Chromium: the flashcards, the matching, memory and listening
# games played with the keyboard, then the web build's voices downloaded from the reference server
# and played, and the web build's speaking game on Chromium's fake microphone. Then the desktop
# program's speaking game under Xvfb, recording espeak-ng speech through a PulseAudio pipe source.
test-e2e: build
	cd ui && TALVINO_SERVER_BIN=$(abspath $(BUILD))/server/talvino-server TALVINO_TEST_MODEL=$(abspath $(BUILD))/test-data/whisper-test-model.bin \
	  node e2e/run.mjs
	cd ui && TALVINO_BIN=$(abspath $(BUILD))/native/talvino TALVINO_TEST_MODEL=$(abspath $(BUILD))/test-data/whisper-test-model.bin \
	  node --experimental-websocket e2e/desktopSpeaking.mjs

# The real desktop program driven by WebKitGTK's WebDriver under Xvfb, against the reference
# server: every screen with the keyboard, every game but the speaking one to its result card, the
# placement test, a list imported from a file and exported through the save dialog, an account
# registered and synchronised on that server, both window sizes. The screenshots are kept in
# $(BUILD)/screenshots/desktop.
test-desktop: build
	cd ui && TALVINO_WEBDRIVER_HOST=$(abspath $(BUILD))/native/talvino-webdriver-host \
	  TALVINO_SERVER_BIN=$(abspath $(BUILD))/server/talvino-server node e2e/desktopWebDriver.mjs $(abspath $(BUILD))/screenshots/desktop

# The native suites on builds of their own with the sanitizers: AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan, ThreadSanitizer on the bridge runtime and the server in
# build-tsan. Any finding fails (scripts/test-sanitize; suppressions in scripts/sanitizers/).
test-sanitize: setup
	JOBS=$(JOBS) scripts/test-sanitize

# clang-tidy on native/ and server/ with the build's compile commands (checks in .clang-tidy), then
# ESLint and vue-tsc on ui/. Any warning fails.
lint: setup
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) $(UPDATE_KEY_FLAG) >/dev/null
	JOBS=$(JOBS) scripts/lint $(BUILD)

# The Debian packages of the desktop program and of the reference server, in $(BUILD)/packages.
package: build
	cmake --build $(BUILD) -j $(JOBS) --target package-data
	cd $(BUILD) && cpack -G DEB --config CPackConfig.cmake >/dev/null
	@ls $(BUILD)/packages/*.deb

# lintian, desktop-file-validate, appstreamcli and systemd-analyze on the packages; with CI=true
# (a throw-away machine) also their installation, start and removal.
test-package: package
	packaging/linux/check-packages $(BUILD)/packages

# The installation, start and removal of the packages on this machine (root; apt-get).
test-install: package
	TALVINO_TEST_INSTALL=1 packaging/linux/check-packages $(BUILD)/packages

# The voice-pack builder, with the real espeak-ng and lame, and its packs served by the reference
# server to the host's resource commands.
test-tools: build
	TALVINO_SERVER_BIN=$(BUILD)/server/talvino-server TALVINO_CMD_BIN=$(BUILD)/native/talvino-cmd \
	  python3 -m unittest discover -s tools/voicepack -p 'test_*.py'

# The fuzz targets of the parsers of outside input (fuzz/): clang with libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer, in build-fuzz, which holds only them and the sources they need.
FUZZ_BUILD := build-fuzz
FUZZ_SECONDS ?= 60
.PHONY: fuzz-build fuzz test-fuzz
fuzz-build: setup
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DTALVINO_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

# Each target FUZZ_SECONDS seconds, after its seed corpus; a crash, leak or time-out fails.
fuzz: fuzz-build
	fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS)

# In make test: each target over its seeds (the regression inputs among them) and 3 s more.
test-fuzz: fuzz-build
	fuzz/run $(FUZZ_BUILD) 3

# Speed measured as ratios against a baseline timed in the same run; never part of `make test`.
bench: bench-ui bench-native

# Interface benchmarks: bench/*.bench.ts, run by the interface's Vitest from the repository root;
# then each case's cost as a multiple of its group's baseline. Vue in its production build.
bench-ui: setup
	@report=$$(mktemp) && NODE_ENV=production ui/node_modules/.bin/vitest bench --run --root . --config ui/vite.config.ts --dir bench \
	  --outputJson "$$report" && node bench/ratios.mjs "$$report"; status=$$?; rm -f "$$report"; exit $$status

# Native benchmarks: each bench/*.sh script, given the build directory.
bench-native: build
	@for b in bench/*.sh; do echo "== $$b"; "$$b" $(BUILD) || exit 1; done

# make run and make install-local compile in the development update key pair (scripts/dev-update-key,
# made once in build/dev-update-key, never committed) unless CMAKE_FLAGS names a key, so that an
# update published with scripts/publish-release installs on this machine.
DEV_UPDATE_KEY_FLAG := $(if $(findstring TALVINO_UPDATE_PUBLIC_KEY,$(CMAKE_FLAGS)),,-DTALVINO_UPDATE_PUBLIC_KEY=$$(scripts/dev-update-key))

run: CMAKE_FLAGS := $(CMAKE_FLAGS) $(DEV_UPDATE_KEY_FLAG)
run: build
	@scripts/run

# The program for this user, as a copy that updates itself: ~/.local/lib/talvino, the launcher
# ~/.local/bin/talvino and a desktop entry (TALVINO_LOCAL_ROOT in place of ~/.local).
install-local: CMAKE_FLAGS := $(CMAKE_FLAGS) $(DEV_UPDATE_KEY_FLAG)
install-local: build
	@scripts/install-local

# The interface alone in a browser, for work on screens.
dev: setup
	cd ui && npm run dev

clean:
	rm -rf $(BUILD) ui/dist ui/dist-web
