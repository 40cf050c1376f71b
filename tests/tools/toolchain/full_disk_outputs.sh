#!/bin/sh
# Every named output on a full disk: the run fails with status 1 (33 for
# the compilers and lunnet) and says "No space left on device", and the
# file of the output's name is as it was before the run: absent when it
# was absent, else the file of an earlier run byte for byte; no partial
# file and no temporary is left. The disk is a 64 KB tmpfs, filled to leave
# 8 KB, which every output here exceeds. Only root may mount one, so any
# other user skips the test, saying so.
. "$ORV_SOURCE/tests/common/lib.sh"
need_peer python3
full="$work/full"
mkdir "$full" || stop "mkdir"
[ "$(id -u)" = 0 ] || { echo "SKIP: not run as root: only root may mount the small tmpfs this test fills"; exit 77; }
mount -t tmpfs -o size=64k tmpfs "$full" 2>/dev/null || { echo "SKIP: cannot mount a tmpfs (even as root)"; exit 77; }
trap 'umount "$full" 2>/dev/null; chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work" || exit 1

python3 -c "print(' .byte 1,2,3,4\n' * 20000 + ' .END')" > big.asm
python3 -c "print(''.join('l%d: movl \$%d, %%eax\n' % (i, i) for i in range(20000)))" > k.s
python3 -c "print(''.join('int f%d(int x) { return x * %d + 1; }\n' % (i, i) for i in range(2000)))" > big.c
"$BIN/kettrim" -o k.o k.s || stop "kettrim k.s"
"$BIN/kettrim" -o start.o k.s || stop "kettrim k.s"

# fill FREE: empties the disk, then fills it to leave FREE bytes.
fill() {
  python3 - "$full" "$1" <<'EOF'
import os, sys
path, free = sys.argv[1], int(sys.argv[2])
s = os.statvfs(path)
open(os.path.join(path, 'filler'), 'wb').write(b'x' * max(0, s.f_bavail * s.f_frsize - free))
EOF
}

# status  free  earlier  output  program and arguments (OUT is the output
# on the disk; EARLIER the file of an earlier run, an archive for quenby)
printf 'an earlier file\n' > earlier
printf '\tnop\n' > small.s
"$BIN/kettrim" -o small.o small.s && "$BIN/quenby" rc earlier.a small.o || stop "earlier.a"
while read -r want free earlier output prog args; do
  for before in absent earlier; do
    rm -rf "${full:?}"/*
    [ "$before" = earlier ] && cp "$earlier" "$full/$output"
    fill "$free"
    # shellcheck disable=SC2086
    set -- $(echo "$args" | sed "s|OUT|$full/$output|g")
    timeout 120 "$BIN/$prog" "$@" </dev/null >/dev/null 2>got.err
    status=$?
    what="$prog $args ($before)"
    [ "$status" = "$want" ] || { fail "$what: status $status, wanted $want"; head -5 got.err; }
    grep -q 'No space left on device' got.err || { fail "$what: the full disk is not named"; head -5 got.err; }
    if [ "$before" = absent ]; then
      [ -e "$full/$output" ] && fail "$what: left $(wc -c < "$full/$output") bytes of $output"
    else
      cmp -s "$earlier" "$full/$output" || fail "$what: the earlier $output was not kept"
    fi
    left=$(ls "$full" | grep -v -x -e filler -e "$output")
    [ -n "$left" ] && fail "$what: left $left"
  done
done <<'TABLE'
1  8192 earlier   out     bromwick -o OUT big.asm
1  8192 earlier   out     kettrim -al=OUT -o k2.o k.s
1  8192 earlier   out     kettrim -o OUT k.s
1  1024 earlier   out     wexbury -Map OUT -r -o w.o k.o
1  8192 earlier   out     wexbury -r -o OUT k.o
1  8192 earlier.a out     quenby rc OUT k.o
1  8192 earlier   out     dorrin -o OUT k.o
33 8192 earlier   out     lunnet big.c -o OUT
33 8192 earlier   out     morvin -quiet big.c -o OUT
33 8192 earlier   out     tarvek -quiet big.c -o OUT
TABLE
finish
