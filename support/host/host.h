// Host services that the programs expect of their runtime: the preloading
// client, response files, environment options, starting an outside
// program, removing and closing output files, and ending by a termination
// signal without leaving a partial output. On this host the preloading
// client does nothing and the shell has already expanded wildcards.
#pragma once

#include <sys/stat.h>

#include <csignal>
#include <cstdio>

namespace host {

// Called once at start with the name of the variable that configures
// preloading ("KIVLOAD"); never starts a process here.
void preload_client(const char *variable_name);

// Replaces every argument @FILE by the words of FILE (white space separates
// words; single and double quotes group; backslash escapes; nested @FILE are
// read too). An unreadable FILE leaves @FILE as an ordinary argument.
// argv[0] is never expanded. The new vector is heap-allocated and stays
// alive for the whole run.
void expand_arguments(int *argc, char ***argv);

// Places the words of the environment variable before the arguments (after
// argv[0]), split as in a response file.
void environment_options(const char *variable_name, int *argc, char ***argv);

// Starts PROGRAM (searched in PATH) with the argument vector ARGV (ended by a
// null) and waits for it. Returns its exit status, or -1 when it could not
// be started (or did not end normally).
int run_program(const char *program, char *const argv[]);

// Removes NAME when it is an ordinary file (or a link to one). A device, a
// FIFO, a directory or a socket named as an output is never removed: an
// output of /dev/null must stay the device. True when a file was removed.
bool remove_ordinary_file(const char *name);

// True when the names A and B both exist and are the same file (one
// device and inode, whatever the links between them): an output that is an
// input would be emptied before the input is read.
bool same_file(const char *a, const char *b);
// True when the two statuses are of one file (one device and inode).
bool same_identity(const struct stat &a, const struct stat &b);

// Flushes and closes STREAM: false when a write to it was lost (earlier or
// now) or the close failed, with errno telling why when the host said so
// and set to EIO when it did not.
bool close_written_stream(std::FILE *stream);

// Makes SIGINT, SIGTERM and SIGHUP run CLEANUP and then end the program by
// the same signal with its default action (a signal ignored at start stays
// ignored). CLEANUP removes the output being written and every temporary
// file; it runs inside the signal handler, so it only removes files when
// ending_by_signal is set: the interrupted code may hold the streams and
// the heap that closing and freeing would touch.
// A program installs it first of all, before any output or temporary file
// exists.
void clean_up_on_termination_signals(void (*cleanup)());
extern volatile std::sig_atomic_t ending_by_signal;

// While held, SIGINT, SIGTERM and SIGHUP wait. A file is made and its name
// recorded for CLEANUP with the signals held, so that no moment has the file
// without the record. Once the finished output is in place (closed, or
// renamed over the file it replaces) the signals are held, and then its
// name is forgotten: from there to the exit the run ends by its own status,
// with the whole output, and a signal of that moment is never acted on.
void hold_termination_signals();
// A signal that came while held acts now (CLEANUP finds what is recorded).
void release_termination_signals();

}  // namespace host
