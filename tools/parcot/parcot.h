// parcot, the symbol lister: the option state shared by its file walk
// (main.cc), its selection and ordering of symbols (select.cc) and its
// listing formats (output.cc).
#pragma once

#include <cstdint>

#include "objlib/objlib.h"

namespace tools {

struct lister_options {
  const char *program_name;
  const char *target_name;
  int debug_symbols;      // -a
  int demangle;           // -C
  int dynamic;            // -D
  int external_only;      // -g
  int line_numbers;       // -l
  int value_order;        // -n, -v
  int no_sort;            // -p
  int reverse;            // -r
  int archive_index;      // -s
  int undefined_only;     // -u
  int defined_only;       // --defined-only
  int size_order;         // --size-sort
  int statistics;         // --stats
  int version;            // -V
  int file_name_prefix;   // -A, -o
  bool several_files;
};

extern lister_options options;

// One listing layout: five printing operations called at fixed points.
struct listing_format {
  void (*print_object_heading)(const char *file_name);
  void (*print_archive_heading)(const char *archive_name);
  void (*print_member_heading)(const char *archive_name, const char *member_name);
  void (*print_file_name_prefix)(objlib::zel *archive, objlib::zel *file);
  void (*print_symbol_line)(objlib::zel_symbol_info *info, objlib::zel *file);
};

extern const listing_format *current_format;

void set_listing_format(const char *argument);
void set_value_radix(const char *argument);
void print_symbol_value(unsigned long value);
void print_symbol_name(const char *format, const char *name, objlib::zel *file);
void print_one_symbol(objlib::zel *file, objlib::zel_symbol *symbol, objlib::zel *archive);
// Forgets the line-number caches of the file just listed.
void discard_line_caches();

void list_object_symbols(objlib::zel *file, objlib::zel *archive);

}  // namespace tools
