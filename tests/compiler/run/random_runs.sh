# Sourced by csmith.sh, float_random.sh and ../cxxrun/csmith_cxx.sh (not run): compiles random
# programs over a list of seeds with the tool chain and with clang
# (run_c.sh) and requires each pair of runs to agree.
#
#   random_runs PREFIX "NEEDED TOOLS" "DEFAULT SEEDS" [MORVIN OPTIONS...] [SEED...]
#
# The arguments that begin with '-' are given to the compiler, the others
# are seeds. The caller defines generate SEED FILE, which writes the program
# of one seed; the program is named PREFIX followed by the seed. The exit
# status is 77 when a needed tool or a peer is missing. A C++ caller names
# its own runner, run-time builder, run-time variable and file suffix in
# random_runner, random_runtime_builder, random_runtime_variable and
# random_suffix (the C ones by default), all in the caller's directory.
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
  runner=${random_runner:-run_c.sh}
  suffix=${random_suffix:-.c}
  runtime_variable=${random_runtime_variable:-RUN_C_RUNTIME}
  work=$(mktemp -d "${TMPDIR:-/tmp}/$prefix.XXXXXX")
  trap 'rm -rf "$work"' EXIT
  sh "$here/${random_runtime_builder:-build_runtime.sh}" "$work/rt" ||
    { echo "the run-time does not build"; exit 1; }
  eval "$runtime_variable=\$work/rt; export $runtime_variable"
  failures=0
  for seed in $seeds; do
    generate "$seed" "$work/$prefix$seed$suffix" || { echo "no program for seed $seed"; exit 1; }
    sh "$here/$runner" "$work/$prefix$seed$suffix" $opts || failures=$((failures + 1))
  done
  [ $failures = 0 ]
}
