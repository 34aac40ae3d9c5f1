# keel: `make` builds the image and SDK into build/, `make test` runs the
# whole suite, `make demo` builds and runs an example client.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all bootstrap configure test host-test demo clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

bootstrap:
	@scripts/bootstrap.sh

configure: bootstrap
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -G Ninja \
		-DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux-gnueabihf.cmake $(CMAKE_FLAGS)

test: all host-test
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The portable parts, built for this machine under the sanitizers.
host-test: bootstrap
	@test -f $(BUILD)/host/CMakeCache.txt || cmake -S host -B $(BUILD)/host -G Ninja
	cmake --build $(BUILD)/host -j $(JOBS)
	cd $(BUILD)/host && ctest --output-on-failure

demo: all
	$(BUILD)/sdk/bin/keel-cc -O2 -Wall -o $(BUILD)/hello examples/hello.c
	$(BUILD)/sdk/bin/keel-run $(BUILD)/hello keel

clean:
	rm -rf $(BUILD)
