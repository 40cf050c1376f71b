#!/bin/sh
# interrupted_any_moment.sh CASE PRELOAD: runs one program's command to its
# end, and then many more times, each run ended by SIGINT, SIGTERM or SIGHUP
# at another moment of the whole run: right after a call that makes, writes,
# renames, closes or removes a file, and at the exit (raised there by the
# preloaded library PRELOAD: the first and the last calls all, a spread of
# those between), and at moments spread over the run's time up to past its
# end. A run that the signal ended leaves its output as it was before the
# run, byte for byte (every other run finds the file of an earlier run
# there, the others none, which must stay so) and no other file; a run that
# finished first ends with status 0 and leaves the whole output of the
# uninterrupted run.
. "$ORV_SOURCE/tests/common/lib.sh"
need_peer python3
preload=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
# The programs run in $work/run, so that only their own files are there.
run="$work/run"
mkdir "$run" || stop "mkdir"

# Inputs: assembly of many small functions, C of many functions, a macro
# that expands to a million tokens, and objects and archives made of them.
functions() {
  awk -v n="$1" 'BEGIN { print ".text"; for (i = 0; i < n; i++) printf ".globl g%d\ng%d: movl $%d, %%eax\n addl g%d, %%eax\n ret\n", i, i, i, i }'
}
object_inputs() {
  functions 100000 > "$run/big.s"
  printf '.globl _start\n_start: call g1\nmovl $1, %%eax\nint $0x80\n' > "$run/start.s"
  (cd "$run" && "$BIN/kettrim" -o big.o big.s && "$BIN/kettrim" -o start.o start.s) || stop "kettrim on the inputs"
  rm -f "$run/big.s" "$run/start.s"
}

# Each case: the command (run in $run), the file it writes, and "in-place"
# when that file is also its input and so must stay whole, "new" when it
# may be run with or without a file of the output's name there, "created"
# when only without.
case $1 in
  morvin|tarvek)
    awk 'BEGIN { for (i = 0; i < 300; i++) printf "int f%d(int *p, int n) { int s = 0, i; for (i = 0; i < n; i++) s += p[i] * %d + (s >> 3); return s; }\n", i, i }' > "$run/big.i"
    set -- "$1 -quiet -O2 big.i -o big.s" big.s new ;;
  lunnet)
    { echo '#define X0 a+b'; i=1; while [ $i -le 9 ]; do echo "#define X$i X$((i - 1)) X$((i - 1)) X$((i - 1)) X$((i - 1))"; i=$((i + 1)); done
      echo 'int x = X9;'; } > "$run/bomb.c"
    set -- "lunnet bomb.c out.i" out.i new ;;
  kettrim|bromwick)
    functions 30000 > "$run/mid.s"
    set -- "$1 -o out mid.s" out new ;;
  wexbury)
    object_inputs
    set -- "wexbury -o prog start.o big.o" prog new ;;
  dorrin-o)
    object_inputs
    set -- "dorrin -g -o out big.o" out new ;;
  dorrin)
    object_inputs
    set -- "dorrin -g big.o" big.o in-place ;;
  dorrin-archive)
    object_inputs
    (cd "$run" && cp big.o second.o && "$BIN/quenby" rc lib.a start.o big.o second.o && rm second.o) ||
      stop "quenby rc"
    set -- "dorrin -g lib.a" lib.a in-place ;;
  quenby)
    object_inputs
    (cd "$run" && "$BIN/quenby" rc lib.a start.o) || stop "quenby rc"
    set -- "quenby r lib.a big.o" lib.a in-place ;;
  quenby-new)
    object_inputs
    # A file of that name there before would have to be an archive: the
    # case of an archive there is the quenby case.
    set -- "quenby rc new.a start.o big.o" new.a created ;;
  tidwell)
    object_inputs
    (cd "$run" && "$BIN/quenby" rc lib.a start.o big.o) || stop "quenby rc"
    set -- "tidwell lib.a" lib.a in-place ;;
  vindle)
    # The target list writes a trial file in the temporary directory.
    set -- "vindle -i" "" new ;;
  *) stop "no case $1" ;;
esac

python3 - "$BIN" "$run" "$preload" "$work/count" "$@" <<'EOF' || fail "interrupted at any moment: $1"
import os, shutil, signal, subprocess, sys, time
bin_dir, run, preload, count_file, command, output, kind = sys.argv[1:8]
command = command.split()
pristine = os.path.join(os.path.dirname(run), 'pristine')
if kind == 'in-place':
    shutil.copyfile(os.path.join(run, output), pristine)

earlier = b'the output of an earlier run\n'
def prepare(with_earlier=False):
    if kind == 'in-place':
        shutil.copyfile(pristine, os.path.join(run, output))
    elif output and os.path.exists(os.path.join(run, output)):
        os.unlink(os.path.join(run, output))
    if kind == 'new' and output and with_earlier:
        open(os.path.join(run, output), 'wb').write(earlier)
    return set(os.listdir(run))

def default_signals():
    for s in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(s, signal.SIG_DFL)

def start(prefix=(), **settings):
    # A temporary file of the program's own goes to the run's directory.
    environment = dict(os.environ, TMPDIR=run, **settings)
    return subprocess.Popen(list(prefix) + [os.path.join(bin_dir, command[0])] + command[1:], cwd=run, env=environment,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            preexec_fn=default_signals)

def content():
    path = os.path.join(run, output)
    if not output or not os.path.exists(path):
        return None
    data = open(path, 'rb').read()
    # An archive's index and rewritten members are dated when written.
    if data.startswith(b'!<arch>\n'):
        data, at = bytearray(data), 8
        while at + 60 <= len(data):
            size = int(data[at + 48:at + 58])
            data[at + 16:at + 28] = b' ' * 12
            at += 60 + size + (size & 1)
        data = bytes(data)
    return data

# The uninterrupted runs: the output and the calls of one, the shorter
# length of two.
prepare()
before = content() if kind == 'in-place' else None
length = None
for counted in (True, False):
    began = time.monotonic()
    program = start(LD_PRELOAD=preload, ORV_SIGNAL_COUNT=count_file) if counted else start()
    status = program.wait()
    took = time.monotonic() - began
    length = took if length is None else min(length, took)
    if status != 0:
        print('FAIL: %s ended with %d uninterrupted' % (' '.join(command), status))
        sys.exit(1)
    if counted: finished_output = content()
    prepare()
calls = int(open(count_file).read())

edge, between = 30, 20
if calls <= 2 * edge + between:
    picked = range(1, calls + 1)
else:
    picked = sorted(set(list(range(1, edge + 1)) + list(range(calls - edge + 1, calls + 1)) +
                        [edge + (calls - 2 * edge) * i // (between + 1) for i in range(1, between + 1)]))
spread = 24
moments = [('call', at) for at in picked] + [('time', length * 1.5 * k / spread) for k in range(spread)]
# timeout sends its signal to the program and then to the program's process
# group, so that a second signal comes microseconds after the first, while
# the first is being delivered or handled.
if shutil.which('timeout'):
    # About three seconds of such runs: twenty for a short run, fewer for a long one.
    twice = max(8, min(20, int(3 / max(length, 0.01))))
    moments += [('twice', length * 1.5 * (k + 1) / twice) for k in range(twice)]

signals = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP)
failures = 0
ended = {'finished': 0, 'signal': 0}
for k, (how, when) in enumerate(moments):
    number = signals[k % len(signals)]
    with_earlier = kind == 'new' and bool(output) and k % 2 == 1
    files = prepare(with_earlier)
    expected = earlier if with_earlier else before
    if how == 'call':
        program = start(LD_PRELOAD=preload, ORV_SIGNAL_AT=str(when), ORV_SIGNAL_NUMBER=str(int(number)))
        moment = 'after call %d of %d' % (when, calls)
    elif how == 'twice':
        number = signal.SIGINT
        program = start(prefix=('timeout', '--preserve-status', '-s', 'INT', '%.4f' % when))
        moment = 'twice (timeout) after %.3f s of %.3f s' % (when, length)
    else:
        program = start()
        time.sleep(when)
        program.send_signal(number)
        moment = 'after %.3f s of %.3f s' % (when, length)
    status = program.wait()
    # timeout gives the status of a program it signalled as 128 + the signal.
    if how == 'twice' and status == 128 + number: status = -number
    left = sorted(set(os.listdir(run)) - files - {output})
    got = content()
    what = '%s, SIG%s %s%s' % (' '.join(command), signal.Signals(number).name[3:], moment,
                              ', over an earlier output' if with_earlier else '')
    ended['finished' if status == 0 else 'signal'] += 1
    if status == 0:
        if got != finished_output:
            print('FAIL: %s: finished with %s' % (what, 'no output' if got is None else 'another output'))
            failures += 1
    elif status == -number:
        if got != expected:
            print('FAIL: %s: ended by the signal with %s' %
                  (what, 'its output (%d bytes)' % len(got) if got is not None else 'its output gone'))
            failures += 1
    else:
        print('FAIL: %s: ended with status %d' % (what, status))
        failures += 1
    if left:
        print('FAIL: %s: left %s' % (what, ' '.join(left)))
        failures += 1
        for name in left:
            path = os.path.join(run, name)
            shutil.rmtree(path) if os.path.isdir(path) else os.unlink(path)
print('%s: %d runs ended by the signal, %d finished first (%d calls, %.3f s uninterrupted)' %
      (' '.join(command), ended['signal'], ended['finished'], calls, length))
sys.exit(1 if failures else 0)
EOF
finish
