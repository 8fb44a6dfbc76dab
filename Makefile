# The two everyday commands are `make play` and `make test`. The build
# folders and their flags are defined once, in CMakePresets.json.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 20

.PHONY: play test unit-test asan-test e2e-test tidy-test fuzz-test build release bench package \
        deps-build deps-test clean web web-test windows windows-test fallback-test

# scripts/play builds quietly and runs the game in a process group of its own,
# so that Ctrl+C reaches the game and not make, which would report it. A game
# ended by Ctrl+C, a hang-up or SIGTERM is passed on to make as that same
# signal: make ends by it with nothing to report, and the shell sees the
# game's status (130 for Ctrl+C). The command lives on for a moment after
# sending it, so that make takes the signal while it waits for the command
# rather than while it collects a command that has just ended, which it would
# complain about.
play:
	@JOBS=$(JOBS) scripts/play; status=$$?; \
	case $$status in 129|130|143) kill -$$((status - 128)) $$PPID; sleep 0.2; exit 0 ;; esac; \
	exit $$status

deps-build:
	@scripts/ensure-deps build

deps-test:
	@scripts/ensure-deps build test package screenshots

release: deps-build
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

build: deps-test
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)

unit-test: build
	ctest --preset debug -j $(JOBS)

# Only the end-to-end scenarios in tmux (unit-test runs them too).
e2e-test: build
	ctest --preset debug -j $(JOBS) -L e2e

asan-test: deps-test
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# Every source through clang-tidy, with its findings as errors.
tidy-test: deps-test
	cmake --preset tidy >/dev/null
	cmake --build --preset tidy -j $(JOBS)

# The fuzz targets need clang; they run for a bounded time from their seed corpus.
fuzz-test: deps-test
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	tests/fuzz/run-fuzzers build-fuzz $(FUZZ_SECONDS)

# Every suite, each run whatever became of the ones before it, then one closing
# line that sums them up. A suite is NAME:KIND:MAKE_TARGET, KIND telling how
# its counts are read (ctest, node, or step for a check that counts as one):
# see scripts/run-test-suites.
TEST_SUITES = unit:ctest:unit-test asan:ctest:asan-test tidy:step:tidy-test fuzz:step:fuzz-test web:node:web-test \
              windows:ctest:windows-test fallback:ctest:fallback-test

test:
	+@MAKE="$(MAKE)" scripts/run-test-suites $(TEST_SUITES)

bench:
	@scripts/ensure-deps build bench
	cmake --preset bench >/dev/null
	cmake --build --preset bench -j $(JOBS)
	@scripts/ensure-deps web
	cmake --preset web >/dev/null
	cmake --build --preset web -j $(JOBS)
	cd tests/web && npm ci --no-audit --no-fund >/dev/null
	@scripts/ensure-deps windows
	cmake --preset windows >/dev/null
	cmake --build --preset windows -j $(JOBS)
	bench/run build-bench --web build-web/site --windows build-windows

# The Debian package, hardened and laid out as Debian's games are (the package
# preset): build-package/munvelak_<version>_<arch>.deb
package: deps-build
	@scripts/ensure-deps package
	JOBS=$(JOBS) scripts/build-package build-package

# The game in a web page, as one static folder: build-web/site.
web:
	@scripts/ensure-deps build web
	cmake --preset web >/dev/null
	cmake --build --preset web -j $(JOBS)

# The web page in headless Chromium (tests/web): the same game as the native
# headless terminal screen for screen, keys, idle waits, touch, focus and the
# security policy. The native side is one small tool of the debug build. One
# test file at a time, so that the idle test's task times see no other page.
web-test: web
	@scripts/ensure-deps build test web
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS) --target native_screens
	cd tests/web && npm ci --no-audit --no-fund && node --test --test-concurrency=1

# The Windows console program, cross-built with mingw-w64:
# build-windows/munvelak-<version>-windows-x86_64.zip. The zip's times come
# from SOURCE_DATE_EPOCH, by default the last commit's.
windows:
	@scripts/ensure-deps build windows
	cmake --preset windows >/dev/null
	cmake --build --preset windows -j $(JOBS) --target windows_zip

# The Windows build's unit tests and its end-to-end scenarios, under wine. The
# whole-race scenario compares with one small tool of the native debug build.
windows-test: windows
	@scripts/ensure-deps build test windows
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS) --target native_screens
	cmake --build --preset windows -j $(JOBS)
	ctest --preset windows -j $(JOBS)

# The terminal program built with the portable stand-ins for the Linux-only
# calls it prefers (what macOS and the BSDs get), and its end-to-end scenarios.
fallback-test: deps-test
	cmake --preset fallback >/dev/null
	cmake --build --preset fallback -j $(JOBS)
	ctest --preset fallback -j $(JOBS)

clean:
	rm -rf build build-asan build-release build-package build-tidy build-fuzz build-bench build-web \
	       build-windows build-fallback
