// dorrin, the stripper: the option state that its command line (main.cc)
// sets and its rewrite engine (rewrite.cc) reads.
#pragma once

#include "objlib/objlib.h"

namespace tools {

enum strip_level { STRIP_NONE, STRIP_DEBUG, STRIP_UNNEEDED, STRIP_ALL };
enum discard_level { DISCARD_NONE, DISCARD_COMPILER_LOCALS, DISCARD_ALL_LOCALS };

struct symbol_name_entry {
  const char *name;
  symbol_name_entry *next;
};

struct section_option {
  section_option *next;
  const char *name;
  bool used;
  bool remove;
};

struct strip_options {
  const char *program_name;
  strip_level strip;
  discard_level discard;
  symbol_name_entry *symbol_names;  // newest first
  bool keep_mode;                   // a -K was given
  section_option *sections;         // newest first
  bool sections_removed;
  int verbose;
  int version;
  int failed;
};

extern strip_options options;

section_option *find_section_option(const char *name, bool create);
void add_symbol_name(const char *name);
void rewrite_object(objlib::zel *input, objlib::zel *output);
void rewrite_archive(objlib::zel *input, objlib::zel *output, const char *output_target);
// Removes the member files and directory of an archive rewrite in progress.
void discard_archive_temporaries();

}  // namespace tools
