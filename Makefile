# The two commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc)
RELEASE := build/release
ASAN := build/asan
TSAN := build/tsan

.PHONY: play test setup build build-asan build-tsan check-layers clean

play: build
	./$(RELEASE)/balloons

test: check-layers build build-asan build-tsan
	ctest --test-dir $(RELEASE) --output-on-failure -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN) --output-on-failure -j $(JOBS)
	TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
	  ctest --test-dir $(TSAN) --output-on-failure -j $(JOBS) -L threads

setup:
	@./setup.sh

# Includes and links follow the layer order of the tree (tools/check_layers.py).
check-layers: setup
	python3 -B tools/check_layers.py

$(RELEASE)/build.ninja: | setup
	cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release

$(ASAN)/build.ninja: | setup
	cmake -S . -B $(ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 \
	  -DBALLOONS_SANITIZE=ON -DBALLOONS_CONTENT_DIR=$(CURDIR)/$(RELEASE)/resources

# ThreadSanitizer builds only the test programs marked THREADS in tests/.
$(TSAN)/build.ninja: | setup
	cmake -S . -B $(TSAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 \
	  -DBALLOONS_SANITIZE=thread -DBALLOONS_CONTENT_DIR=$(CURDIR)/$(RELEASE)/resources

build: setup $(RELEASE)/build.ninja
	cmake --build $(RELEASE) -j $(JOBS)

build-asan: build $(ASAN)/build.ninja
	cmake --build $(ASAN) -j $(JOBS)

build-tsan: build $(TSAN)/build.ninja
	cmake --build $(TSAN) -j $(JOBS) --target threaded_tests

clean:
	rm -rf build

# A Debian package of the release build: build/release/balloons_<version>_<arch>.deb.
.PHONY: package
package: build
	cd $(RELEASE) && cpack -G DEB

# Fuzzing: a clang build of its own with libFuzzer and the sanitizers; each target runs for
# FUZZ_SECONDS (FUZZ_JOBS at a time). `make fuzz-brief` is the short run CI makes.
FUZZ := build/fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
# clang 14 cannot place the function sanitizer's data beside the fuzzer's counters; the
# build's gcc-only warning switches are not clang's business.
FUZZ_FLAGS := -O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined \
  -Wno-unknown-warning-option
.PHONY: fuzz fuzz-build fuzz-brief

$(FUZZ)/build.ninja: | setup
	cmake -S . -B $(FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_C_FLAGS="$(FUZZ_FLAGS)" -DCMAKE_CXX_FLAGS="$(FUZZ_FLAGS)" \
	  -DBALLOONS_FUZZ=ON -DBALLOONS_BENCHMARKS=OFF -DBALLOONS_CONTENT_DIR=$(CURDIR)/$(RELEASE)/resources

fuzz-build: setup $(FUZZ)/build.ninja
	cmake --build $(FUZZ) --target fuzzers -j $(JOBS)

fuzz: fuzz-build
	python3 tools/run_fuzzers.py $(FUZZ) --seconds $(FUZZ_SECONDS) --jobs $(FUZZ_JOBS)

fuzz-brief:
	$(MAKE) fuzz FUZZ_SECONDS=5
