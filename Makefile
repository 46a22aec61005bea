# The two commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test bench setup release debug asan clean format

setup:
	@scripts/setup

release: setup
	@cmake --preset release -DSURVIVOR_TESTS=OFF >/dev/null
	@cmake --build build/release --target survivor -j $(JOBS)

play: release
	./build/release/src/app/survivor $(ARGS)

debug: setup
	@cmake --preset debug >/dev/null
	@cmake --build build/debug -j $(JOBS)

test: debug
	cd build/debug && ctest --output-on-failure -j $(JOBS)

asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build build/asan -j $(JOBS)
	# The system libraries keep some allocations for the life of the process: not our leaks.
	cd build/asan && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest --output-on-failure -j $(JOBS)

bench: setup
	@cmake --preset release -DSURVIVOR_BENCH=ON >/dev/null
	@cmake --build build/release --target benchmarks -j $(JOBS)
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

format:
	@find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
