# make test  - install what the build needs, build everything, run every test
# make run   - the same set-up, then start the program
# make guide-pictures - render the user guide's pictures into the build's Help/ (the build does it too)
# make bench - build the benchmarks optimised (in their own folder) and run them
# make fuzz  - build the fuzz targets with clang and fuzz each for FUZZ_SECONDS
# make sanitize - build in its own folder with ASan, UBSan and LSan and run every test
# make sanitize-quick - the same for the engine suites and the UI suites of
#   printing, dialogs, the risk run's threads and the file readers, each
#   suite in a few whole-program runs
# make clang-check - compile every engine library with clang as well
BUILD_DIR ?= build
CLANG_BUILD_DIR ?= build-clang
BENCH_DIR ?= build-bench
CMAKE_FLAGS ?=
ENGINE_TEST_LOCALE ?= de_DE.UTF-8
ENGINE_TEST_TZ ?= Pacific/Chatham
FUZZ_BUILD_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
# How many targets `make fuzz` runs side by side.
FUZZ_JOBS ?= 1
SANITIZE_BUILD_DIR ?= build-asan
# How many tests `make sanitize` and `make sanitize-quick` run at a time.
SANITIZE_TEST_JOBS ?= $(shell nproc)

.PHONY: all deps configure build test run guide-pictures bench fuzz sanitize sanitize-quick clang-check clean

all: build

deps:
	./scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR)

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $$(nproc)
	# The engine must not depend on the user's locale or time zone: run its
	# tests again under a locale that writes numbers with a decimal comma and
	# a zone far from UTC.
	cd $(BUILD_DIR) && LC_ALL=$(ENGINE_TEST_LOCALE) LANG=$(ENGINE_TEST_LOCALE) TZ=$(ENGINE_TEST_TZ) \
	  ctest --output-on-failure -L engine -j $$(nproc)

run: build
	$(BUILD_DIR)/bin/VarendelRiskAnalysis

guide-pictures: configure
	cmake --build $(BUILD_DIR) --target guide-pictures

# Timings mean something only for optimised code: the benchmarks get a
# release build of their own, so the test build keeps its settings.
bench: deps
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BENCH_DIR) --target quel_bench quel_ui_bench
	$(BENCH_DIR)/bin/quel_bench
	QT_QPA_PLATFORM=offscreen $(BENCH_DIR)/bin/quel_ui_bench

# Each target starts from the seeds the project's writers make and from the
# inputs kept in tests/data/fuzz/<target>/; what it finds goes to
# $(FUZZ_BUILD_DIR)/crashes/ (keep a small crasher in tests/data/fuzz/<target>/
# once its fault is mended). The corpus grows from run to run. FUZZ_JOBS
# targets run side by side, each logging to $(FUZZ_BUILD_DIR)/logs/.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DQUEL_FUZZ=ON -DQUEL_BUILD_UI=OFF -DQUEL_BUILD_BENCH=OFF
	cmake --build $(FUZZ_BUILD_DIR) --target quel_fuzz quel_fuzz_seeds
	$(FUZZ_BUILD_DIR)/bin/quel_fuzz_seeds $(FUZZ_BUILD_DIR)/seeds
	./fuzz/run_targets.sh $(FUZZ_BUILD_DIR) $(FUZZ_SECONDS) $(FUZZ_JOBS)

# A full build of its own and a slow run: not part of `make test`. Leaks
# inside the libraries we build on are suppressed (tests/support/lsan.supp).
sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD_DIR) -G Ninja -DQUEL_SANITIZE=ON -DQUEL_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_BUILD_DIR)
	cd $(SANITIZE_BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -LE sanitizer-quick -j $(SANITIZE_TEST_JOBS)

# The UI suites it runs are listed in CMakeLists.txt
# (QUEL_SANITIZER_SET_UI_SUITES); it shares the folder of `make sanitize`.
# Each suite runs as a few whole-program runs (label sanitizer-quick), not a
# process per test: starting a sanitizer build's test program is what a test
# costs there. `make sanitize` runs every test on its own and leaves them out.
sanitize-quick: deps
	cmake -S . -B $(SANITIZE_BUILD_DIR) -G Ninja -DQUEL_SANITIZE=ON -DQUEL_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_BUILD_DIR) --target quel_sanitizer_set
	cd $(SANITIZE_BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -L sanitizer-quick -j $(SANITIZE_TEST_JOBS)

# Whether the engine compiles with clang too (its warnings as errors), so
# code only GCC takes cannot come in unseen: unoptimised and without debug
# information, since only the compile is asked of it. The two build-time
# programs link most of the engine, so what fails only when linking shows.
clang-check: deps
	CC=clang CXX=clang++ cmake -S . -B $(CLANG_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
	  -DQUEL_BUILD_UI=OFF -DQUEL_BUILD_BENCH=OFF
	cmake --build $(CLANG_BUILD_DIR) --target quel_engine_libraries quel_sample_plans quel_workspace_files

clean:
	rm -rf $(BUILD_DIR) $(BENCH_DIR)
