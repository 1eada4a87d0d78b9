# Convenience targets; everything is a thin layer over CMake.
BUILD ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
# The Python module is built for Debian's python3.
PYTHON_FLAGS = -DBUILD_PYTHON=ON -DPython_EXECUTABLE=/usr/bin/python3

.PHONY: all deps build python demo test asan-test tsan-test install bench-deps clean

all: build

deps:
	bash scripts/install_deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# The Python module, into $(BUILD)/python (PYTHONPATH=$(BUILD)/python).
python:
	bash scripts/install_deps.sh --python
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(PYTHON_FLAGS) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# Solves the bundled example graph and checks the cover.
demo: build
	$(BUILD)/app/coversolve < examples/example.gr | tee $(BUILD)/example.vc
	$(BUILD)/tools/vccheck examples/example.gr $(BUILD)/example.vc

# Every test, the Python module's too.
test: python
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
asan-test: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The same tests, the Python module's included, under ThreadSanitizer.
tsan-test: deps
	bash scripts/install_deps.sh --python
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE_THREAD=ON $(PYTHON_FLAGS) $(CMAKE_FLAGS)
	cmake --build $(TSAN_BUILD) -j $(JOBS)
	ctest --test-dir $(TSAN_BUILD) --output-on-failure -j $(JOBS)

# Puts coversolve, maxmatch, vccheck and the batch script coversolve-folder
# into $(PREFIX)/bin, their man pages into $(PREFIX)/share/man/man1 and the
# Python module into the interpreter's site folder below $(PREFIX); all of
# it below $(DESTDIR) when that is set (for packaging).
install: python
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix $(PREFIX)

bench-deps:
	bash scripts/install_deps.sh --bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD)
