# The two commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc)
RELEASE := build/release
ASAN := build/asan

.PHONY: play test setup build build-asan check-layers clean

play: build
	./$(RELEASE)/balloons

test: check-layers build build-asan
	ctest --test-dir $(RELEASE) --output-on-failure -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(ASAN) --output-on-failure -j $(JOBS)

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

build: setup $(RELEASE)/build.ninja
	cmake --build $(RELEASE) -j $(JOBS)

build-asan: build $(ASAN)/build.ninja
	cmake --build $(ASAN) -j $(JOBS)

clean:
	rm -rf build
