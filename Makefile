# make test  - install what the build needs, build everything, run every test
# make run   - the same set-up, then start the program
# make bench - build and run the benchmarks
BUILD_DIR ?= build
CMAKE_FLAGS ?=
ENGINE_TEST_LOCALE ?= de_DE.UTF-8
ENGINE_TEST_TZ ?= Pacific/Chatham

.PHONY: all deps configure build test run bench clean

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

bench: build
	$(BUILD_DIR)/bin/quel_bench
	if [ -x $(BUILD_DIR)/bin/quel_ui_bench ]; then QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bin/quel_ui_bench; fi

clean:
	rm -rf $(BUILD_DIR)
