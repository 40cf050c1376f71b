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
  # Without sudo (as root) a bare VAR=value word would be run as a command;
  # env passes the setting to apt-get in both cases.
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y $need
fi

cmake -S . -B build -G Ninja "$@"
cmake --build build
