# The two everyday commands are `make play` and `make test`. The build
# folders and their flags are defined once, in CMakePresets.json.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 20
# Builds show one line of progress and tests one line each, without make's
# lines about the folders it enters.
MAKEFLAGS += --no-print-directory
BUILD_QUIETLY = JOBS=$(JOBS) scripts/build-quietly

.PHONY: play test unit-test soak-test asan-test lint-test e2e-test packaging-test tidy-test fuzz-test build release \
        bench package deps-build deps-test clean web web-site web-test dist repro-test windows windows-test \
        fallback-test portable portable-test arm64-unit-test strict-build fresh-debian-test

# scripts/play builds quietly and runs the game in a process group of its own,
# so that Ctrl+C reaches the game and not make, which would report it. A game
# ended by Ctrl+C, a hang-up or SIGTERM is passed on to make as that same
# signal: make ends by it with nothing to report, and the shell sees the
# game's status (130 for Ctrl+C). The command lives on for a moment after
# sending it, so that make takes the signal while it waits for the command
# rather than while it collects a command that has just ended, which it would
# complain about.
#
# Any other status of the game is make's own as well. make ends only with 0,
# with 2 for a failed command, or with 1 in question mode (-q, in which it
# runs no command and ends with 1 for a target to be made). So the game runs
# while make remakes the makefiles it includes: its status goes into one,
# named by make's process, which is the same after make starts over to read
# it; that second pass ends with the status: 0 at once, 1 in question mode,
# 2 (and any other) by a command that fails with it.
play_goal := $(if $(filter-out play,$(or $(MAKECMDGOALS),play)),,yes)
# The game, its status in $$status, or make ended by the game's signal.
play_the_game = JOBS=$(JOBS) scripts/play; status=$$?; \
	case $$status in 129|130|143) kill -$$((status - 128)) $$PPID; sleep 0.2; exit 0 ;; esac
ifeq ($(play_goal),yes)
play_status := $(or $(TMPDIR),/tmp)/munvelak-play-status.$(shell echo $$PPID).mk
ifndef MAKE_RESTARTS
$(play_status): play-the-game
	@$(play_the_game); echo "PLAY_STATUS := $$status" >$@
.PHONY: play-the-game
play-the-game: ;
-include $(play_status)
else
-include $(play_status)
$(shell rm -f $(play_status))
ifeq ($(PLAY_STATUS),1)
MAKEFLAGS += -q
endif
endif
play:
	@exit $(or $(PLAY_STATUS),1)
else
# Beside other goals, make ends as a failed command does.
play:
	@$(play_the_game); exit $$status
endif

deps-build:
	@scripts/ensure-deps build

deps-test:
	@scripts/ensure-deps build test package screenshots

release: deps-build
	@$(BUILD_QUIETLY) release "Munvelak Trail"

build: deps-test
	@$(BUILD_QUIETLY) debug "the developer build"

# The fast path: the unit tests and the checks of layout and scripts, in
# seconds. The end-to-end runs and the package have targets of their own.
unit-test: build
	@scripts/run-ctest --preset debug -j $(JOBS) -LE 'e2e|packaging|portable|soak'

# The soak tests: thousands of races and keys in one run, the heap watched.
soak-test: build
	@scripts/run-ctest --preset debug -j $(JOBS) -L soak

# The end-to-end scenarios: the real program in tmux.
e2e-test: build
	@scripts/run-ctest --preset debug -j $(JOBS) -L e2e

# The command line, an install and the Debian package, with lintian.
packaging-test: build
	@scripts/run-ctest --preset debug -j $(JOBS) -L packaging

asan-test: deps-test
	@$(BUILD_QUIETLY) asan "the AddressSanitizer build"
	@scripts/run-ctest --preset asan -j $(JOBS)

# Every source through clang-tidy, with its findings as errors.
tidy-test: deps-test
	@$(BUILD_QUIETLY) tidy "every source through clang-tidy"

# The code's habits: the C++ as .clang-format lays it out, the shell scripts
# through shellcheck and the Python ones through pyflakes (scripts/lint).
lint-test: deps-test
	@scripts/lint

# The fuzz targets need clang; they run for a bounded time from their seed corpus.
fuzz-test: deps-test
	@$(BUILD_QUIETLY) fuzz "the fuzz targets"
	@tests/fuzz/run-fuzzers build-fuzz $(FUZZ_SECONDS)

# Every suite, each run whatever became of the ones before it, then one closing
# line that sums them up. A suite is NAME:KIND:MAKE_TARGET, KIND telling how
# its counts are read (ctest, node, or step for a check that counts as one):
# see scripts/run-test-suites.
TEST_SUITES = unit:ctest:unit-test soak:ctest:soak-test e2e:ctest:e2e-test packaging:ctest:packaging-test \
              asan:ctest:asan-test tidy:step:tidy-test lint:step:lint-test fuzz:step:fuzz-test web:node:web-test \
              windows:ctest:windows-test fallback:ctest:fallback-test portable:ctest:portable-test \
              arm64:ctest:arm64-unit-test strict:step:strict-build repro:ctest:repro-test

test:
	@scripts/ensure-deps runner
	+@MAKE="$(MAKE)" scripts/run-test-suites $(TEST_SUITES)

# The benchmarks' one table (doc/performance.md), not part of make test. Every
# artefact it measures is built here first, the Windows zip included, so that
# it runs to its table on a fresh clone.
bench:
	@scripts/ensure-deps build bench
	@$(BUILD_QUIETLY) bench "the benchmarks"
	@scripts/ensure-deps web web-test
	@$(BUILD_QUIETLY) web "the web page"
	@cd tests/web && npm ci --no-audit --no-fund >/dev/null
	@scripts/ensure-deps windows
	@$(BUILD_QUIETLY) windows "the Windows program and its zip" --target all windows_zip
	@$(BUILD_QUIETLY) portable "the portable program"
	@$(WEB_TEST_NODE) bench/run build-bench --web build-web/site --windows build-windows --portable build-portable/munvelak

# The Debian package, hardened and laid out as Debian's games are (the package
# preset): build-package/munvelak_<version>_<arch>.deb
package: deps-build
	@scripts/ensure-deps package
	@JOBS=$(JOBS) scripts/build-package build-package

# The game in a web page, as one static folder: build-web/site. web-site
# builds it without the closing line, for the targets that go on from it.
web: web-site
	@echo "The web page: build-web/site/index.html"

web-site:
	@scripts/ensure-deps build web
	@$(BUILD_QUIETLY) web "the web page"

# The web page in headless Chromium (tests/web): the same game as the native
# headless terminal screen for screen, keys, idle waits, touch, focus and the
# security policy. The native side is one small tool of the debug build. One
# test file at a time, so that the idle test's task times see no other page.
# Every wait in the tests ends within seconds; a test that runs past five
# minutes all the same fails, naming itself. Should a file still not end (a
# browser or server it left open keeps it alive), the whole run is stopped
# after WEB_TEST_MINUTES and fails, rather than hanging make test.
# They run on the Node.js that their lockfile pins (the npm registry's
# node-linux-ARCH, of which npm installs this machine's), not the system's:
# Debian 12's is too old for them. Its bin folder is put first on PATH
# (Debian's npm links no program named node into node_modules/.bin).
WEB_TEST_MINUTES ?= 20
WEB_TEST_NODE = PATH="$$(echo "$(CURDIR)"/tests/web/node_modules/node-linux-*/bin):$$PATH"
web-test: web-site
	@scripts/ensure-deps build test web web-test
	@$(BUILD_QUIETLY) debug "the native screens" --target native_screens
	@cd tests/web && npm ci --no-audit --no-fund >/dev/null && \
	  { $(WEB_TEST_NODE) timeout --kill-after=10 $(WEB_TEST_MINUTES)m \
	      node --test --test-concurrency=1 --test-timeout=300000 --test-reporter=./support/line_reporter.mjs; \
	    status=$$?; [ $$status -ne 124 ] || echo "web tests: stopped after $(WEB_TEST_MINUTES) minutes" >&2; \
	    exit $$status; }

# Every artefact of a release in dist/, with SHA256SUMS over them: the package,
# the web page, the Windows edition, the portable programs and the source,
# each built from nothing in a folder of its own under build-dist, and
# BUILT-WITH, which names the tools and libraries that made them. A release is
# made from a git checkout. The same commit gives the same bytes anywhere
# (doc/release.md); every build that goes into it is dated by the commit.
dist package web web-site windows portable portable-test bench: export SOURCE_DATE_EPOCH ?= $(shell scripts/source-date-epoch)
dist:
	@JOBS=$(JOBS) scripts/build-dist dist

# Builds the committed HEAD twice, in two fresh clones, the second elsewhere
# and at a later time, and compares the artefacts byte for byte.
repro-test: deps-test
	@scripts/ensure-deps web dist
	@cmake --preset repro >/dev/null
	@JOBS=$(JOBS) scripts/run-ctest --preset repro

# The Windows console program, cross-built with mingw-w64:
# build-windows/munvelak-<version>-windows-x86_64.zip. The zip's times come
# from SOURCE_DATE_EPOCH, by default the last commit's.
windows:
	@scripts/ensure-deps build windows
	@$(BUILD_QUIETLY) windows "the Windows zip" --target windows_zip

# The Windows build's unit tests and its end-to-end scenarios, under wine. The
# whole-race scenario compares with one small tool of the native debug build.
windows-test: windows
	@scripts/ensure-deps build test windows
	@$(BUILD_QUIETLY) debug "the native screens" --target native_screens
	@$(BUILD_QUIETLY) windows "the Windows tests"
	@scripts/run-ctest --preset windows -j $(JOBS)

# The terminal program built with the portable stand-ins for the Linux-only
# calls it prefers (what macOS and the BSDs get), and its end-to-end scenarios.
fallback-test: deps-test
	@$(BUILD_QUIETLY) fallback "the build with the portable stand-ins"
	@scripts/run-ctest --preset fallback -j $(JOBS)

# One static program that runs on any Linux of its architecture, with no
# library of the system: build-portable/munvelak, or with ARCH=arm64 the 64-bit
# ARM one, cross-built: build-portable-arm64/munvelak. Each build packs it with
# its documents as munvelak-VERSION-linux-ARCH.tar.gz beside it.
ARCH ?= x86_64
portable: deps-build
ifeq ($(ARCH),arm64)
	@scripts/ensure-deps arm64
	@$(BUILD_QUIETLY) portable-arm64 "the portable arm64 program"
else
	@$(BUILD_QUIETLY) portable "the portable program"
endif

# Both portable programs in an empty root and in the end-to-end scenarios, the
# arm64 one under qemu.
portable-test: deps-test
	@scripts/ensure-deps arm64 arm64-run
	@$(BUILD_QUIETLY) portable "the portable program"
	@$(BUILD_QUIETLY) portable-arm64 "the portable arm64 program"
	@$(BUILD_QUIETLY) debug "the developer build"
	@scripts/run-ctest --preset portable -j $(JOBS)

# The unit tests built for arm64 as the portable program is, under qemu.
arm64-unit-test: deps-test
	@scripts/ensure-deps arm64 arm64-test
	@$(BUILD_QUIETLY) arm64-unit "the arm64 unit tests"
	@scripts/run-ctest --preset arm64-unit -j $(JOBS)

# The README's own source build, optimised with GCC, with its warnings as
# errors: a warning there is a warning that players see.
strict-build: deps-build
	@$(BUILD_QUIETLY) release-strict "the players' build, its warnings as errors"

# The README's two commands where nothing was installed before them: a
# minimal Debian system made here with debootstrap, in which a clean clone of
# HEAD runs make play to its title page and make test to its end. It takes
# long, and so it is no part of make test. Needs root. Its folder,
# build-fresh-debian, is emptied by the next run (make clean leaves it alone:
# /dev may still be mounted in there after a run that was killed).
fresh-debian-test:
	@scripts/ensure-deps fresh-debian
	@tests/packaging/fresh_debian_test.sh .

clean:
	rm -rf build build-asan build-release build-package build-tidy build-fuzz build-bench build-web \
	       build-repro dist build-windows build-fallback build-portable build-portable-arm64 \
	       build-arm64-unit build-release-strict build-dist
