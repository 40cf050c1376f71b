// Shared utilities of the programs that link the object-file library:
// the command-line option parser, checked allocation, the exit routine with
// its registry of clean-up functions, string concatenation, the hex-digit
// table, the run clock and statistics, and the release text. Nothing here
// depends on object files.
#pragma once

#include <cstddef>
#include <cstdio>

namespace util {

// Option parser state, visible to the calling program.
extern char *optarg;
extern int optind;
extern int opterr;
extern int optopt;

// One long option; an array of them ends with an entry whose name is null.
struct option_long {
  const char *name;
  int has_arg;  // 0 none, 1 required, 2 optional
  int *flag;
  int val;
};

enum { no_argument = 0, required_argument = 1, optional_argument = 2 };

// The next option of argv: its letter (optarg its argument), the val of a
// long option (or 0 with its flag set), '?' for an unknown option or a
// missing argument (reported unless opterr is 0), -1 after the last option;
// non-options are moved behind the options unless the ordering asks
// otherwise. The long forms take abbreviations of longopts (*longind the
// index found); long_only also takes them after a single '-'.
int option_parse(int argc, char **argv, const char *optstring);
int option_parse_long(int argc, char **argv, const char *optstring,
                      const option_long *longopts, int *longind);
int option_parse_long_only(int argc, char **argv, const char *optstring,
                           const option_long *longopts, int *longind);
// Resets the parser so that the next call starts a new parse.
void option_parse_reset();

// Checked allocation: never returns null; on failure prints the request and
// the amount obtained so far and ends the program with status 1.
void *checked_malloc(size_t size);
void *checked_realloc(void *block, size_t size);
char *checked_strdup(const char *text);
void set_alloc_program_name(const char *name);
// The message of a failed checked allocation of SIZE bytes, then the exit;
// for stores with a fixed largest block that a request goes past.
[[noreturn]] void allocation_failed(size_t size);
// Makes a failed operator new end the program with the same message (the
// request's size is not known there) instead of an uncaught exception.
void install_allocation_failure_handler();

// Flushes and closes standard output: false, with errno telling why, when
// a write to it was lost (a full disk, a closed pipe) or the close fails.
bool close_standard_output();

// Calls the clean-up routine if one is set, then exits with the status.
[[noreturn]] void exit_with_cleanup(int status);
// The clean-up routine run by exit_with_cleanup; set by the exit registry.
extern void (*cleanup_routine)();

// A new checked_malloc text holding the texts up to the first null.
char *concat_strings(const char *first, ...);

// The hexadecimal digit values by character code: 0 to 15 for the digits
// of either case, NOT_A_HEX_DIGIT for every other code. Filled when the
// program is built; hex_table_init is kept for the start-up code that calls
// it and has nothing left to do.
constexpr signed char NOT_A_HEX_DIGIT = 99;
struct hex_digit_table {
  signed char values[256];
  constexpr hex_digit_table() : values() {
    for (int c = 0; c < 256; c++) values[c] = NOT_A_HEX_DIGIT;
    for (int c = '0'; c <= '9'; c++) values[c] = static_cast<signed char>(c - '0');
    for (int c = 'a'; c <= 'f'; c++) values[c] = static_cast<signed char>(c - 'a' + 10);
    for (int c = 'A'; c <= 'F'; c++) values[c] = static_cast<signed char>(c - 'A' + 10);
  }
  constexpr signed char operator[](int c) const { return values[c]; }
};
inline constexpr hex_digit_table hex_value;
// Nothing to set up: hex_value is built at compile time.
void hex_table_init();

// Exit-function registry: functions run newest first by exit_with_cleanup.
int register_exit_function(void (*function)());
void run_exit_functions();

// Processor time used so far, in microseconds (32 bits).
unsigned run_time_microseconds();

// The two lines of a run-statistics report: "PROGRAM: total time in
// ACTIVITY: S.UUUUUU" (processor time since START, a run_time_microseconds
// value) and "PROGRAM: data size N" (the bytes from DATA_START to the
// current break).
void print_run_statistics(FILE *stream, const char *program, const char *activity,
                          unsigned start, const char *data_start);

// The release of the tool chain, as the build sets it.
extern const char *const release_text;
// The version line of the object-file tools and bromwick on standard
// output: "Orv PROGRAM version RELEASE".
void print_version_line(const char *program);

}  // namespace util
