# The two commands of the README: `make run` and `make test`.
JOBS    ?= $(shell nproc)
SECONDS ?= 60
# After the tests, `make test` runs every fuzzer this long (0: not at all).
FUZZ_SECONDS ?= 60
GEN     := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: deps run build test bench fuzz install package clean

deps:
	@tools/install-deps.sh

build/release/CMakeCache.txt: | deps
	cmake -S . -B build/release $(GEN) -DCMAKE_BUILD_TYPE=Release -DSCRIVLET_TESTS=OFF

build: deps build/release/CMakeCache.txt
	cmake --build build/release -j $(JOBS)

run: build
	./build/release/app/scrivlet

test: deps
	cmake -S . -B build/test $(GEN) -DCMAKE_BUILD_TYPE=Debug -DSCRIVLET_SANITIZE=ON
	cmake --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure -j $(JOBS)
	@if [ "$(FUZZ_SECONDS)" != 0 ]; then $(MAKE) --no-print-directory fuzz SECONDS=$(FUZZ_SECONDS); fi

bench:
	@tools/install-deps.sh --bench
	cmake -S . -B build/bench $(GEN) -DCMAKE_BUILD_TYPE=Release -DSCRIVLET_TESTS=OFF -DSCRIVLET_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	tools/run-benchmarks.sh build/bench

fuzz: deps
	CXX=clang++ cmake -S . -B build/fuzz $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSCRIVLET_TESTS=OFF -DSCRIVLET_GUI=OFF -DSCRIVLET_FUZZ=ON
	cmake --build build/fuzz -j $(JOBS)
	fuzz/run.sh build/fuzz $(SECONDS) $(JOBS)

install: build
	cmake --install build/release

package: build
	cd build/release && cpack -G DEB

clean:
	rm -rf build
