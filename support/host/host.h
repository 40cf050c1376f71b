// Host services that the programs expect of their runtime: the preloading
// client, response files, environment options, starting an outside
// program, writing named outputs through temporary files, removing and
// closing output files, and ending by a termination signal without leaving
// a partial output. On this host the preloading
// client does nothing and the shell has already expanded wildcards.
#pragma once

#include <signal.h>
#include <sys/stat.h>

#include <compare>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace host {

// Called once at start with the name of the variable that configures
// preloading ("KIVLOAD"); never starts a process here.
void preload_client(const char *variable_name);

// For a program that makes many megabytes of small records that live to
// the end: the heap is kept in one piece that grows by RESERVE at a time,
// blocks smaller than MAPPED_FROM come from it rather than from mappings of
// their own, and freed memory stays for reuse.  Only settings: nothing the
// program does changes.
void keep_heap_in_one_piece(std::size_t mapped_from, std::size_t reserve);

// The host's large page.
constexpr std::uintptr_t LARGE_PAGE = std::uintptr_t{2} << 20;

// Asks for the heap from FROM (rounded up to a large page) to the current
// break (rounded down to one) to be backed by large pages, so that it fills
// without a trap for each small page: the end asked up to, or 0 when that
// is no further than FROM.  Only a hint; a host may refuse it.
std::uintptr_t ask_large_pages(std::uintptr_t from);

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
// True when the names A and B lead to one ordinary file: the same existing
// file, or one place in one directory for a file not made yet (x and ./x),
// so that a run never writes two of its outputs on one path. A device (such
// as /dev/null), a FIFO or a directory is never such a path: two outputs
// may go to a device, and a directory is refused as an output anyway.
bool same_path(const char *a, const char *b);
// A file's identity: its device and inode, whatever names or descriptors
// lead to it. Ordered, so that a run can keep a sorted set of them.
struct file_identity {
  dev_t device;
  ino_t inode;
  friend auto operator<=>(const file_identity &, const file_identity &) = default;
};
inline file_identity identity_of(const struct stat &status) { return {status.st_dev, status.st_ino}; }
// True when the two statuses are of one file (one identity).
bool same_identity(const struct stat &a, const struct stat &b);

// The run's inputs, by identity, noted where they are opened: an output
// must not be written over one of them, which would destroy what is still
// to be read. A name that does not exist is no noted input. An input may
// be noted with a NAME that the caller keeps alive, for its messages: a
// query gives the one noted first of the file's identity in *NAME.
// Noting an input gives the name of the claimed output (below) whose file
// it is, the file of its name or the one being written, or null: the run
// must not read the file it is replacing.
const char *note_input(const struct stat &status, const char *name = nullptr);
const char *note_input(const char *path, const char *name = nullptr);
bool is_noted_input(const struct stat &status, const char **name = nullptr);
bool is_noted_input(const char *path, const char **name = nullptr);

// Why the run must not write an output on a path: the file there is one of
// its noted inputs, or another of its outputs is on that path (as
// same_path finds). OTHER is the input's name as noted (null when noted
// without one) or the other output's name (the host's copy, kept until
// that output ends).
enum class output_clash : char { none, noted_input, other_output };
struct output_refusal {
  output_clash clash = output_clash::none;
  const char *other = nullptr;
};
// Claims NAME as one of the run's outputs, until it is installed or
// discarded, when nothing is in its way; else gives why it must not be
// written and leaves it unclaimed. A program claims its outputs where it
// checks them, so that it prints its own message at its own moment;
// prepare_output, begin_output and open_output claim a NAME not yet
// claimed and, refused, fail with errno EEXIST and the refusal in
// *REFUSED. The same NAME claimed again is another output on its path.
output_refusal claim_output(const char *name);

// The descriptor that NAME stands for when it names one of the run's open
// descriptors (/dev/stdin, /dev/stdout, /dev/stderr, /dev/fd/N,
// /proc/self/fd/N), else -1. Opening such a name would start the file
// afresh, and renaming over it would replace the link, where the caller
// meant the descriptor.
int descriptor_named(const char *name);

// Makes a new file exclusively, so that no file, link or directory that
// has the name (or gets it meanwhile) is ever taken over, and returns its
// descriptor, or -1 with errno set. In NAME_TEMPLATE the six characters
// "XXXXXX" before its last SUFFIX_LENGTH characters are replaced to give a
// name no file has, and the file gets mode 0600.
int make_temporary_file(char *name_template, int suffix_length = 0);
// The same for a NAME given whole, made with MODE under the umask.
int make_new_file(const char *name, mode_t mode);

// The permissions an installed output gets: those of the file it replaces
// (as when that file is written over), or those of a new file (as when it
// is removed and made again: 0666 less the umask); a new output gets those
// of a new file either way.
enum class output_mode { of_replaced_file, of_new_file };

// A named output is written to a temporary file named after it
// ("NAME-XXXXXX.tmp") and put in the output's place only when the run
// succeeds: renamed over the file it replaces (that of a symbolic link's
// target) from the output's directory, or, where that cannot be done (a
// directory this user may not write, another user's file in a directory
// with the sticky bit, an output that names one of the run's open
// descriptors such as /dev/stdout, a FIFO), copied into the file, through
// the descriptor or into the FIFO from the directory for temporary files.
// Until then the file of the output's name stays as it was, whatever ends
// the run: a failure, an exit from deep inside, a termination signal or a
// crash (the temporary is removed at the exit and by the signal's
// clean-up, the program's own clean-up need not know of it).
//
// prepare_output decides where NAME goes without making any file: false
// with errno set when the output cannot be written: EISDIR for a
// directory, EACCES (or EROFS) for an existing file this user may not
// write or a new one in a directory this user may not write, ENOENT for a
// missing directory. A device is written as it is.
bool prepare_output(const char *name, output_mode mode = output_mode::of_replaced_file,
                    output_refusal *refused = nullptr);
// begin_output prepares NAME (when it was not) and returns the name to
// create and write: the new, empty temporary (made exclusively, mode 0600),
// or NAME itself for a device, or when no temporary can be made anywhere
// (which is then written in place as it always was). Null with errno set
// as prepare_output sets it, or with the error of making the temporary.
// Asked again for the same NAME, it returns the same name.
const char *begin_output(const char *name, output_mode mode = output_mode::of_replaced_file,
                         output_refusal *refused = nullptr);
// A stream that writes the output NAME (prepared as by prepare_output);
// null with errno set. Its bytes are held in memory until they pass a
// megabyte or the output is installed, and only then is the temporary
// made, so that most runs have it for the moment of installing only.
// A write error of making it shows as the stream's error.
std::FILE *open_output(const char *name, const char *mode, output_refusal *refused = nullptr);
// True between begin_output (NAME or the name it returned) and the end of
// that output.
bool output_in_progress(const char *name);
// The output NAME is written and closed: its temporary gets the permissions
// begin_output chose, keeping any execute bits the program gave it, and is
// renamed over the output, or copied into it (an output never written out
// is made now, empty or with a stream's held bytes). From then on the
// termination signals are held: the run is committed to its outputs.
// False with errno set when it could not be put in place (the temporary is
// removed). An output not begun, or written in place, succeeds as it is.
bool install_output(const char *name);
// What becomes of the other links of a file that an installed output
// replaces: a rename over one name leaves them on the old file; a copy into
// the file lets every link see the new bytes.
enum class other_links { keep_old_file, see_new_bytes };
// Puts the finished file TEMPORARY in the place of TARGET by renaming it;
// where that rename is refused though TARGET may be written (another
// user's file in a directory with the sticky bit, a mount point), or where
// TARGET has other links that are to see the new bytes, its bytes are
// copied into TARGET, which keeps its identity and permissions, and
// TEMPORARY is removed. *COPIED, when given, tells whether the bytes went
// by copying (on failure: whether the copy is what failed). False with
// errno set when it could not be done (TEMPORARY removed as well).
bool put_file_in_place(const char *temporary, const char *target, bool *copied = nullptr,
                       other_links links = other_links::keep_old_file);
// The run failed: the temporary of NAME is removed and the output's file is
// as it was. An ordinary file written in place (no temporary could be made
// anywhere) is removed unfinished.
void discard_output(const char *name);
// Inside a signal's handler: removes every temporary not yet installed
// (only unlink and stat are called).
void remove_unfinished_outputs_now();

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
// The same hold for a moment only: the signal mask it replaced is returned
// for restore_signal_mask to put back (a signal that came meanwhile then
// acts, unless it was held before).
sigset_t hold_termination_signals_briefly();
void restore_signal_mask(const sigset_t &before);

}  // namespace host
