#!/bin/sh
# A run ended by SIGINT, SIGTERM or SIGHUP in the middle of its work leaves
# neither its named output nor a temporary file, and ends by that signal
# (status 128 + the signal), for every program that writes a file; so does
# a crash (SIGILL, SIGABRT). A run killed outright (SIGKILL, which no
# clean-up sees) while it is still reading, parsing or compiling has made
# no file yet: its temporary comes only when its output is written out.
. "$ORV_SOURCE/tests/common/lib.sh"
need_peer python3

# Large inputs: 600,000 small functions of assembly (40 MB), 6,000 C
# functions, a macro that expands to 4 million tokens.
awk 'BEGIN { print ".text"; for (i = 0; i < 600000; i++) printf ".globl g%d\ng%d: movl $%d, %%eax\n addl g%d, %%eax\n ret\n", i, i, i, i }' > "$work/huge.s"
awk 'BEGIN { for (i = 0; i < 6000; i++) printf "int f%d(int *p, int n) { int s = 0, i; for (i = 0; i < n; i++) s += p[i] * %d + (s >> 3); return s; }\n", i, i }' > "$work/big.i"
{ echo '#define X0 a+b'; i=1; while [ $i -le 11 ]; do echo "#define X$i X$((i - 1)) X$((i - 1)) X$((i - 1)) X$((i - 1))"; i=$((i + 1)); done
  echo 'int x = X11;'; echo 'int y = X11;'; } > "$work/bomb.c"
printf '.globl _start\n_start: call g1\nmovl $1, %%eax\nint $0x80\n' > "$work/start.s"
(cd "$work" && "$BIN/kettrim" -o huge.o huge.s && "$BIN/kettrim" -o start.o start.s) || stop "kettrim on the inputs"
cp "$work/huge.o" "$work/inplace.o"
cp "$work/huge.o" "$work/second.o"
(cd "$work" && "$BIN/quenby" rc lib.a start.o huge.o second.o) || stop "quenby rc"
# An output that was there before the run stays as it was, byte for byte.
for old in old.i out.o hb.s d.o; do echo "stale $old" > "$work/$old"; done

# signal  wait-for  output  program arguments
# wait-for: "new" waits until the program has made a file in the directory,
# a number until it has used that many hundredths of a second of processor.
python3 - "$BIN" "$work" <<'EOF' || fail "interrupted runs"
import os, signal, subprocess, sys, time
bin_dir, work = sys.argv[1], sys.argv[2]
table = """
INT  20  big.s     morvin -quiet -O2 big.i -o big.s
TERM 20  bigx.s    tarvek -quiet -O2 big.i -o bigx.s
HUP  10  old.i     lunnet bomb.c old.i
INT  20  out.o     kettrim -o out.o huge.s
TERM 20  hb.s      bromwick -o hb.s huge.s
HUP  new prog      wexbury -o prog start.o huge.o
INT  new d.o       dorrin -g -o d.o huge.o
TERM new inplace.o dorrin -g inplace.o
HUP  new lib.a     quenby r lib.a huge.o second.o
INT  new lib.a     tidwell lib.a
ILL  20  big.s     morvin -quiet -O2 big.i -o big.s
ABRT 20  out.o     kettrim -o out.o huge.s
ILL  new prog      wexbury -o prog start.o huge.o
ABRT new lib.a     quenby r lib.a huge.o second.o
KILL 20  big.s     morvin -quiet -O2 big.i -o big.s
KILL 20  bigx.s    tarvek -quiet -O2 big.i -o bigx.s
KILL 20  out.o     kettrim -o out.o huge.s
KILL 10  prog      wexbury -o prog start.o huge.o
"""
failures = 0
def processor_ticks(pid):
    with open('/proc/%d/stat' % pid) as f:
        fields = f.read().rsplit(')', 1)[1].split()
    return int(fields[11]) + int(fields[12])
def snapshot():
    return {name: os.stat(os.path.join(work, name)).st_mtime_ns for name in os.listdir(work)}
def default_signals():
    for s in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(s, signal.SIG_DFL)
for row in table.strip().splitlines():
    name, wait_for, output, *command = row.split()
    number = getattr(signal, 'SIG' + name)
    before = snapshot()
    kept = open(os.path.join(work, output), 'rb').read() if output in before else None
    program = subprocess.Popen([os.path.join(bin_dir, command[0])] + command[1:], cwd=work,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               preexec_fn=default_signals)
    while program.poll() is None:
        if wait_for == 'new':
            if set(os.listdir(work)) - set(before):
                # Past the few instructions between making a file and
                # recording its name.
                time.sleep(0.005)
                break
        elif processor_ticks(program.pid) >= int(wait_for):
            break
        time.sleep(0.001)
    finished = program.poll() is not None
    if not finished: program.send_signal(number)
    status = program.wait()
    what = ' '.join(command)
    if finished:
        print('FAIL: %s ended before the signal (status %d)' % (what, status)); failures += 1
    elif status != -number:
        print('FAIL: %s ended with %d after SIG%s, not by the signal' % (what, status, name)); failures += 1
    after = snapshot()
    left = sorted(set(after) - set(before))
    if left:
        print('FAIL: %s left %s' % (what, ' '.join(left))); failures += 1
    if output in after and kept is None:
        print('FAIL: %s left its output %s' % (what, output)); failures += 1
    if kept is not None:
        if output not in after:
            print('FAIL: %s removed the earlier %s' % (what, output)); failures += 1
        elif open(os.path.join(work, output), 'rb').read() != kept:
            print('FAIL: %s changed %s' % (what, output)); failures += 1
    for name in left: os.unlink(os.path.join(work, name))
sys.exit(1 if failures else 0)
EOF
finish
