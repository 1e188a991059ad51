# Set-up, build, run and test. Every target installs what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
CMAKE_GEN  := -G Ninja
JOBS       ?= $(shell nproc)

.PHONY: all deps configure build program build-asan run test bench format clean

all: build

deps:
	@scripts/install-deps.sh

# Warnings are errors in our own builds.
configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAIDSSIM_WERROR=ON >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The program alone, without the tests and benchmarks.
program: configure
	@cmake --build $(BUILD) -j $(JOBS) --target aidssim

build-asan: deps
	@cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DAIDSSIM_SANITIZE=ON \
		-DAIDSSIM_WERROR=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

# The demo workspace is made by the program itself the first time.
run: program
	@[ -n "$$(ls -A demo 2>/dev/null)" ] || $(BUILD)/aidssim demo demo
	@cd demo && $(abspath $(BUILD))/aidssim

test: build build-asan
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

bench: build
	@set -e; for b in $(BUILD)/*_bench; do "$$b"; done

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
