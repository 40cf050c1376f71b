# Shared by the benchmark scripts (sourced, not run): times a program of this
# tool chain and its peer on the same work, in pairs, and prints one line with
# the median time of each, the peer's time over ours and the peak resident
# memory of both.  The time is processor time (user and system, through
# cpu_time.py) where python3 is found, which a loaded machine disturbs less
# than elapsed time; else elapsed time.
#
#   compare LABEL ROUNDS "OUR COMMAND" "PEER COMMAND"
#
# The commands are shell words, run with eval in the current directory; their
# standard output is discarded.  A failing run ends the benchmark.
if [ -x /usr/bin/time ]; then bench_time=/usr/bin/time; else bench_time=; fi
bench_cpu_time=${bench_dir:-.}/cpu_time.py
command -v python3 >/dev/null 2>&1 && [ -f "$bench_cpu_time" ] || bench_cpu_time=

bench_now() { date +%s%N; }

# Runs the command in $1 once; prints "MILLISECONDS KILOBYTES" (kilobytes is
# "?" when no time program measures the peak).
bench_once() {
  if [ -n "$bench_cpu_time" ]; then
    python3 "$bench_cpu_time" bench_cpu.txt "$1" > /dev/null || return 1
    cat bench_cpu.txt
    return 0
  fi
  t0=$(bench_now)
  if [ -n "$bench_time" ]; then
    eval "$bench_time -f %M -o bench_peak.txt $1" > /dev/null || return 1
  else
    eval "$1" > /dev/null || return 1
  fi
  t1=$(bench_now)
  if [ -n "$bench_time" ]; then peak=$(tail -1 bench_peak.txt); else peak='?'; fi
  echo "$(( (t1 - t0) / 1000000 )) $peak"
}

# The median of the numbers on standard input.
bench_median() {
  sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

# bench_measure LABEL ROUNDS "COMMAND": prints "MILLISECONDS KILOBYTES", the
# median time and the peak memory of ROUNDS runs of the command.
bench_measure() {
  : > bench_runs.txt
  n=0
  while [ "$n" -lt "$2" ]; do
    bench_once "$3" >> bench_runs.txt || { echo "$1: failed: $3" >&2; exit 1; }
    n=$((n + 1))
  done
  echo "$(cut -d' ' -f1 bench_runs.txt | bench_median) $(cut -d' ' -f2 bench_runs.txt | sort -n | tail -1)"
}

# growth_row NAME N "COMMAND": the median time and peak memory of COMMAND
# at N and at 4N items (ITEMS in the command stands for the count) in one
# line, with the ratios of both (4.00x time is linear growth); ROUNDS runs of each, as the
# caller's rounds says.
growth_row() {
  row_line=
  for row_m in $2 $(($2 * 4)); do
    set -- "$1" "$2" "$3" $(bench_measure "$1" "$rounds" "$(echo "$3" | sed "s|ITEMS|$row_m|g")") || exit 1
    row_line="$row_line $4 $5"
  done
  echo "$row_line" | awk -v l="$1" -v n="$2" '{
    printf "%-22s %8d items %8d ms, %8d items %8d ms, growth %.2fx, peak %d KB to %d KB, %.2fx\n",
      l, n, $1, 4 * n, $3, ($1 > 0 ? $3 / $1 : 0), $2, $4, ($2 > 0 ? $4 / $2 : 0) }'
}

compare() {
  label=$1 rounds=$2 ours=$3 peer=$4
  : > bench_ours.txt
  : > bench_peer.txt
  n=0
  while [ "$n" -lt "$rounds" ]; do
    bench_once "$ours" >> bench_ours.txt || { echo "$label: failed: $ours" >&2; exit 1; }
    bench_once "$peer" >> bench_peer.txt || { echo "$label: failed: $peer" >&2; exit 1; }
    n=$((n + 1))
  done
  our_ms=$(cut -d' ' -f1 bench_ours.txt | bench_median)
  peer_ms=$(cut -d' ' -f1 bench_peer.txt | bench_median)
  our_kb=$(cut -d' ' -f2 bench_ours.txt | sort -n | tail -1)
  peer_kb=$(cut -d' ' -f2 bench_peer.txt | sort -n | tail -1)
  our_name=${ours%% *} peer_name=${peer%% *}
  our_name=${our_name##*/}
  awk -v l="$label" -v a="$our_name" -v b="$peer_name" -v x="$our_ms" -v y="$peer_ms" \
      -v p="$our_kb" -v q="$peer_kb" 'BEGIN {
    r = x > 0 ? sprintf("%.2f", y / x) : "inf"
    printf "%s: %s %d ms %s KB, %s %d ms %s KB, %s/%s %s\n", l, a, x, p, b, y, q, b, a, r }'
}

# The medians of the last comparison: "OURS PEER" in milliseconds.
compared_medians() {
  echo "$(cut -d' ' -f1 bench_ours.txt | bench_median) $(cut -d' ' -f1 bench_peer.txt | bench_median)"
}

# growth LABEL UNIT OUR-NAME PEER-NAME FIRST LAST OURS-FIRST OURS-LAST PEER-FIRST PEER-LAST:
# one line telling how each program's time grew from the FIRST count of
# UNIT to the LAST.
growth() {
  awk -v l="$1" -v u="$2" -v a="$3" -v b="$4" -v n0="$5" -v n1="$6" -v w0="$7" -v w1="$8" \
      -v p0="$9" -v p1="${10}" 'BEGIN {
    printf "%s growth (%d to %d %s, %.0fx): %s %.2fx time, %s %.2fx time\n", l, n0, n1, u,
      n1 / n0, a, (w0 > 0 ? w1 / w0 : 0), b, (p0 > 0 ? p1 / p0 : 0) }'
}

# Writes to FILE the linker script the link benchmarks use with both
# linkers: text from 0x08048000, data on the next page, then bss and
# common symbols.
write_layout_script() {
  cat > "$1" <<'T'
ENTRY(_start)
SECTIONS
{
  . = 0x08048000;
  .text : { *(.text) }
  . = ALIGN(0x1000);
  .data : { *(.data) }
  .bss : { *(.bss) *(COMMON) }
}
T
}

# bench_start TOOL...: ends the benchmark with status 77 when a peer tool is
# missing, else makes a work directory, removed at exit, and enters it.
bench_start() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$tool not found"; exit 77; }
  done
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cd "$work" || exit 1
}
