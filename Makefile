# make run  - installs what is missing, builds (Release) and starts Arborlore
# make test - installs what is missing, builds and runs every test
# make test-sanitize - a Debug build with the address and undefined-behaviour sanitizers in its
#                      own folder, running every test (by hand; not part of CI)
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: run test test-sanitize build deps configure bench clean

deps:
	@sh scripts/install-deps

configure: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then \
		cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release; fi

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/bin/arborlore

test: build
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

SANITIZE_DIR ?= build-sanitize
test-sanitize: deps
	@if [ ! -f $(SANITIZE_DIR)/build.ninja ]; then \
		cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DARBORLORE_SANITIZE=ON; fi
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	QT_QPA_PLATFORM=offscreen QTEST_FUNCTION_TIMEOUT=1800000 \
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:fast_unwind_on_malloc=0:malloc_context_size=12 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitize/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)

bench: build
	@ls $(BUILD_DIR)/bin/bench_* 2>/dev/null || echo "no benchmarks built"

clean:
	rm -rf $(BUILD_DIR)
