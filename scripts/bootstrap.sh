#!/usr/bin/env bash
# Installs what building and testing keel needs on Debian 12: the ARM
# cross toolchain, qemu-user, CMake and a build tool. Safe to run again:
# it only installs what is missing, and only from the package registry.
set -euo pipefail

packages=(g++-arm-linux-gnueabihf qemu-user cmake ninja-build make g++)
# what each package provides, to tell whether it is already present
commands=(arm-linux-gnueabihf-g++ qemu-arm cmake ninja make g++)

missing=()
for i in "${!packages[@]}"; do
    command -v "${commands[$i]}" >/dev/null 2>&1 || missing+=("${packages[$i]}")
done
# util-linux's unshare puts each test in a PID namespace of its own
command -v unshare >/dev/null 2>&1 || missing+=(util-linux)
# zlib's source comes as a .tar.bz2 (scripts/fetch-zlib.sh); gzip is the
# other side of the zlib interoperation tests
command -v bzip2 >/dev/null 2>&1 || missing+=(bzip2)
command -v gzip >/dev/null 2>&1 || missing+=(gzip)
# the real programs the suite builds come as .tar.xz and .tar.gz; lz4's
# frames are checked against the host's lz4
command -v xz >/dev/null 2>&1 || missing+=(xz-utils)
command -v lz4 >/dev/null 2>&1 || missing+=(lz4)
# the test suite sets up an autotools project with libtool (sdk/libtool)
command -v autoreconf >/dev/null 2>&1 || missing+=(autoconf)
command -v aclocal >/dev/null 2>&1 || missing+=(automake)
command -v libtoolize >/dev/null 2>&1 || missing+=(libtool)
# MPFR is the oracle of the host check of the rounded math functions
[ -r /usr/include/mpfr.h ] || missing+=(libmpfr-dev)
# the key that fetch-zlib.sh's private apt configuration checks against
[ -r /usr/share/keyrings/debian-archive-keyring.gpg ] || missing+=(debian-archive-keyring)

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "bootstrap: missing packages: ${missing[*]}" >&2
    echo "bootstrap: run as root:  apt-get update && apt-get install -y ${missing[*]}" >&2
    exit 1
fi

echo "bootstrap: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
