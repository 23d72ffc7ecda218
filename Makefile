# make run  - installs what is missing, builds (Release) and starts Arborlore
# make test - installs what is missing, builds and runs every test
# make test-sanitize - a Debug build with the address and undefined-behaviour sanitizers in its
#                      own folder, running every test (by hand; not part of CI)
# make test-tsan     - a Debug build with the thread sanitizer in its own folder, running the
#                      tests labelled "threads" (by hand; not part of CI)
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: run test test-sanitize test-tsan build deps configure bench clean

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

# Qt itself is not built with the sanitizer: what it does inside its own libraries is not seen,
# and the suppressions name the few places where its thread pool hands work over unseen.
TSAN_DIR ?= build-tsan
TSAN_TESTS = core_charts_tst_buildsbesidepainting core_charts_tst_chartscreator core_reports_tst_reports
test-tsan: deps
	@if [ ! -f $(TSAN_DIR)/build.ninja ]; then \
		cmake -S . -B $(TSAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DARBORLORE_TSAN=ON; fi
	cmake --build $(TSAN_DIR) -j $(JOBS) --target $(TSAN_TESTS)
	QT_QPA_PLATFORM=offscreen QTEST_FUNCTION_TIMEOUT=1800000 \
	TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:die_after_fork=0:suppressions=$(CURDIR)/tools/sanitize/tsan.supp \
	ctest --test-dir $(TSAN_DIR) --output-on-failure -j $(JOBS) -L threads

bench: build
	@ls $(BUILD_DIR)/bin/bench_* 2>/dev/null || echo "no benchmarks built"

clean:
	rm -rf $(BUILD_DIR)
