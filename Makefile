# keel: `make` builds the image and SDK into build/, `make test` runs the
# whole suite, `make demo` builds and runs an example client.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all bootstrap configure test demo clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

bootstrap:
	@scripts/bootstrap.sh
	@scripts/fetch-zlib.sh $(BUILD)/deps

configure: bootstrap
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -G Ninja \
		-DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux-gnueabihf.cmake $(CMAKE_FLAGS)

test: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

demo: all
	$(BUILD)/sdk/bin/keel-cc -O2 -Wall -o $(BUILD)/hello examples/hello.c
	$(BUILD)/sdk/bin/keel-run $(BUILD)/hello keel

clean:
	rm -rf $(BUILD)
