// The assembler's internal interface: the records and routines its modules
// share. Nothing outside assembler/ includes this header.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "assembler/macro/macro.h"
#include "objlib/objlib.h"

namespace assembler {

struct asm_symbol;
struct frag;
struct frag_chain;
struct fixup;
struct section_info;
struct list_line;

// Notes a new block of SIZE bytes at BLOCK for records that last as long as
// the run, so that the heap is asked for in large pages once they are many.
void note_lasting_block(const void *block, size_t size);

// Records that last as long as the run (fragments, symbols, fix-ups): made
// in blocks of block_size, in the order they are made, so that the passes
// over a chain or a list walk memory in order instead of hopping between
// scattered allocations.  Each new block is noted (note_lasting_block).
template <class T, size_t block_size>
T *allocate_in_blocks() {
  static T *block = nullptr;
  static size_t left = 0;
  if (left == 0) {
    block = new T[block_size]();
    left = block_size;
    note_lasting_block(block, sizeof(T) * block_size);
  }
  left--;
  return block++;
}

// ---------------------------------------------------------------------------
// Driver settings

#define AS_SETTING(TYPE, NAME, INITIAL) extern TYPE NAME;
#include "assembler/settings.def"

enum : int {
  LIST_ASSEMBLY = 0x01,
  LIST_SYMBOLS = 0x02,
  LIST_NOFORMS = 0x04,
  LIST_HLL = 0x08,
  LIST_NODEBUG = 0x10,
};

void print_version_once();
int macro_eval_absolute(const char *message, int index, strbuf *text, int *value);

// ---------------------------------------------------------------------------
// Messages

void report_warning(const char *format, ...) __attribute__((format(printf, 1, 2)));
void report_error(const char *format, ...) __attribute__((format(printf, 1, 2)));
void report_error_at(const char *file, unsigned line, const char *format, ...)
    __attribute__((format(printf, 3, 4)));
[[noreturn]] void report_fatal(const char *format, ...) __attribute__((format(printf, 1, 2)));
void report_system_error(const char *format, const char *name, const char *cause = nullptr);
// Counts an error whose message has already gone out in another form (a
// source file that cannot be read), so that no object is written for it.
void count_error();
[[noreturn]] void report_internal_failure(const char *module, int line, const char *function);
[[noreturn]] void report_internal_abort(const char *module, int line, const char *function);
void sprint_value(char *buffer, long value);
int warnings_counted();
int errors_counted();

#define AS_ASSERT(cond, fn) \
  do {                      \
    if (!(cond)) report_internal_failure(__FILE__, __LINE__, fn); \
  } while (0)

// ---------------------------------------------------------------------------
// Input scrubber and input files

struct scrub_state;
void scrub_classes_init();
int scrub_input(int (*get_chunk)(char **chunk), char *out, int out_size);
scrub_state *scrub_state_save();
void scrub_state_restore(scrub_state *state);
int char_escape_value(int c);

void input_scrub_begin();
void input_scrub_end();
// Start reading the source NAME; OPENED, when given, is NAME already
// opened (by the search for it), which is read and not opened again.
char *input_scrub_new_file(const char *name, FILE *opened = nullptr);
char *input_scrub_include_file(const char *name, char *resume_at, FILE *opened = nullptr);
void input_scrub_include_text(strbuf *text, char *resume_at);
// Pushes COUNT copies of BLOCK, read one after the other from one copy of
// the text. ALIKE says that every copy adds to the section as much as the
// one before it (a block of instructions and data only, whose operands
// name no location and no symbol that the block sets).
void input_scrub_include_repeated(strbuf *block, int64_t count, bool alike, char *resume_at);
// Drops the copies still to come of the repeated text being read.
void input_scrub_stop_repeating();
char *input_scrub_next_buffer(char **start);
void input_scrub_close();
bool input_seen();
void count_new_line();
void set_logical_line(const char *name, int line);
void current_position(const char **name, unsigned *line);

// ---------------------------------------------------------------------------
// Statement reader

extern char *input_pointer;
extern char *buffer_limit;
extern asm_symbol *line_label;
extern bool mri_pending_align;
extern unsigned char name_char_table[256];
extern unsigned char end_of_statement_table[256];

inline bool is_name_beginner(int c) { return name_char_table[(unsigned char)c] & 2; }
inline bool is_part_of_name(int c) { return name_char_table[(unsigned char)c] & 1; }
inline bool is_end_of_statement(int c) { return end_of_statement_table[(unsigned char)c]; }

// The first byte at or after P, before END, that is one of WANT; END when
// there is none.  The scans of statements pass short runs of ordinary
// characters, so the bytes are compared sixteen at a time.
template <char... Want>
inline const char *find_byte_of(const char *p, const char *end) {
#if defined(__SSE2__)
  while (end - p >= 16) {
    __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    __m128i hits = _mm_setzero_si128();
    ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, _mm_set1_epi8(Want)))), ...);
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
    if (mask != 0) return p + __builtin_ctz(mask);
    p += 16;
  }
#endif
  while (p < end && ((*p != Want) && ...)) p++;
  return p;
}

struct pseudo_entry {
  const char *name;
  void (*handler)(int);
  int argument;
};

void reader_begin();
void read_source_file(const char *name);
int read_source_line(strbuf *sb);
void reader_print_statistics(FILE *stream);
bool at_end_of_statement();
void require_end_of_statement();
void reject_rest_of_statement();
void skip_rest_of_statement(int ignored = 0);
char *mri_operand_field_begin(char *stop_char);
void mri_operand_field_end(char *stop, char stop_char);
int32_t absolute_expression();
int absolute_expression_and_terminator(int32_t *value);
struct expression_value;
section_info *address_expression(expression_value *e);
section_info *known_address_expression(expression_value *e);
char *copy_string_operand(int *length);
char *copy_c_string_operand(int *length);
int next_string_char();
inline void skip_blank() {
  if (*input_pointer == ' ') input_pointer++;
}
// Skips a blank and the comma after it; false, with only the blank
// skipped, when no comma follows.
inline bool skip_comma() {
  skip_blank();
  if (*input_pointer != ',') return false;
  input_pointer++;
  return true;
}

// Directive tables.
extern const pseudo_entry i386_pseudo_table[];
extern const pseudo_entry elf_pseudo_table[];
extern const pseudo_entry standard_pseudo_table[];
void s_end(int);

// Directive handlers shared between files.
void s_integer_data(int size);
void s_rva(int size);
void s_float_data(int type);
void s_float_repeat(int type);
void s_string_data(int append_nul);
void s_space(int unit);
void s_fill(int);
void s_align_bytes(int arg);
void s_align_ptwo(int arg);
void s_org(int);
void s_struct(int);
void s_set(int);
void s_globl(int);
void s_comm(int);
void s_mri_common(int small);
void s_lcomm(int);
void s_lsym(int);
void s_text(int);
void s_data(int);
void s_linkonce(int);
void s_include(int);
// Defines S as SIZE zero bytes at the current place of the bss section
// (.lcomm, and a local .comm).
void place_bss_symbol(asm_symbol *s, int size);
void s_rept(int);
void s_irp(int per_character);
void s_macro(int);
void s_mexit(int);
void s_purgem(int);
void s_file(int appfile);
void s_appline(int);
void s_mri(int);
void s_print(int);
void s_err(int);
void s_fail(int);
void s_abort(int);
void s_if(int op);
void s_if_strings(int negate);
void s_if_symbol(int negate);
void s_if_quoted(int negate);
void s_if_else(int);
void s_if_end(int);
void s_list_eject(int);
void s_list_onoff(int on);
void s_list_title(int subtitle);
void s_list_size(int width_only);
void s_list_nopage(int);
void s_list_flags(int);
void s_stab(int kind);
void s_xstab(int kind);

void emit_expression(expression_value *e, int size);
void do_align(int power, const char *fill, int fill_length);
void set_location(section_info *section, expression_value *e, int fill);
void assign_symbol(char *name);
void set_symbol_from_expression(asm_symbol *symbol);
void add_include_dir(const char *directory);
int float_constant_hex(int type, char *buffer);

// Conditional assembly.
bool cond_skipping_statement(const char *p);
void cond_begin();

// ---------------------------------------------------------------------------
// Expressions

enum expr_op : uint8_t {
  O_illegal, O_absent, O_constant, O_symbol, O_symbol_rva, O_register, O_big,
  O_uminus, O_bit_not, O_logical_not, O_multiply, O_divide, O_modulus, O_lshift,
  O_rshift, O_bit_ior, O_bit_or_not, O_bit_xor, O_bit_and, O_add, O_subtract,
  O_eq, O_ne, O_lt, O_le, O_ge, O_gt, O_logical_and, O_logical_or,
};

struct expression_value {
  asm_symbol *add_symbol;
  asm_symbol *op_symbol;
  int32_t number;
  uint8_t op;
  bool unsigned_flag;
};

extern uint16_t generic_bignum[];
constexpr int BIGNUM_PIECES = 128;

void expr_begin();
section_info *expression_parse(int rank, expression_value *result);
inline section_info *expression(expression_value *result) { return expression_parse(0, result); }
section_info *expression_operand(expression_value *result);
// TEXT, a whole operand, when it is only a decimal number of at most ten
// digits without a leading zero, optionally negated: its value read without
// the expression reader (the same value and flags); false for any other text.
bool read_plain_decimal(const char *text, expression_value *result);
asm_symbol *expression_symbol_make(expression_value *e);
int expression_symbol_where(asm_symbol *symbol, const char **file, unsigned *line);
int32_t expression_single_number();
char name_end_terminate();
// The name after the blanks at input_pointer, which is left on the
// character that ends it.
std::string read_name();
int32_t fold_binary(int op, int32_t left, int32_t right);

// ---------------------------------------------------------------------------
// Sections, subsections and fragments

enum : uint32_t {
  SEC_ALLOC = 0x1, SEC_LOAD = 0x2, SEC_RELOC = 0x4, SEC_READONLY = 0x10, SEC_CODE = 0x20,
  SEC_DATA = 0x40, SEC_HAS_CONTENTS = 0x200, SEC_IS_COMMON = 0x8000, SEC_DEBUGGING = 0x10000,
  SEC_LINK_ONCE = 0x100000, SEC_LINK_DUPLICATES = 0x600000,
};
constexpr uint32_t ELF_SECTION_FLAG_MASK = 0xd0277;

struct section_info {
  std::string name;
  int index;
  uint32_t flags;
  uint32_t alignment_power;
  uint32_t size;
  frag_chain *first_chain;
  bool is_bss;
  bool is_special;  // absolute, undefined, register, expression, common
  fixup *fix_first, *fix_last;
  uint32_t stab_string_size;
  bool stab_initialised;
  frag *stab_header_frag;
  uint32_t stab_header_where;
  asm_symbol *symbol;
  void *lib_section;  // the output file's section, once made
  frag *first_frag;   // after joining
  section_info *next;
};

extern section_info *absolute_section;
extern section_info *undefined_section;
extern section_info *common_section;
extern section_info *reg_section;
extern section_info *expr_section;
extern section_info *text_section;
extern section_info *data_section;
extern section_info *bss_section;
extern section_info *section_list;

enum frag_kind : int {
  frag_fill = 1, frag_align, frag_align_code, frag_org, frag_broken_word,
  frag_machine_dependent, frag_space,
};

// The bytes of a fragment: a growable block like a vector of bytes, whose
// growth within its room is inline (fragments grow a few bytes at a time,
// once or more per instruction).  New bytes are zero.
class frag_bytes {
 public:
  frag_bytes() = default;
  frag_bytes(const frag_bytes &) = delete;
  frag_bytes &operator=(const frag_bytes &) = delete;
  ~frag_bytes() {
    if (!lent_) std::free(bytes_);
  }
  size_t size() const { return size_; }
  unsigned char *data() { return bytes_; }
  const unsigned char *data() const { return bytes_; }
  unsigned char &operator[](size_t i) { return bytes_[i]; }
  unsigned char operator[](size_t i) const { return bytes_[i]; }
  void reserve(size_t room) {
    if (room > room_) grow(room);
  }
  // Empty contents take ROOM bytes at BYTES, lent from a block that lives
  // as long as the run, as their first room; growth past it moves them to
  // a block of their own.
  void lend(unsigned char *bytes, size_t room) {
    bytes_ = bytes;
    room_ = room;
    lent_ = true;
  }
  bool lent() const { return lent_; }
  size_t room() const { return room_; }
  // Gives up the room past the size: growth then moves the contents.
  void fit_room() { room_ = size_; }
  // Room is kept for eight bytes past the size, so that a small growth
  // clears its bytes with one store.
  void resize(size_t size) {
    if (size + 8 > room_) grow(size + 8 > 2 * room_ ? size + 8 : 2 * room_);
    if (size > size_) {
      if (size - size_ <= 8) {
        const uint64_t zero = 0;
        std::memcpy(bytes_ + size_, &zero, 8);
      } else {
        std::memset(bytes_ + size_, 0, size - size_);
      }
    }
    size_ = size;
  }

 private:
  void grow(size_t room);
  unsigned char *bytes_ = nullptr;
  size_t size_ = 0;
  size_t room_ : 63 = 0;
  bool lent_ : 1 = false;
};

struct frag {
  uint32_t address;
  frag *next;
  uint32_t fixed_size;
  uint32_t variable_size;
  asm_symbol *symbol;
  int32_t offset;
  uint32_t opcode_index;
  list_line *listing;
  int kind;
  int subtype;
  const char *file;
  unsigned line;
  uint32_t relax_size;
  unsigned relax_pass;
  frag_bytes contents;
};

struct frag_chain {
  frag *first, *last;
  frag_chain *next;
  section_info *section;
  int subsection;
  fixup *fix_first, *fix_last;
  frag *current;
  // The bytes of the chain's closed fragments, counting each one's fixed
  // part and a fill's repetitions (its other variable parts add nothing):
  // what the chain holds at least, as it grows.
  uint64_t closed_bytes;
};

extern section_info *now_section;
extern int now_subsection;
extern frag_chain *now_chain;
extern frag *now_frag;
extern frag zero_address_frag;
extern int32_t absolute_offset;
extern asm_symbol *mri_common_symbol;
extern frag_chain *chain_list;
extern bool chains_joined;

void frags_init();
void subsegs_init();
frag *frag_new(int old_variable_size);
// The bytes the current chain holds at least so far; and the most bytes
// that SECTION may hold in an object file.
uint64_t chain_bytes_now();
uint64_t section_size_limit(const section_info *section);
unsigned char *frag_claim_checked(int n);
// Before bytes go out: the absolute section and an MRI common block hold
// none, so each is left (for the text section, or the block dropped) with
// its error.
void leave_dataless_section(const char *absolute_error, const char *common_error);
// Room for N more bytes at the end of the current fragment.  Outside a
// data-holding section (or before any section is chosen) the checked claim
// reports and moves to one first.
inline unsigned char *frag_claim(int n) {
  if (now_section == absolute_section || mri_common_symbol != nullptr || now_chain == nullptr)
    return frag_claim_checked(n);
  size_t at = now_frag->contents.size();
  now_frag->contents.resize(at + n);
  return now_frag->contents.data() + at;
}
unsigned char *frag_close_variable(int kind, int max_size, int variable_size, int subtype,
                                   asm_symbol *symbol, int32_t offset, uint32_t opcode_index);
void frag_make_fill(frag *f);
void frag_pad_to_alignment(int power, int fill);
void frag_pad_with_pattern(int power, const char *pattern, int length);
uint32_t frag_fixed_size_now();
inline void frag_append_byte(int b) { *frag_claim(1) = static_cast<unsigned char>(b); }
section_info *section_get(const char *name, bool force_new);
// The section of that name, or null when there is none yet.
section_info *section_find(const char *name);
section_info *subseg_new_section(const char *name, int subsection);
void subseg_switch(section_info *section, int subsection);
void subseg_set_rest(section_info *section, int subsection);
section_info *section_info_of(section_info *s);
asm_symbol *section_symbol(section_info *section);
void subsegs_print_statistics(FILE *stream);
inline int frag_now_fix() { return static_cast<int>(now_frag->contents.size()); }

// ---------------------------------------------------------------------------
// Symbols

enum : uint32_t {
  BSF_LOCAL = 0x1, BSF_GLOBAL = 0x2, BSF_DEBUGGING = 0x8, BSF_FUNCTION = 0x10,
  BSF_WEAK = 0x80, BSF_SECTION_SYM = 0x100, BSF_FILE = 0x4000, BSF_OBJECT = 0x10000,
};
enum : unsigned {
  SYM_WRITTEN = 0x1, SYM_RESOLVED = 0x2, SYM_RESOLVING = 0x4, SYM_USED_IN_RELOC = 0x8,
  SYM_USED = 0x10, SYM_MRI_COMMON = 0x20,
};

struct asm_symbol {
  const char *name;
  section_info *section;
  uint32_t lib_flags;
  uint32_t lib_value;
  expression_value value;
  asm_symbol *next, *previous;
  frag *frag_of;
  unsigned flags;
  // ELF fields.
  uint32_t elf_size;
  uint32_t common_align;
  bool declared_local;
  bool listed;
  expression_value *size_expression;
  frag *defined_in;  // the fragment a label was defined in, for the listing
  void *lib_symbol;
};

extern asm_symbol *symbol_root, *symbol_last;
extern asm_symbol abs_symbol;
extern bool symtab_handed_over;

struct broken_word {
  broken_word *next;
  frag *frag_of;
  section_info *section;  // the section holding the word
  const char *file;       // where the word was written
  unsigned line;
  uint32_t where;
  frag *stub_frag;
  asm_symbol *add, *sub;
  int32_t addnum;
  int added;
  broken_word *shared;
};
extern broken_word *broken_words;
extern int broken_words_pending;

void symbols_init();
asm_symbol *symbol_make_unlisted(const char *name, section_info *section, uint32_t value, frag *f);
asm_symbol *symbol_new(const char *name, section_info *section, uint32_t value, frag *f);
void symbol_table_enter(asm_symbol *s);
asm_symbol *symbol_lookup(const char *name);
asm_symbol *symbol_make_undefined(const char *name);
asm_symbol *symbol_lookup_or_make(const char *name);
asm_symbol *symbol_define_label(const char *name);
void symbol_list_append(asm_symbol *s);
void symbol_list_remove(asm_symbol *s);
void symbol_list_insert_before(asm_symbol *s, asm_symbol *before);
int32_t symbol_value(asm_symbol *s);
void symbol_set_value(asm_symbol *s, int32_t v);
void symbol_copy_attributes(asm_symbol *to, asm_symbol *from);
bool S_IS_EXTERNAL(const asm_symbol *s);
bool S_IS_LOCAL(const asm_symbol *s);
inline bool symbol_is_weak(const asm_symbol *s) { return s->lib_flags & BSF_WEAK; }
inline bool symbol_is_common(const asm_symbol *s) { return s->section == common_section; }
inline bool symbol_is_defined(const asm_symbol *s) { return s->section != undefined_section; }
// A symbol in a section of the output proper: not absolute, undefined, a
// register, an expression or common.
inline bool symbol_in_real_section(const asm_symbol *s) {
  section_info *sec = s->section;
  return sec != absolute_section && sec != undefined_section && sec != reg_section &&
         sec != expr_section && sec != common_section;
}
inline bool symbol_is_debug(const asm_symbol *s) { return s->lib_flags & BSF_DEBUGGING; }
void symbol_set_external(asm_symbol *s);
void symbol_clear_external(asm_symbol *s);
void symbol_set_weak(asm_symbol *s);
void resolve_symbol_value(asm_symbol *s);
void local_label_define(int n);
int local_label_instance(int n);
const char *local_label_name(int n, int augend);
std::string local_label_describe(const char *name);
void symbol_print_statistics(FILE *stream);

// ---------------------------------------------------------------------------
// Fix-ups, relaxation and object writing

// Fix-ups carry the object-file library's generic relocation codes.
using objlib::zel_reloc_code;
using objlib::ZEL_RELOC_16;
using objlib::ZEL_RELOC_16_PCREL;
using objlib::ZEL_RELOC_32;
using objlib::ZEL_RELOC_32_PCREL;
using objlib::ZEL_RELOC_386_GOT32;
using objlib::ZEL_RELOC_386_GOTOFF;
using objlib::ZEL_RELOC_386_GOTPC;
using objlib::ZEL_RELOC_386_PLT32;
using objlib::ZEL_RELOC_64;
using objlib::ZEL_RELOC_8;
using objlib::ZEL_RELOC_8_PCREL;
using objlib::ZEL_RELOC_GPREL16;
using objlib::ZEL_RELOC_GPREL32;
using objlib::ZEL_RELOC_NONE;
using objlib::ZEL_RELOC_RVA;
enum : unsigned { FIX_PCREL = 0x1, FIX_PLT = 0x2, FIX_DONE = 0x20, FIX_NO_OVERFLOW = 0x40 };

// The narrow fields side by side, so that a fix-up takes 64 bytes.
struct fixup {
  uint8_t size;
  uint32_t where;
  frag *frag_of;
  asm_symbol *add_symbol, *sub_symbol;
  int32_t offset;
  int reloc_code;
  fixup *next;
  const char *file;
  unsigned line;
  unsigned flags;
};

fixup *fix_new_internal(frag *f, uint32_t where, int size, asm_symbol *add, asm_symbol *sub,
                        int32_t offset, bool pcrel, int code);
fixup *fix_new(frag *f, uint32_t where, int size, asm_symbol *add, int32_t offset, bool pcrel, int code);
fixup *fix_new_from_expression(frag *f, uint32_t where, int size, expression_value *e, bool pcrel,
                               int code);
void number_to_chars_littleendian(unsigned char *buffer, uint32_t value, int n);
void section_alignment_raise(section_info *section, int power);
void relax_and_size_seg(section_info *section);
void broken_words_place();
void write_print_statistics(FILE *stream);
void write_object();
extern int fixup_count;

// Handing the finished sections, symbols and relocations to the object-file
// library (object_output.cc).
bool open_output_object(const char *name);
// Notes INPUT, a file about to be read, as an input of the run (with
// KEPT_NAME, a name that stays alive, for messages) and ends the run with a
// fatal error when it is the object or the listing this run writes.
void refuse_output_over_input(const char *input, const char *kept_name = nullptr);
// Writes the object and puts it in the output's place; a failure ends the
// run.
bool close_output_object(const char *name);
// The run keeps no object: the file of the output's name stays as it was.
void discard_output_object(const char *name);
struct output_reloc {
  asm_symbol *symbol;
  uint32_t address;
  int code;
};
void output_set_symbol_table(std::vector<asm_symbol *> &symbols);
void output_section(section_info *section, std::vector<output_reloc> &relocs);
void output_contents(section_info *section, uint32_t offset, const unsigned char *bytes, uint32_t count,
                     bool repeated);

// ---------------------------------------------------------------------------
// i386 target

void i386_begin();
void i386_print_statistics(FILE *stream);
void md_assemble(char *text);
int i386_estimate_jump_size(frag *f, section_info *section);
void i386_convert_jump(section_info *section, frag *f);
void i386_short_jump(unsigned char *buffer, uint32_t from, uint32_t to, frag *f, asm_symbol *s);
void i386_long_jump(unsigned char *buffer, uint32_t from, uint32_t to, frag *f, asm_symbol *s);
int i386_apply_fixup(fixup *f, int32_t *value, section_info *section);
uint32_t i386_pcrel_from(fixup *f);
void i386_validate_fixup(fixup *f);
int i386_fixup_adjustable(fixup *f);
int i386_reloc_code(fixup *f);
asm_symbol *i386_undefined_symbol(const char *name);
const char *md_atof(int type, char *out, int *size);
int i386_parse_option(int code, const char *argument);
void i386_show_usage(FILE *stream);
void i386_fill_padding(frag *f, int count);
extern asm_symbol *got_symbol;
extern bool code16;
extern bool long_jumps;

struct relax_entry {
  int32_t forward, backward, growth, next;
};

// A jump fragment's relaxation state: its kind times four plus the size of
// its displacement; the table below is indexed by it.
enum relax_kind { COND_JUMP = 1, UNCOND_JUMP = 2 };
enum relax_size { RELAX_BYTE = 0, RELAX_WORD = 1, RELAX_DWORD = 2 };
constexpr int relax_state(relax_kind kind, relax_size size) { return kind * 4 + size; }
constexpr int RELAX_STATES = 12;
extern const relax_entry i386_relax_table[RELAX_STATES];

// ---------------------------------------------------------------------------
// ELF object format

void elf_file_symbol(const char *name);
void elf_stab_section_init(section_info *section);
void elf_symbol_pass(asm_symbol *s);
void elf_file_pass();
void elf_section_remember_previous();

// Floating-point literals.
const char *atof_ieee(const char *text, int kind, uint16_t *words, int *error_code);

// ---------------------------------------------------------------------------
// Listing

void list_set_file_name(const char *name);
list_line *list_current_line();
void list_new_line();
void list_warning(const char *text);
void list_error(const char *text);
void list_high_level_line(int line);
void list_high_level_file(const char *name);
// Writes the listing (to the file NAME, or standard output); a named
// listing is put in place by install_listing once the run has succeeded.
void list_print_all(const char *name);
void install_listing(const char *name);
// STREAM, the source NAME just opened, as a stream the assembler can read
// once more: the listing reads its sources again at the end, which a
// source that is no ordinary file (a FIFO, a terminal, standard input)
// cannot give.  When listing, such a source is read whole here and kept
// for the listing, and a stream over the copy comes back (STREAM is then
// closed unless it is standard input); otherwise STREAM itself.  An
// ordinary file is read again by its name.  *READ_ERROR is the error that
// ended the reading early, 0 when the whole source was read.
FILE *list_keep_source(const char *name, FILE *stream, int *read_error);

}  // namespace assembler
