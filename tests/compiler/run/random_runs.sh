# Sourced by csmith.sh and float_random.sh (not run): compiles random
# programs over a list of seeds with the tool chain and with clang
# (run_c.sh) and requires each pair of runs to agree.
#
#   random_runs PREFIX "NEEDED TOOLS" "DEFAULT SEEDS" [MORVIN OPTIONS...] [SEED...]
#
# The arguments that begin with '-' are given to morvin, the others are
# seeds. The caller defines generate SEED FILE, which writes the program of
# one seed; the program is named PREFIX followed by the seed. The exit
# status is 77 when a needed tool or a peer is missing.
random_runs() {
  prefix=$1 needed=$2 default_seeds=$3
  shift 3
  for tool in $needed clang ld.lld llvm-mc; do
    command -v $tool >/dev/null 2>&1 || { echo "skip: $tool is missing"; exit 77; }
  done
  opts=
  seeds=
  for a in "$@"; do
    case "$a" in -*) opts="$opts $a" ;; *) seeds="$seeds $a" ;; esac
  done
  [ -n "$seeds" ] || seeds=$default_seeds
  work=$(mktemp -d "${TMPDIR:-/tmp}/$prefix.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  sh "$here/build_runtime.sh" "$work/rt" || { echo "the run-time does not build"; exit 1; }
  RUN_C_RUNTIME="$work/rt"
  export RUN_C_RUNTIME
  failures=0
  for seed in $seeds; do
    generate "$seed" "$work/$prefix$seed.c" || { echo "no program for seed $seed"; exit 1; }
    sh "$here/run_c.sh" "$work/$prefix$seed.c" $opts || failures=$((failures + 1))
  done
  [ $failures = 0 ]
}
