# make run      installs what is missing, builds an optimised Lanthorn and starts it
# make install  the same build, installed under PREFIX (default /usr/local)
# make package  the same build as a Debian package, lanthorn_VERSION_ARCH.deb in this folder
# make demo     a practice world on this computer, and Lanthorn with two characters in it
# make test     installs what is missing, builds and runs every test (the full build, its
#               install and its package, the core build without windows, and a short run of
#               each fuzz target)

BUILD      ?= build
RELEASE_BUILD ?= build-release
CORE_BUILD ?= build-core
FUZZ_BUILD ?= build-fuzz
BENCH_BUILD ?= build-bench
FUZZ_SECONDS ?= 5
JOBS       ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX     ?= /usr/local

.PHONY: run build install package demo test test-full test-package test-core test-fuzz bench format clean

run: build
	$(RELEASE_BUILD)/bin/lanthorn $(ARGS)

build:
	scripts/install-deps.sh
	cmake -S . -B $(RELEASE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DLANTHORN_TESTS=OFF -DLANTHORN_BENCH=OFF \
	  $(CMAKE_FLAGS)
	cmake --build $(RELEASE_BUILD) -j $(JOBS)

install: build
	cmake --install $(RELEASE_BUILD) --prefix $(PREFIX)
	# The desktop learns at once that Lanthorn opens telnet:// links (the package does this by itself).
	-command -v update-desktop-database > /dev/null && update-desktop-database $(PREFIX)/share/applications

package: build
	scripts/install-deps.sh --package
	rm -f $(RELEASE_BUILD)/lanthorn_*.deb
	cd $(RELEASE_BUILD) && cpack -G DEB
	cp $(RELEASE_BUILD)/lanthorn_*.deb .

demo: build
	scripts/demo.sh $(RELEASE_BUILD)/bin/lanthorn

test: test-full test-core test-fuzz

test-full:
	scripts/install-deps.sh --tests
	cmake -S . -B $(BUILD) -G Ninja -DLANTHORN_WERROR=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest -j $(JOBS) --output-on-failure
	$(MAKE) test-package

test-core:
	scripts/install-deps.sh --tests
	cmake -S . -B $(CORE_BUILD) -G Ninja -DLANTHORN_UI=OFF -DLANTHORN_BENCH=OFF -DLANTHORN_WERROR=ON $(CMAKE_FLAGS)
	cmake --build $(CORE_BUILD) -j $(JOBS)
	cd $(CORE_BUILD) && ctest -j $(JOBS) --output-on-failure

test-fuzz:
	scripts/install-deps.sh --tests
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DLANTHORN_UI=OFF -DLANTHORN_TESTS=OFF -DLANTHORN_BENCH=OFF \
	  -DLANTHORN_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	scripts/run-fuzzers.sh $(FUZZ_BUILD)/bin $(FUZZ_SECONDS)

# The package of the full build: lintian finds no error or warning, and it holds exactly the
# files an install should, with a program that finds its own.
test-package:
	scripts/install-deps.sh --tests
	tests/install/check-package.sh $(BUILD) .

bench:
	scripts/install-deps.sh
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DLANTHORN_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	for b in $(BENCH_BUILD)/bin/bench_*; do echo "== $$b"; $$b; done

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(RELEASE_BUILD) $(CORE_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD) lanthorn_*.deb
