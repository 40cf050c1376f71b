#!/bin/sh
# Builds every library and program into build/ (programs into build/bin),
# first installing the tools the build needs when they are missing.
set -e
cd "$(dirname "$0")"

need=""
command -v clang++ >/dev/null 2>&1 || need="$need clang"
command -v ld.lld >/dev/null 2>&1 || need="$need lld"
command -v llvm-ar >/dev/null 2>&1 || need="$need llvm"
command -v cmake >/dev/null 2>&1 || need="$need cmake"
command -v ninja >/dev/null 2>&1 || need="$need ninja-build"
command -v csmith >/dev/null 2>&1 || need="$need csmith"
[ -f /usr/include/gtest/gtest.h ] || need="$need libgtest-dev"
[ -f /usr/include/benchmark/benchmark.h ] || need="$need libbenchmark-dev"
if [ -n "$need" ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  $sudo DEBIAN_FRONTEND=noninteractive apt-get install -y $need
fi

cmake -S . -B build -G Ninja "$@"
cmake --build build
