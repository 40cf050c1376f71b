#!/usr/bin/env python3
"""Runs a shell command and writes "MILLISECONDS KILOBYTES" to the file named
first: the processor time (user and system) the command and its children
took, and the largest peak resident memory among them.  The command's
output goes where this program's goes, and its exit status is this
program's.
Usage: cpu_time.py RESULT_FILE COMMAND"""
import os
import resource
import sys


def main():
    if len(sys.argv) != 3:
        sys.stderr.write(__doc__ + "\n")
        return 2
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    pid = os.fork()
    if pid == 0:
        os.execv("/bin/sh", ["sh", "-c", sys.argv[2]])
    _, status = os.waitpid(pid, 0)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    seconds = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    with open(sys.argv[1], "w") as out:
        out.write("%d %d\n" % (round(seconds * 1000), after.ru_maxrss))
    return os.waitstatus_to_exitcode(status) if status else 0


if __name__ == "__main__":
    code = main()
    sys.exit(code if code >= 0 else 128 - code)
