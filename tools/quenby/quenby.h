// quenby, the archiver: the option state and the member-list operations
// shared by its command line (main.cc, operations.cc) and its archive
// scripts (script.cc).
#pragma once

#include <cstdarg>

#include "objlib/objlib.h"

namespace tools {

enum archive_operation {
  OP_NONE = 0,
  OP_DELETE = 1,
  OP_REPLACE = 2,
  OP_PRINT_TABLE = 3,
  OP_PRINT_CONTENTS = 4,
  OP_EXTRACT = 5,
  OP_MOVE = 6,
  OP_QUICK_APPEND = 7,
};

enum position_mode { POSITION_NONE = 0, POSITION_BEFORE = 1, POSITION_AFTER = 2 };

struct archiver_options {
  const char *program_name;
  archive_operation operation;
  bool changes_archive;
  position_mode position;
  const char *position_member;
  bool verbose;
  bool preserve_dates;
  bool newer_only;
  bool truncate_names;
  bool script;
  bool version;
  int write_index;  // 0 default, 1 with s, -1 after "__.SYMDEF" was deleted
  bool in_script;            // running an archive script
  bool script_interactive;   // ... read from a terminal
  int status;                // the exit status when all went well otherwise
};

extern archiver_options options;

// quenby's messages on standard error, all through one formatter:
// "PROGRAM: " and the text; the text alone; and "PROGRAM: WHAT: " with the
// text of the host's last error. Each text carries its own newline.
void archiver_message(const char *format, ...) __attribute__((format(printf, 1, 2)));
void archiver_vmessage(const char *format, va_list args);
void archiver_plain_message(const char *format, ...) __attribute__((format(printf, 1, 2)));
void archiver_system_error(const char *what);

// The file being written, removed by the exit hook when the program ends
// before it is complete.
extern const char *output_filename;
extern objlib::zel *output_archive;
extern FILE *output_stream;
// The archive did not exist: it starts empty, and is written at the end
// even when nothing was added to it.
extern bool archive_not_written;

// Opens ARCHIVE and chains its members; null only inside an interactive
// script when the archive to list, print or extract from does not exist.
objlib::zel *open_archive_for_update(const char *archive_name, const char *first_file);
void extract_member(objlib::zel *member);
// The part of PATH after its last separator, cut to the archive target's
// longest member name under f.
const char *shorten_member_name(objlib::zel *archive, const char *path);
void run_operation(objlib::zel *archive, char **names, int count);
void rebuild_symbol_index(const char *archive_name);
void touch_symbol_index(const char *archive_name);
void write_archive(objlib::zel *archive);
// NAME opened as a member file, with its status kept for its member header.
// Null when the file cannot be opened (errno tells why) or is no ordinary
// file (*REFUSAL then names what is wrong: a directory, which opens as a
// file but cannot be read, a FIFO, which could not be read twice, a
// device), which is refused by its own name before any archive is written.
objlib::zel *open_member_file(const char *name, const char **refusal);
// The files this run reads (the archives and the member files it opened)
// are noted as the host's inputs (host::note_input), by what they name, so
// that a link to one of them or another name of it is one too.

void archiver_script_mode();

}  // namespace tools
