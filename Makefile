# Set-up, build, run and test. Every target installs what is missing first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
CMAKE_GEN  := -G Ninja
JOBS       ?= $(shell nproc)

.PHONY: all deps configure build program build-asan run test fuzz bench format clean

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

# The readers' fuzz test for longer, in the sanitizer build, every reader at once:
# FUZZ_SECONDS per reader (or FUZZ_INPUTS inputs, whichever ends first), FUZZ_SEED for
# another sequence of inputs. Faulty inputs are kept in $(ASAN_BUILD)/fuzz-findings; the
# figures of every reader are in $(ASAN_BUILD)/fuzz-report.txt.
FUZZ_SECONDS ?= 60
FUZZ_INPUTS  ?= 100000000
FUZZ_SEED    ?= 1
fuzz: build-asan
	@rm -f $(ASAN_BUILD)/fuzz-report.txt
	@AIDSSIM_FUZZ_SECONDS=$(FUZZ_SECONDS) AIDSSIM_FUZZ_INPUTS=$(FUZZ_INPUTS) \
		AIDSSIM_FUZZ_SEED=$(FUZZ_SEED) AIDSSIM_FUZZ_FINDINGS=$(abspath $(ASAN_BUILD))/fuzz-findings \
		AIDSSIM_FUZZ_REPORT=$(abspath $(ASAN_BUILD))/fuzz-report.txt \
		ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --test-dir $(ASAN_BUILD) -R '^Readers/ReaderFuzz' --output-on-failure \
		-j $(JOBS) --timeout $$(( $(FUZZ_SECONDS) + 600 )); \
		status=$$?; [ ! -f $(ASAN_BUILD)/fuzz-report.txt ] || sort $(ASAN_BUILD)/fuzz-report.txt; \
		exit $$status

bench: build
	@set -e; for b in $(BUILD)/*_bench; do "$$b"; done

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
