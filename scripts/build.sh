#!/usr/bin/env bash
# Configures and builds one target architecture: build.sh i686|x86_64 [targets...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
arch=$1
shift
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake -S "$root" -B "$root/build/$arch" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch.cmake" >/dev/null
cmake --build "$root/build/$arch" -j "$(nproc)" "${targets[@]}"
