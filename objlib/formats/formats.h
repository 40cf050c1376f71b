// The routines of the text and raw formats ("binary", "ihex", "tekhex",
// "srec", "symbolsrec") and of traditional core files ("trad-core") that
// fill their target records in targets/targets.cc, and the character reader the
// text formats share.
#pragma once

#include "objlib/file/internal.h"
#include "objlib/objlib.h"

namespace objlib {

// One byte of FILE as an unsigned value, or -1 at the end of the file or on
// a failed read; a failure other than reaching the end sets *READ_FAILED.
int zel_text_get_char(zel *file, bool *read_failed);
// A data record of LENGTH bytes for ADDRESS whose bytes start at POSITION in
// the file: it lengthens *CURRENT when it continues that section, else it
// starts the next section ".secN" with FLAGS, which becomes *CURRENT. False
// when memory runs out.
bool zel_text_add_data_record(zel *file, zel_section **current, zel_vma address, zel_size length,
                              zel_file_ptr position, uint32_t flags);
// True when C (a byte, or -1 at the end) is a hexadecimal digit.
bool zel_text_is_hex(int c);
// The byte written as the two hexadecimal digits at DIGITS.
unsigned zel_text_hex_pair(const uint8_t *digits);
// Reports the byte C that stands where a record character was due at LINE:
// MESSAGE gets the file name, the line and the character's text (itself
// when printable, else an octal escape) and the error is a bad value. A C
// below 0 is the end of the file: a truncated file unless the read failed.
void zel_text_bad_character(zel *file, unsigned line, int c, bool read_failed,
                            const char *message);
// True when the COUNT bytes at OFFSET in SECTION, whose first byte the
// format places at BASE, lie within the 32-bit addresses that the text
// formats can name; else the message names the section and the addresses
// and the error is a bad value.
bool zel_text_addresses_fit(zel *file, const zel_section *section, zel_vma base,
                            zel_file_ptr offset, zel_size count);

// Sets the architecture of a file without one of its own: code 0 is the
// unknown architecture; any other must name a known one.
bool zel_default_set_architecture(zel *file, int code, uint32_t machine);

// The slots of the other formats, each as its zel_target slot says. recognize
// gives the target, or null with ZEL_ERROR_WRONG_FORMAT (or the read's
// error) and the file as it was; make_object gives the file its record
// (false when memory runs out). read_contents copies count bytes at offset
// of a section into area; write_contents (srec: store_contents) keeps the
// bytes of an allocated and loaded section for the file, which
// write_object writes whole when it is closed; an address past 32 bits is a
// bad value. symtab_bound and read_symtab give the format's symbols (binary:
// the start, end and size of its data) as the ELF slots do; false or -1
// with the error set on a failure.

// "binary"
const zel_target *binary_recognize(zel *file);
bool binary_make_object(zel *file);
bool binary_read_contents(zel *file, zel_section *section, void *area, zel_file_ptr offset,
                          zel_size count);
long binary_symtab_bound(zel *file);
long binary_read_symtab(zel *file, zel_symbol **array);
zel_symbol *binary_make_empty_symbol(zel *file);
bool binary_write_contents(zel *file, zel_section *section, const void *data, zel_file_ptr offset,
                           zel_size count);

// "ihex"
const zel_target *ihex_recognize(zel *file);
bool ihex_make_object(zel *file);
bool ihex_write_object(zel *file);
bool ihex_read_contents(zel *file, zel_section *section, void *area, zel_file_ptr offset,
                        zel_size count);
bool ihex_write_contents(zel *file, zel_section *section, const void *data, zel_file_ptr offset,
                         zel_size count);
bool ihex_set_architecture(zel *file, int code, uint32_t machine);

// "tekhex"
const zel_target *tekhex_recognize(zel *file);
bool tekhex_make_object(zel *file);
bool tekhex_write_object(zel *file);
bool tekhex_read_contents(zel *file, zel_section *section, void *area, zel_file_ptr offset,
                          zel_size count);
long tekhex_symtab_bound(zel *file);
long tekhex_read_symtab(zel *file, zel_symbol **array);
zel_symbol *tekhex_make_empty_symbol(zel *file);
void tekhex_print_symbol(zel *file, FILE *stream, zel_symbol *symbol, int how);
bool tekhex_write_contents(zel *file, zel_section *section, const void *data, zel_file_ptr offset,
                           zel_size count);

// "srec" and "symbolsrec"
const zel_target *zel_srec_recognize(zel *file);
const zel_target *zel_symbolsrec_recognize(zel *file);
bool zel_srec_make(zel *file);
bool zel_srec_write(zel *file);
bool zel_symbolsrec_write(zel *file);
bool zel_srec_read_contents(zel *file, zel_section *section, void *destination, zel_file_ptr offset,
                            zel_size count);
bool zel_srec_set_architecture(zel *file, int code, uint32_t machine);
bool zel_srec_store_contents(zel *file, zel_section *section, const void *source,
                             zel_file_ptr offset, zel_size count);
int zel_srec_headers_size(zel *file, bool relocatable);
long zel_srec_symtab_bound(zel *file);
long zel_srec_read_symtab(zel *file, zel_symbol **array);
void zel_srec_print_symbol(zel *file, FILE *stream, zel_symbol *symbol, int how);
void zel_srec_symbol_info(zel *file, zel_symbol *symbol, zel_symbol_info *info);

// "trad-core": a core file names no failing command (null) or signal (-1)
// and matches every executable.
const zel_target *zel_trad_core_recognize(zel *file);
const char *zel_trad_core_failing_command(zel *file);
int zel_trad_core_failing_signal(zel *file);
bool zel_trad_core_matches_executable(zel *core, zel *executable);

}  // namespace objlib
