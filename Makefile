# The two commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc)
ARGS ?=
# WERROR=ON turns every compiler warning into an error (CI builds that way).
WERROR ?= OFF
# libFuzzer targets (fuzz/, docs/fuzzing.md): seconds per target, and which ones.
FUZZ_SECONDS ?= 180
FUZZ_TARGETS := json data_folder settings ui_package prefab scene svg_size script replay game_template
FUZZ_RUNS := $(addprefix fuzz-,$(FUZZ_TARGETS))

.PHONY: play test bench setup release debug asan clean format format-check fuzz fuzz-build screenshots mix-report \
        kill-test libcxx same-bits web web-build serve-web web-test web-bench $(FUZZ_RUNS)

setup:
	@scripts/setup

release: setup
	@cmake --preset release -DSURVIVOR_TESTS=OFF >/dev/null
	@cmake --build build/release --target survivor -j $(JOBS)

play: release
	./build/release/src/app/survivor $(ARGS)

debug: setup
	@cmake --preset debug -DSURVIVOR_WERROR=$(WERROR) >/dev/null
	@cmake --build build/debug -j $(JOBS)

test: debug
	cd build/debug && ctest --output-on-failure -j $(JOBS)

# The game built with clang and LLVM's libc++ (the standard library of the browser build), and
# the check that it plays the same battles and renders the same sounds as the gcc build
# (scripts/same-bits, docs/engine.md).
libcxx:
	@scripts/setup --libcxx
	@cmake --preset libcxx >/dev/null
	@cmake --build --preset libcxx -j $(JOBS)

same-bits:
	@JOBS=$(JOBS) scripts/same-bits

# The late battle's mix as a player hears it, for a change of sound levels (docs/audio.md):
# `make mix-report ARGS="--seed 3"`.
mix-report: release
	@cmake --build build/release --target mix_report -j $(JOBS)
	./build/release/tools/mix_report $(ARGS)

# The README's pictures, made by the game itself (scripts/screenshots) into docs/screenshots/.
screenshots: release
	@scripts/screenshots

asan: setup
	@cmake --preset asan -DSURVIVOR_WERROR=$(WERROR) >/dev/null
	@cmake --build build/asan -j $(JOBS)
	# The system libraries keep some allocations for the life of the process: not our leaks.
	cd build/asan && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest --output-on-failure -j $(JOBS)

# The game killed with SIGKILL while it plays and settles battles, KILLS times (the suite runs a
# few); the figures are printed at the end (docs/reliability.md).
KILLS ?= 200
kill-test: debug
	SURVIVOR_KILLS=$(KILLS) build/debug/tests/app/profile_kill_tests

bench: setup
	@cmake --preset release -DSURVIVOR_BENCH=ON >/dev/null
	@cmake --build build/release --target benchmarks -j $(JOBS)
	@for b in build/release/bench/bench_* build/release/bench/battle_bench; do echo "== $$b"; $$b; done

# The browser build (docs/web.md): `make web` puts the page, the wasm and the data in build/web/site,
# `make serve-web` serves it on PORT (a phone on the same network opens the address it prints),
# `make web-test` runs the suites under node and the page in Debian's chromium.
WEB_SITE := build/web/site
PORT ?= 8080
# The libraries built for wasm (scripts/web-deps); a machine may keep them elsewhere (CI does).
export WEB_DEPS_DIR ?= $(CURDIR)/build/web-deps
# Debian's emscripten runs its tools on the node on the path; a node that is not Debian's own
# finds Debian's node modules only through NODE_PATH.
export NODE_PATH ?= /usr/share/nodejs

web-build:
	@JOBS=$(JOBS) scripts/setup --web
	@cmake --preset web -DCMAKE_PREFIX_PATH=$(WEB_DEPS_DIR)/prefix \
	       -DCMAKE_FIND_ROOT_PATH=$(WEB_DEPS_DIR)/prefix >/dev/null
	@cmake --build build/web -j $(JOBS)

web: web-build
	@scripts/web-page build/web $(WEB_SITE)

serve-web: web
	node web/serve.mjs $(WEB_SITE) $(PORT)

# The same battle is played by the desktop's release build too.
web-test: web release
	@JOBS=$(JOBS) SURVIVOR_NATIVE=build/release/src/app/survivor tests/web/run build/web $(WEB_SITE)

# The browser build beside the desktop's (docs/web.md): autoplay natively and under node, the
# page's frame times by part, the first visit's download.
web-bench: web release
	@bench/web/run build/release/src/app/survivor build/web $(WEB_SITE)

# `make fuzz` runs every target in turn; `make fuzz-json` (and so on) runs one.
fuzz-build:
	@scripts/setup --fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build build/fuzz --target fuzzers -j $(JOBS)

fuzz: fuzz-build
	@for t in $(FUZZ_TARGETS); do fuzz/run $$t $(FUZZ_SECONDS) || exit 1; done

$(FUZZ_RUNS): fuzz-%: fuzz-build
	@fuzz/run $* $(FUZZ_SECONDS)

SOURCES = find src tests bench fuzz tools -name '*.cpp' -o -name '*.h'

format:
	@$(SOURCES) 2>/dev/null | xargs clang-format -i

# Fails, naming the files, when clang-format would change any source.
format-check:
	@scripts/format-check

clean:
	rm -rf build
