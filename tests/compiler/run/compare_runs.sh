# Sourced by run_c.sh and ../cxxrun/run_cxx.sh (not run): the runs of the
# tool chain's build ($work/ours) and of the peer's ($work/peer) and their
# comparison. A difference ends the test (stop), naming the program $name.

# compile_unit COMPILER LIMIT NAME INPUT STEM [OPTIONS...]: compiles the
# preprocessed INPUT with COMPILER and OPTIONS into $work/STEM.s and
# assembles it into $work/STEM.o; a compiler that loops fails by the time
# limit of LIMIT seconds instead of hanging the suite. A failure ends the
# test (stop), naming NAME.
compile_unit() {
  cu_compiler=$1 cu_limit=$2 cu_name=$3 cu_input=$4 cu_stem=$5
  shift 5
  timeout "$cu_limit" "$ORV_BIN/$cu_compiler" -quiet "$@" "$cu_input" -o "$work/$cu_stem.s" \
    2> "$work/$cu_compiler.err"
  cu_status=$?
  [ $cu_status = 124 ] && stop "$cu_name: $cu_compiler did not finish within $cu_limit s"
  [ $cu_status = 0 ] || { head -20 "$work/$cu_compiler.err"; stop "$cu_name: $cu_compiler failed"; }
  "$ORV_BIN/kettrim" -o "$work/$cu_stem.o" "$work/$cu_stem.s" 2> "$work/kettrim.err" ||
    { head -20 "$work/kettrim.err"; stop "$cu_name: kettrim failed"; }
}

# companion SOURCE: a companion FILE.peer.c beside SOURCE (FILE.c or
# FILE.cc) is compiled by clang into $work/companion.o, which both programs
# link, so that calls between the tool chain's code and clang's go in both
# directions; peer_part names that object, or nothing without a companion.
# With COMPANION_COMPILER=morvin the tool chain's C compiler builds it
# instead (lunnet, morvin, kettrim); COMPANION_OPTIONS are given to the
# compiler either way.
companion() {
  peer_part=
  companion_source="${1%.*}.peer.c"
  [ -f "$companion_source" ] || return 0
  if [ "${COMPANION_COMPILER:-clang}" = morvin ]; then
    { "$ORV_BIN/lunnet" -I"$R/include" "$companion_source" -o "$work/companion.i" &&
      # shellcheck disable=SC2086 # a list of options
      "$ORV_BIN/morvin" -quiet $COMPANION_OPTIONS "$work/companion.i" -o "$work/companion.s" &&
      "$ORV_BIN/kettrim" -o "$work/companion.o" "$work/companion.s"; } 2> "$work/companion.err" ||
      { head -20 "$work/companion.err"; stop "$name: the tool chain failed on $(basename "$companion_source")"; }
  else
    # shellcheck disable=SC2086 # a list of options
    clang --target=i386-linux-gnu -ffreestanding -fno-pic -fno-stack-protector -fno-builtin -w $COMPANION_OPTIONS \
      -I"$R/include" -c "$companion_source" -o "$work/companion.o" 2> "$work/companion.err" ||
      { head -20 "$work/companion.err"; stop "$name: clang failed on $(basename "$companion_source")"; }
  fi
  peer_part="$work/companion.o"
}

# run PROGRAM OUT: runs PROGRAM for 10 seconds at most, with both of its
# output streams in OUT and its exit status in OUT.status.
run() {
  timeout 10 "$1" > "$2" 2>&1
  echo $? > "$2.status"
}

# ours_as_expected EXPECTED: the tool chain's build exits with 0 and prints
# the file EXPECTED.
ours_as_expected() {
  run "$work/ours" "$work/ours.out"
  [ "$(cat "$work/ours.out.status")" = 0 ] || stop "$name: exit status $(cat "$work/ours.out.status"), wanted 0"
  if ! cmp -s "$1" "$work/ours.out"; then
    diff "$1" "$work/ours.out" | head -20
    stop "$name: the output differs from $(basename "$1") (< expected, > ours)"
  fi
  echo "PASS $name (as expected)"
}

# ours_as_peer PEER: both builds end with the same status and print the
# same; PEER names the peer's compiler in the messages.
ours_as_peer() {
  run "$work/ours" "$work/ours.out"
  run "$work/peer" "$work/peer.out"
  if ! cmp -s "$work/ours.out.status" "$work/peer.out.status"; then
    stop "$name: exit status $(cat "$work/ours.out.status"), $1's build gives $(cat "$work/peer.out.status")"
  fi
  if ! cmp -s "$work/ours.out" "$work/peer.out"; then
    diff "$work/peer.out" "$work/ours.out" | head -20
    stop "$name: the output differs from $1's build (< $1, > ours)"
  fi
  echo "PASS $name (status $(cat "$work/ours.out.status"))"
}
