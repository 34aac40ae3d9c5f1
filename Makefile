# keel: `make` builds the image and SDK into build/, `make test` runs the
# whole suite, `make demo` builds and runs an example client.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

PREFIX ?= /opt/keel
DESTDIR ?=
VERSION = $(shell grep -m1 -o 'keel VERSION [0-9.]*' CMakeLists.txt | cut -d' ' -f3)

.PHONY: all bootstrap configure test host-test vm-prepare boot fuzz bench bench-profile demo install dist host-runtime clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

bootstrap:
	@scripts/bootstrap.sh
	@scripts/fetch-zlib.sh $(BUILD)/deps
	@scripts/fetch-kernel-headers.sh $(BUILD)/deps
	@scripts/fetch-unicode-data.sh $(BUILD)/deps
	@scripts/fetch-tzdata.sh $(BUILD)/deps

configure: bootstrap
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -G Ninja \
		-DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux-gnueabihf.cmake $(CMAKE_FLAGS)

test: all host-test vm-prepare
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The kernel test tier (vm/ tests) and `make boot` run Debian's armmp
# kernel in qemu-system-arm; this fetches both when missing.
vm-prepare:
	@scripts/prepare-vm.sh $(BUILD)/vm

# Boots that kernel with examples/init.c as pid 1 (see README).
boot: all vm-prepare
	scripts/boot.sh $(BUILD)

# The portable parts, built for this machine under the sanitizers.
host-test: bootstrap
	@test -f $(BUILD)/host/CMakeCache.txt || cmake -S host -B $(BUILD)/host -G Ninja
	cmake --build $(BUILD)/host -j $(JOBS)
	cd $(BUILD)/host && ctest --output-on-failure

# The host fuzz targets under libFuzzer, a fixed number of inputs each
# (KEEL_FUZZ_RUNS); make test only replays their committed corpora.
fuzz:
	scripts/fuzz.sh $(BUILD)

# Speed against musl, dietlibc and glibc under qemu-arm (never part of
# `make test`): one table of time and instruction ratios, a chart in
# $(BUILD)/bench. BENCH_ROUNDS=N, BENCH_ONLY=w1,w2, BENCH_CPU=n; BENCH_DOCS=1 also
# writes docs/performance.md's table and docs/performance.svg.
bench: all
	@bench/setup.sh $(BUILD)
	BUILD=$(BUILD) python3 bench/run.py $(if $(BENCH_DOCS),--docs)

# Instructions per function of the image for one workload:
# make bench-profile WORKLOAD=memcpy [BLOCKS=1]
# HOST=1 counts the host's instructions instead (valgrind on qemu), per
# guest function and block and in qemu's look-ups; LIB=musl profiles a peer.
bench-profile: all
	@bench/setup.sh $(BUILD)
	BUILD=$(BUILD) python3 bench/run.py --profile $(WORKLOAD) $(if $(BLOCKS),--blocks) \
	    $(if $(HOST),--host) $(if $(LIB),--lib $(LIB))

# Compresses an archive of keel's own sources with examples/gz.c (zlib
# inside the image), expands it again and compares, with sizes on the way.
DEMO_SOURCES = include internal startup syscalls runtime memory stdio format string process services
demo: all
	@mkdir -p $(BUILD)/demo
	$(BUILD)/sdk/bin/keel-cc -O2 -Wall -o $(BUILD)/demo/gz examples/gz.c
	@rm -f $(BUILD)/demo/sources.tar.gz
	tar -cf $(BUILD)/demo/sources.tar $(DEMO_SOURCES)
	@cp $(BUILD)/demo/sources.tar $(BUILD)/demo/original.tar
	$(BUILD)/sdk/bin/keel-run $(BUILD)/demo/gz -v -9 $(BUILD)/demo/sources.tar
	$(BUILD)/sdk/bin/keel-run $(BUILD)/demo/gz -v -d $(BUILD)/demo/sources.tar.gz
	@cmp $(BUILD)/demo/sources.tar $(BUILD)/demo/original.tar && echo "demo: the round trip gave back every byte"

# Installs the SDK into $(DESTDIR)$(PREFIX); the tree may be moved later.
install: all
	scripts/install-sdk.sh $(BUILD)/sdk $(DESTDIR)$(PREFIX)

# A versioned tarball of the same tree.
dist: all
	rm -rf $(BUILD)/dist && scripts/install-sdk.sh $(BUILD)/sdk $(BUILD)/dist/keel-sdk-$(VERSION)
	tar -C $(BUILD)/dist -czf $(BUILD)/keel-sdk-$(VERSION)-armhf.tar.gz keel-sdk-$(VERSION)
	@echo "$(BUILD)/keel-sdk-$(VERSION)-armhf.tar.gz"

# Opt-in, as root, and it changes this machine: installs the image at its
# interpreter path and registers qemu-arm for ARM executables (Debian's
# qemu-user-binfmt), so keel programs run like native ones, also when
# started by other ARM programs or under env -i. See the README.
host-runtime: all
	scripts/host-runtime.sh $(BUILD)/sdk

clean:
	rm -rf $(BUILD)
