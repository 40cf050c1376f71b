# Sourced by csmith.sh, float_random.sh and ../cxxrun/csmith_cxx.sh (not run): compiles random
# programs over a list of seeds with the tool chain and with clang
# (run_c.sh) and requires each pair of runs to agree.
#
#   random_runs PREFIX "NEEDED TOOLS" "DEFAULT SEEDS" [MORVIN OPTIONS...] [SEED...]
#
# The arguments that begin with '-' are given to the compiler, the others
# are seeds; a seed FIRST-LAST stands for every seed from FIRST to LAST. The caller defines generate SEED FILE, which writes the program
# of one seed; the program is named PREFIX followed by the seed. The exit
# status is 77 when a needed tool or a peer is missing. A caller names its
# own runner, run-time builder, run-time variable and file suffix in
# random_runner, random_runtime_builder, random_runtime_variable and
# random_suffix (the C ones by default), all in the caller's directory; a
# C++ caller in ../cxxrun calls random_cxx for the C++ ones.
ORV_SOURCE=${ORV_SOURCE:-$(cd "$here/../../.." && pwd)}
ORV_BIN=${ORV_BIN:-$ORV_SOURCE/build/bin}
. "$ORV_SOURCE/tests/common/lib.sh"
# random_peer_unit ARG: with ARG --peer=clang or --peer=morvin the programs'
# companion C units (companion in compare_runs.sh) are built by clang -O2
# -fno-omit-frame-pointer or by morvin -O2; the status says whether ARG was
# such an option.
random_peer_unit() {
  case "$1" in
    --peer=clang) COMPANION_OPTIONS="-O2 -fno-omit-frame-pointer" ;;
    --peer=morvin) COMPANION_OPTIONS=-O2 ;;
    *) return 1 ;;
  esac
  COMPANION_COMPILER=${1#--peer=}
  export COMPANION_COMPILER COMPANION_OPTIONS
}
random_cxx() {
  random_runner=run_cxx.sh
  random_runtime_builder=build_cxx_runtime.sh
  random_runtime_variable=RUN_CXX_RUNTIME
  random_suffix=.cc
}
random_runs() {
  prefix=$1 needed=$2 default_seeds=$3
  shift 3
  # shellcheck disable=SC2086 # a list of tools
  need_peer $needed clang ld.lld llvm-mc
  opts=
  seeds=
  for a in "$@"; do
    case "$a" in
      -*) opts="$opts $a" ;;
      *-*) seeds="$seeds $(seq "${a%-*}" "${a#*-}" | tr '\n' ' ')" ;;
      *) seeds="$seeds $a" ;;
    esac
  done
  [ -n "$seeds" ] || seeds=$default_seeds
  runner=${random_runner:-run_c.sh}
  suffix=${random_suffix:-.c}
  runtime_variable=${random_runtime_variable:-RUN_C_RUNTIME}
  sh "$here/${random_runtime_builder:-build_runtime.sh}" "$work/rt" ||
    stop "the run-time does not build"
  eval "$runtime_variable=\$work/rt; export $runtime_variable"
  for seed in $seeds; do
    generate "$seed" "$work/$prefix$seed$suffix" || stop "no program for seed $seed"
    sh "$here/$runner" "$work/$prefix$seed$suffix" $opts || fail "seed $seed$opts"
  done
  finish
}
