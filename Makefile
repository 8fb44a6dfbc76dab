# The two everyday commands are `make play` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD := build
ASAN_BUILD := build-asan
RELEASE_BUILD := build-release
FUZZ_BUILD := build-fuzz
FUZZ_SECONDS ?= 20

.PHONY: play test unit-test asan-test e2e-test fuzz-test build release bench package deps-build deps-test clean

play: release
	./$(RELEASE_BUILD)/src/munvelak

deps-build:
	@scripts/ensure-deps build

deps-test:
	@scripts/ensure-deps build test package

release: deps-build
	cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DMUNVELAK_TESTS=OFF >/dev/null
	cmake --build $(RELEASE_BUILD) -j $(JOBS)

build: deps-test
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Debug >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

unit-test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Only the end-to-end scenarios in tmux (unit-test runs them too).
e2e-test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -L e2e

asan-test: deps-test
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMUNVELAK_SANITIZE=ON >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -LE "e2e|packaging"

# The fuzz targets need clang; they run for a bounded time from their seed corpus.
fuzz-test: deps-test
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DMUNVELAK_FUZZ=ON -DMUNVELAK_TESTS=OFF >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	tests/fuzz/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

test: unit-test asan-test fuzz-test

bench:
	@scripts/ensure-deps build bench
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DMUNVELAK_BENCH=ON -DMUNVELAK_TESTS=OFF >/dev/null
	cmake --build build-bench -j $(JOBS)
	bench/run build-bench

# A Debian package of the release build: build-release/munvelak_<version>_<arch>.deb
package: release
	@scripts/ensure-deps package
	cd $(RELEASE_BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(RELEASE_BUILD) $(FUZZ_BUILD) build-bench
