# Every command starts with the dependency step, so each one alone does all set-up on a fresh machine.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
# Ninja starts no new compile while the machine's load is above this, so several builds can share a machine.
MAX_LOAD ?= $(shell echo $$(( $$(nproc) + 2 )))
NINJA_FLAGS = -- -l $(MAX_LOAD)
BUILD ?= build
CTEST_FLAGS ?= --output-on-failure --timeout 900 -j $(JOBS)
FUZZ_SECONDS ?= 30
FRAMES ?= 600

export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_MAXSIZE ?= 20G
LAUNCHER := $(shell command -v ccache >/dev/null 2>&1 && echo -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# DEBUG_INFO=lines or DEBUG_INFO=none writes less debug information (the same code, compiled faster).
DEBUG_INFO ?=
CONFIGURE = cmake -S . -G Ninja $(LAUNCHER) -Wno-dev -DORVANE_DEBUG_INFO=$(DEBUG_INFO)

.PHONY: deps configure build test test-shuffled test-asan test-tsan test-arm64 bench fuzz run clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@$(CONFIGURE) -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS) $(NINJA_FLAGS)

test: build
	ctest --test-dir $(BUILD) $(CTEST_FLAGS)

# Each unit suite once more, whole in one process and shuffled, from the build that make test made.
test-shuffled: build
	@bash scripts/run-shuffled.sh $(BUILD) $(JOBS)

# The leak checker's walk of the GL driver's dynamically loaded thread-local storage can crash its own tracer
# when a driver thread ends during the walk (intercept_tls_get_addr=0 leaves it out); leaks are still found on
# the heap, the stacks and the static thread-local storage.
test-asan: deps
	@$(CONFIGURE) -B build-asan -DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=address >/dev/null
	@cmake --build build-asan -j $(JOBS) $(NINJA_FLAGS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:handle_segv=0:intercept_tls_get_addr=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	ctest --test-dir build-asan $(CTEST_FLAGS)

test-tsan: deps
	@$(CONFIGURE) -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_SANITIZE=thread >/dev/null
	@cmake --build build-tsan -j $(JOBS) --target orvane_threaded_tests $(NINJA_FLAGS)
	TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$(CURDIR)/scripts/tsan.supp \
	ctest --test-dir build-tsan $(CTEST_FLAGS) -L threads

test-arm64: deps
	@$(CONFIGURE) -B build-arm64 -DCMAKE_BUILD_TYPE=Release -DORVANE_FPMATH_ONLY=ON \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake >/dev/null
	@cmake --build build-arm64 -j $(JOBS) $(NINJA_FLAGS)
	ctest --test-dir build-arm64 $(CTEST_FLAGS)

bench: deps
	@$(CONFIGURE) -B build-release -DCMAKE_BUILD_TYPE=Release -DORVANE_BENCH=ON -DBUILD_TESTING=OFF >/dev/null
	@cmake --build build-release -j $(JOBS) $(NINJA_FLAGS)
	@for b in build-release/bench/*_bench; do [ -x "$$b" ] || continue; echo "== $$b"; "$$b" || exit 1; done

fuzz: deps
	@CC=clang CXX=clang++ $(CONFIGURE) -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_FUZZ=ON \
	  -DBUILD_TESTING=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS) $(NINJA_FLAGS)
	@out=$$(build-fuzz/fuzz/sanitizer_probe 2>&1); status=$$?; \
	if [ $$status -eq 0 ] || ! grep -q "runtime error" <<<"$$out"; then \
	  echo "sanitizer findings are not fatal in the fuzz build: $$out"; exit 1; fi
	@export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ASAN_OPTIONS=halt_on_error=1; \
	for f in build-fuzz/fuzz/*_fuzz; do [ -x "$$f" ] || continue; echo "== $$f ($(FUZZ_SECONDS) s)"; \
	  mkdir -p build-fuzz/corpus/$$(basename $$f); \
	  "$$f" -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 build-fuzz/corpus/$$(basename $$f) \
	    $$( [ -d fuzz/corpus/$$(basename $$f) ] && echo fuzz/corpus/$$(basename $$f) ) || exit 1; done

# The sample game, booted headless the way a phone boots it: packaged bundles, metadata images, then Launcher.
# It writes SHOTS frames spread over the run (or the frames listed in FRAMES_AT, e.g. FRAMES_AT=1,300,600) as PNG
# into RUN_OUT, with a contact sheet of them; SIZE=WIDTHxHEIGHT sets the screen. Earlier pictures are removed
# first, so the folder shows this run only. The per-stage frame times come before the folder's name. INPUT is the
# touch script the run plays (the sample's own taps and drags, laid out for the default 1280x720 screen; INPUT=
# plays none).
SAMPLE = $(BUILD)/examples/sample_game
INPUT ?= examples/sample_game/touches.txt
SHOTS ?= 5
FRAMES_AT ?=
SIZE ?=
RUN_OUT ?= $(BUILD)/run
run: build
	@mkdir -p $(RUN_OUT) && rm -f $(RUN_OUT)/frame-*.png $(RUN_OUT)/contact-sheet.png
	@$(BUILD)/shell/orvane-shell --package $(SAMPLE)/package --data $(SAMPLE)/data --frames $(FRAMES) --platform android \
	  --out $(RUN_OUT) $(if $(FRAMES_AT),--frames-at $(FRAMES_AT),--shots $(SHOTS)) \
	  --contact-sheet $(RUN_OUT)/contact-sheet.png $(if $(SIZE),--size $(SIZE)) $(if $(INPUT),--input $(INPUT)) --stats

# Layout is .clang-format's: `format` applies it to every tracked C++ file, `format-check` fails on any change.
CXX_FILES = git ls-files -z '*.h' '*.hpp' '*.cpp' '*.cc'
format: deps
	@$(CXX_FILES) | xargs -0 clang-format -i
format-check: deps
	@$(CXX_FILES) | xargs -0 clang-format --dry-run -Werror

# The bug-prone checks of .clang-tidy over every source file of the build (a few minutes).
LINT_FILES = '^$(CURDIR)/(engine|boot|framework|fpmath|sdk|shell|tools|examples|tests)/'
lint: build
	@run-clang-tidy -p $(BUILD) -j $(JOBS) -quiet $(LINT_FILES) >$(BUILD)/lint.log 2>&1 \
	  || { grep -E 'error:|warning:' $(BUILD)/lint.log | sort -u; echo "lint: findings above (all of it in $(BUILD)/lint.log)"; exit 1; }
	@echo "lint: no findings"

clean:
	rm -rf build build-asan build-tsan build-arm64 build-release build-fuzz
