#!/usr/bin/env bash
# fuzz.sh BUILD_DIR: builds the host fuzz targets with clang's libFuzzer
# (AddressSanitizer and UndefinedBehaviorSanitizer on) and runs each for a
# fixed number of inputs, starting from its committed corpus. New inputs
# that reach new code are kept in BUILD_DIR/fuzz/found/<target>; copy the
# interesting ones into host/fuzz/corpus/<target> by hand (keep it small:
# make test replays that folder on every run).
#
#   KEEL_FUZZ_RUNS     inputs per target (default 200000)
#   KEEL_FUZZ_TARGETS  which targets (default: all)
#
# An input that breaks a property, crashes, leaks or takes more than
# KEEL_FUZZ_TIMEOUT seconds (default 2) stops the run; libFuzzer leaves it
# as crash-*/timeout-* in BUILD_DIR/fuzz/artifacts for replaying:
#   BUILD_DIR/fuzz/fuzz_<target> BUILD_DIR/fuzz/artifacts/crash-...
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:?usage: fuzz.sh BUILD_DIR}
runs=${KEEL_FUZZ_RUNS:-200000}
timeout=${KEEL_FUZZ_TIMEOUT:-2}

missing=()
command -v clang++ >/dev/null 2>&1 || missing+=(clang)
ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 ||
    missing+=(libclang-rt-14-dev)
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "fuzz: missing packages: ${missing[*]} (apt-get install -y ${missing[*]})" >&2
        exit 1
    fi
    echo "fuzz: installing ${missing[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq \
        --no-install-recommends "${missing[@]}"
fi

root=$(pwd)
mkdir -p "$build"
out=$(cd "$build" && pwd)/fuzz
test -f "$out/CMakeCache.txt" ||
    cmake -S host -B "$out" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DKEEL_FUZZ_ENGINE=ON
cmake --build "$out"

targets=${KEEL_FUZZ_TARGETS:-$(sed -n 's/^set(FUZZ_TARGETS \(.*\))$/\1/p' host/CMakeLists.txt)}
mkdir -p "$out/artifacts"
status=0
for target in $targets; do
    found=$out/found/$target
    mkdir -p "$found"
    echo "fuzz: $target, $runs inputs"
    if ! (cd "$out/artifacts" && "$out/fuzz_$target" -runs="$runs" -timeout="$timeout" \
            -print_final_stats=1 "$found" "$root/host/fuzz/corpus/$target" \
            >"$out/$target.log" 2>&1); then
        echo "fuzz: $target FAILED, see $out/$target.log and $out/artifacts" >&2
        tail -n 30 "$out/$target.log" >&2
        status=1
        continue
    fi
    grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "$out/$target.log" | sed "s/^/fuzz: $target /"
done
exit $status
