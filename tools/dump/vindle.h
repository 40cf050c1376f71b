// vindle, the object-file dumper: the program-wide settings that its
// options set and the listings that dump_one_object calls in order.
#pragma once

#include <cstdint>
#include <cstdio>

#include "objlib/objlib.h"

namespace dump {

using objlib::zel;
using objlib::zel_section;
using objlib::zel_symbol;

// The byte-order override of -E and --endian.
enum endian_override { ENDIAN_BIG = 0, ENDIAN_LITTLE = 1, ENDIAN_UNKNOWN = 2 };

// An address option that was not given.
constexpr uint32_t ADDRESS_NOT_GIVEN = 0xffffffffu;

struct dumper_settings {
  const char *target_name = nullptr;   // -b
  const char *machine_name = nullptr;  // -m
  const char *only_section = nullptr;  // -j
  endian_override endian = ENDIAN_UNKNOWN;
  uint32_t start_address = ADDRESS_NOT_GIVEN;
  uint32_t stop_address = ADDRESS_NOT_GIVEN;
  bool archive_headers = false;
  bool file_headers = false;
  bool private_headers = false;
  bool section_headers = false;
  bool symbols = false;
  bool dynamic_symbols = false;
  bool relocations = false;
  bool dynamic_relocations = false;
  bool full_contents = false;
  bool disassemble = false;
  bool disassemble_all = false;
  bool source = false;
  bool line_numbers = false;
  bool info = false;
  // Set through the long-option table, which stores ints.
  int stabs = 0;
  int debugging = 0;
  int show_raw_insn = 0;
  int wide = 0;
  int version = 0;
};

extern dumper_settings settings;
// argv[0] exactly as the program was started.
extern const char *program_name;

// The symbol tables of the current file, loaded on demand and freed after it.
struct loaded_symbols {
  zel_symbol **symbols = nullptr;
  long count = 0;
};
extern loaded_symbols file_symbols;
extern loaded_symbols dynamic_symbols;

// Writes "PROGRAM: " and the formatted message with a newline on standard
// error, after what standard output holds so far.
void dumper_message(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Driver.
[[noreturn]] void print_dumper_usage(FILE *stream, int status);
// Each is false when the file, a member or a part of its contents could not
// be dumped (the fault already reported).
bool open_and_dump_file(const char *name, const char *target);
bool dump_one_object(zel *file);

// Header and section listings.
void print_member_line(zel *file);
void print_file_header_info(zel *file);
void print_private_header_info(zel *file);
void print_section_table(zel *file);

// Symbol, relocation, contents and stab listings.
zel_symbol **load_symbols(zel *file, long *count);
zel_symbol **load_dynamic_symbols(zel *file, long *count);
void print_symbols(zel *file, bool dynamic);
void print_section_relocations(zel *file);
void print_dynamic_relocations(zel *file);
// These two are false when the contents of a section could not be read.
bool print_section_hex_dump(zel *file);
bool print_all_stab_sections(zel *file);

// The whole contents of SECTION in new heap memory, or null with the
// library's error code set (a size that passes the file counts as truncated).
unsigned char *read_section_bytes(zel *file, zel_section *section);

// The start and stop offsets of a listing of SECTION, from the address options.
void listing_range(const zel_section *section, uint32_t *start, uint32_t *stop);

// Disassembly.
// False when the contents of a listed section could not be read.
bool disassemble_all_sections(zel *file);
// Compacts the symbols kept for address lookup to the front; the new count.
int keep_disassembly_symbols(zel_symbol **array, long count);
int symbol_address_order(const zel_symbol *a, const zel_symbol *b);

// Target and architecture listing.
void print_info_listing();

}  // namespace dump
