#!/usr/bin/env bash
# bench/setup.sh BUILD_DIR: what the benchmark needs beyond the build
# itself: the peer libraries from Debian's armhf packages (musl, dietlibc,
# zlib's libz.a; glibc comes with the cross toolchain), qemu's plugin
# header and the instruction-counting plugin built from it, and valgrind
# for the host-instruction profile.
set -euo pipefail
build=${1:?usage: setup.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)

need=()
for p in musl-dev:armhf dietlibc-dev:armhf zlib1g-dev:armhf python3 valgrind; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
    dpkg --print-foreign-architectures | grep -qx armhf || dpkg --add-architecture armhf
    apt-get -o DPkg::Lock::Timeout=600 -qq update
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -qq install -y "${need[@]}"
fi

"$here/../scripts/fetch-qemu-plugin-header.sh" "$build/deps"
mkdir -p "$build/bench"
if [ ! -f "$build/bench/insn_count.so" ] || [ "$here/insn_count.c" -nt "$build/bench/insn_count.so" ]; then
    gcc -O2 -shared -fPIC -Wall -I"$build/deps/qemu-plugin" -o "$build/bench/insn_count.so" "$here/insn_count.c"
fi
