// Records, globals and routines shared by the files of lunnet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace preprocessor {

typedef unsigned char U_CHAR;

// True when the LEN bytes at A and at B are the same.  The names compared
// are short and are compared only once their hash or length already
// agrees, so mostly to confirm a match: a few word loads do that, where a
// library call would cost more than the comparison.
inline bool same_bytes(const U_CHAR *a, const U_CHAR *b, int len) {
  if (len >= 8) {
    uint64_t x, y;
    int i = 0;
    for (; len - i > 8; i += 8) {
      memcpy(&x, a + i, 8);
      memcpy(&y, b + i, 8);
      if (x != y) return false;
    }
    // The last word, which may overlap the one before.
    memcpy(&x, a + len - 8, 8);
    memcpy(&y, b + len - 8, 8);
    return x == y;
  }
  if (len >= 4) {
    uint32_t x, y, u, v;
    memcpy(&x, a, 4);
    memcpy(&y, b, 4);
    memcpy(&u, a + len - 4, 4);
    memcpy(&v, b + len - 4, 4);
    return x == y && u == v;
  }
  // One to three bytes: the first, the middle and the last cover them.
  if (len > 0) return a[0] == b[0] && a[len / 2] == b[len / 2] && a[len - 1] == b[len - 1];
  return true;
}

// Copies the N bytes at SRC to DST (the two apart).  The pieces moved while
// a macro call is expanded (the text between parameter uses, an argument,
// a directive's operand) are mostly a few bytes long: up to sixteen go as
// two overlapping words (or halves, or single bytes), cheaper than a
// library call.
inline void copy_bytes(U_CHAR *dst, const U_CHAR *src, size_t n) {
  if (n > 16) {
    memcpy(dst, src, n);
  } else if (n >= 8) {
    uint64_t a, b;
    memcpy(&a, src, 8);
    memcpy(&b, src + n - 8, 8);
    memcpy(dst, &a, 8);
    memcpy(dst + n - 8, &b, 8);
  } else if (n >= 4) {
    uint32_t a, b;
    memcpy(&a, src, 4);
    memcpy(&b, src + n - 4, 4);
    memcpy(dst, &a, 4);
    memcpy(dst + n - 4, &b, 4);
  } else if (n > 0) {
    // One to three bytes: the first, the middle and the last cover them.
    U_CHAR first = src[0], middle = src[n / 2], last = src[n - 1];
    dst[0] = first;
    dst[n / 2] = middle;
    dst[n - 1] = last;
  }
}

// ---------------------------------------------------------------------------
// Kinds of directives and of macro-table entries, one numbering.
enum node_kind {
  K_DEFINE = 1, K_INCLUDE, K_INCLUDE_NEXT, K_IMPORT, K_IFDEF, K_IFNDEF, K_IF,
  K_ELSE, K_PRAGMA, K_ELIF, K_UNDEF, K_LINE, K_ERROR, K_WARNING, K_ENDIF,
  K_SCCS, K_IDENT, K_ASSERT, K_UNASSERT, K_SPECIAL_LINE, K_DATE, K_FILE,
  K_BASE_FILE, K_INCLUDE_LEVEL, K_VERSION, K_SIZE_TYPE, K_PTRDIFF_TYPE,
  K_WCHAR_TYPE, K_USER_LABEL_PREFIX, K_REGISTER_PREFIX, K_IMMEDIATE_PREFIX,
  K_TIME, K_CONST, K_MACRO, K_DISABLED, K_DEFINED, K_PRECOMPILED, K_UNUSED
};

enum { FILE_SAME = 0, FILE_ENTER = 1, FILE_LEAVE = 2 };

const int INPUT_STACK_MAX = 400;
const int HASHSIZE = 1403;
const int FATAL_EXIT_CODE = 33;

struct name_map_entry;
struct hash_entry;
struct if_frame;
struct definition;

// One directory of the include chain, or one entry of the lists of
// included and once-only files.
struct file_name_entry {
  file_name_entry *next;
  char *name;  // null: the current directory
  char *control_macro;
  int c_system;
  name_map_entry *name_map;
  int name_map_read;
};

// One input level, or an output buffer.
struct file_buf {
  const char *file_name;
  const char *nominal_name;
  file_name_entry *search_dir;
  int line;
  int length;
  U_CHAR *text;
  U_CHAR *pos;
  hash_entry *macro;
  if_frame *cond_base;
  U_CHAR *owned_text;
  // The bytes allocated for owned_text, or for the text of a buffer that
  // expand_to_temp_buffer returned (0: not known).
  int text_room;
  char system_header;
  size_t mapped_length;  // nonzero: text is a private mapping of the file
};

// The operators about a use are kept as the byte of their sign ('#' or
// '%', plus one when blanks separate the operator from the name), or 0.
struct arg_ref {
  arg_ref *next;
  int nchars;
  int argno;
  char stringify;
  char raw_before;
  char raw_after;
  char rest_args;
};

// The fields are ordered by size so that the record leaves no gaps: with
// the text of a short object-like macro after it, it fills one line of the
// cache, and a call of a function-like one finds it, its parameter uses
// and its text on two or three.
struct definition {
  int nargs;
  int length;
  int line;
  char predefined;
  char rest_args;
  // The expansion is text that rescanning copies as it stands (no names,
  // comments, constants or markers) and then the closing marker "\n ": its
  // output is known without pushing it as an input level.
  bool copies_itself;
  U_CHAR *expansion;
  arg_ref *pattern;
  const char *file;
  U_CHAR *argnames;
};

union hash_value {
  const char *cpval;
  definition *defn;
};

struct hash_entry {
  hash_entry *next;
  hash_entry *prev;
  hash_entry **bucket;
  node_kind type;
  int length;
  U_CHAR *name;
  hash_value value;
};

struct if_frame {
  if_frame *next;
  const char *file_name;
  int line;
  int succeeded;
  U_CHAR *control_macro;
  node_kind type;
};

struct directive;
typedef int (*directive_handler)(U_CHAR *buf, U_CHAR *limit, file_buf *op,
                                 directive *keyword);
struct directive {
  int length;
  directive_handler func;
  const char *name;
  node_kind type;
  char angle_brackets;
  char traditional_comments;
  char pass_thru;
};

struct token_list_entry {
  token_list_entry *next;
  U_CHAR *name;
  int length;
};

// ---------------------------------------------------------------------------
// Option flags and driver state (driver.cc).
extern int pedantic, pedantic_errors, inhibit_warnings, warnings_are_errors;
extern int warn_trigraphs, warn_comments, warn_stringify, warn_import;
extern int traditional, cplusplus, cplusplus_comments, objc, lang_asm;
extern int for_lint, no_trigraphs, put_out_comments, no_line_directives;
extern int dollars_in_ident, print_include_names, print_deps;
extern int print_deps_missing_files, dump_macros, debug_output;
extern int output_conditionals, no_precomp, no_output, no_record_file;
extern int done_initializing;
extern const char *progname;
extern const char *out_fname;
extern const char *version_string;
extern const char *wchar_type;
extern FILE *pcp_outfile;
extern int pcp_inside_if;

// Include chain (driver.cc).
extern file_name_entry *include, *first_bracket_include, *first_system_include;
extern file_name_entry *last_include;
extern int max_include_len;
extern int ignore_srcdir;

int safe_read(int desc, U_CHAR *ptr, int len);
void safe_write(int desc, const U_CHAR *ptr, int len);
int file_size_and_mode(int fd, int *mode_pointer, long *size_pointer);
U_CHAR *index0(U_CHAR *s, int c, size_t n);
void append_include_chain(file_name_entry *first, file_name_entry *last);
void path_include(const char *path);
void make_definition(const char *str, file_buf *op);
void make_undef(const char *str, file_buf *op);
// Every file read as input (the main file, the -imacros and -include files,
// the headers) is noted as the host's input, so that no output is written
// over one: note_input_file ends the run when FD is the named output file
// or the -pcp file.
void note_input_file(int fd, const char *name);
// The name of a noted input for messages ("stdin" for standard input).
const char *input_name(const char *noted);

// ---------------------------------------------------------------------------
// Diagnostics and allocation (diagnostics.cc).
extern int errors;
extern int input_file_stack_tick;

void error(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
void error_with_line(int line, const char *fmt, ...)
    __attribute__((format(printf, 2, 3)));
void warning(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
void warning_with_line(int line, const char *fmt, ...)
    __attribute__((format(printf, 2, 3)));
void pedwarn(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
void pedwarn_with_line(int line, const char *fmt, ...)
    __attribute__((format(printf, 2, 3)));
void pedwarn_with_file_and_line(const char *file, int line, const char *fmt, ...)
    __attribute__((format(printf, 3, 4)));
void error_from_errno(const char *name);
void perror_with_name(const char *name);
[[noreturn]] void pfatal_with_name(const char *name);
[[noreturn]] void fatal(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
void pipe_closed(int signo);
[[noreturn]] void memory_full();
int line_for_error(int line);
const char *my_strerror(int errnum);
void *xmalloc(size_t size);

// The records of the macro and the assertion tables: each holds its name
// after itself and is chained both ways in its bucket. chained_node_new
// puts a new one at the head of the bucket; chained_node_unlink takes one
// out of its chain (the caller frees it).
template <class Node>
Node *chained_node_new(Node **bucket, const U_CHAR *name, int len) {
  // On a line of the cache of its own: a lookup reads the record's kind
  // and length and the name after it, mostly all in that one line.
  size_t line = 64, size = (sizeof(Node) + len + 1 + line - 1) / line * line;
  Node *hp = static_cast<Node *>(aligned_alloc(line, size));
  if (hp == nullptr) memory_full();
  hp->bucket = bucket;
  hp->next = *bucket;
  hp->prev = nullptr;
  *bucket = hp;
  if (hp->next != nullptr) hp->next->prev = hp;
  hp->length = len;
  hp->name = reinterpret_cast<U_CHAR *>(hp + 1);
  memcpy(hp->name, name, len);
  hp->name[len] = 0;
  return hp;
}
template <class Node>
void chained_node_unlink(Node *hp) {
  if (hp->prev != nullptr) hp->prev->next = hp->next;
  if (hp->next != nullptr) hp->next->prev = hp->prev;
  if (hp == *hp->bucket) *hp->bucket = hp->next;
}
void *xrealloc(void *old, size_t size);
void *xcalloc(size_t number, size_t size);
char *savestring(const char *input);

// ---------------------------------------------------------------------------
// Input stack, output buffers and the scanner (scanner.cc).
extern file_buf instack[INPUT_STACK_MAX];
extern int indepth;
extern file_buf outbuf;
extern U_CHAR is_idchar[256], is_idstart[256], is_hor_space[256], is_space[256];
extern const char *char_name[256];
extern int multiline_string_line;
// "unterminated string or character constant" for a constant begun on
// START_LINE, and where a string that ran over lines may really have begun.
void report_unterminated_constant(int start_line);
extern int assertions_flag;

void rescan(file_buf *op, int output_marks);
// The text of BUF to LIMIT rescanned on its own, in a new buffer of
// text_room bytes; the caller frees it, best with drop_scratch_text.
file_buf expand_to_temp_buffer(U_CHAR *buf, U_CHAR *limit, int output_marks,
                               int assertions);
// True when BUF to LIMIT, expanded with expand_to_temp_buffer, would give
// its own text without a message: it holds only numbers, blanks other than
// newlines and the punctuators that begin no comment, constant, directive
// or digraph, and the piece is not refused.
bool expands_to_itself(const U_CHAR *buf, const U_CHAR *limit);
// True when expand_to_temp_buffer refuses a piece of LENGTH bytes, for the
// depth of the input or the memory pieces already hold.
bool temp_buffer_refused(int length);
// True when rescanning copies byte C as it stands wherever it stands.
bool copies_to_itself_byte(U_CHAR c);
// Punctuators after which a macro's expansion must not join the output.
constexpr struct joining_punctuators {
  bool joins[256] = {};
  constexpr joining_punctuators() {
    for (U_CHAR c : {'!', '%', '&', '*', '+', '-', '/', ':', '<', '=', '>', '^', '|'}) joins[c] = true;
  }
} joining_punctuator;
inline bool joins_expansion(U_CHAR c) { return joining_punctuator.joins[c]; }
// Scratch texts: the copy and the output of each piece expanded on its
// own, the expansion of each macro call, the operand of each directive.
// Input where most lines call macros makes and drops them by the
// thousand, so a dropped one is kept for a later one of its size instead
// of going back to the allocator.  take_scratch_text gives a block of at
// least SIZE bytes and sets *ROOM to the bytes it holds; they are blocks of
// xmalloc's, so one may also be grown with xrealloc or freed with free.
U_CHAR *take_scratch_text(int size, int *room);
void drop_scratch_text(U_CHAR *text, int room);
int grow_outbuf(file_buf *obuf, int needed);
void trigraph_pcp(file_buf *buf);
void newline_fix(U_CHAR *bp);
void name_newline_fix(U_CHAR *bp);
#if defined(__SSE2__)
// A bit for each of BLOCK's sixteen bytes that is one of WANT.
template <U_CHAR... Want>
inline unsigned wanted_byte_mask(__m128i block) {
  __m128i hits = _mm_setzero_si128();
  ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, _mm_set1_epi8(static_cast<char>(Want))))), ...);
  return static_cast<unsigned>(_mm_movemask_epi8(hits));
}
#endif

// The first byte at or after P, before LIMIT, that is one of WANT; LIMIT
// when there is none.  The scanning loops spend most of their time passing
// runs of bytes that do not matter to them, so the bytes are compared
// sixteen (or eight) at a time.
template <U_CHAR... Want>
inline U_CHAR *find_byte_of(U_CHAR *p, U_CHAR *limit) {
#if defined(__SSE2__)
  while (limit - p >= 16) {
    unsigned mask = wanted_byte_mask<Want...>(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
    if (mask != 0) return p + __builtin_ctz(mask);
    p += 16;
  }
#else
  // A word holds a wanted byte when one of its bytes, xor'd with that byte,
  // is zero.
  const uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
  while (limit - p >= 8) {
    uint64_t w, hits = 0;
    memcpy(&w, p, 8);
    ((hits |= ((w ^ (ones * Want)) - ones) & ~(w ^ (ones * Want)) & highs), ...);
    if (hits != 0) break;
    p += 8;
  }
#endif
  while (p < limit && ((*p != Want) && ...)) p++;
  return p;
}

// As find_byte_of, in text read line by line: adds to *NEWLINES the
// newlines passed and, when there are some, sets *LINE_START past the last.
template <U_CHAR... Want>
inline U_CHAR *find_byte_of_by_lines(U_CHAR *p, U_CHAR *limit, int *newlines, U_CHAR **line_start) {
#if defined(__SSE2__)
  while (limit - p >= 16) {
    __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
    unsigned stop = wanted_byte_mask<Want...>(block);
    unsigned lines = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('\n'))));
    if (stop != 0) lines &= (1u << __builtin_ctz(stop)) - 1;
    if (lines != 0) {
      *newlines += __builtin_popcount(lines);
      *line_start = p + (32 - __builtin_clz(lines));
    }
    if (stop != 0) return p + __builtin_ctz(stop);
    p += 16;
  }
#endif
  for (; p < limit && ((*p != Want) && ...); p++) {
    if (*p == '\n') {
      ++*newlines;
      *line_start = p + 1;
    }
  }
  return p;
}

// The end of the identifier starting at BP, joining backslash-newline
// splices inside it.
U_CHAR *skip_identifier_with_splices(U_CHAR *bp);
// The first byte at or after P, before LIMIT, that can end or matter in a
// block comment's text: a star before a slash or a backslash, or with
// SLASHES a slash; LIMIT when there is none.  Adds to *NEWLINES the
// newlines passed.
U_CHAR *skip_comment_text(U_CHAR *p, U_CHAR *limit, bool slashes, int *newlines);
void initialize_char_syntax();
void write_output();
void pop_input_level();

// Once a nesting limit has been reported, or a macro call runs off the end of
// the input, the chain that caused it is not expanded any further: macro
// calls and includes above input level expansion_stop_floor are left alone
// until the input unwinds to that level (-1: no chain is stopped). Without
// this, a recursive chain repeats its failure an exponential number of times.
extern int expansion_stop_floor;
// Stops the chain running at the current input level (see above).
void stop_expansion_chain(bool includes);
// True while expansion is stopped at the current level; clears the stop once
// the input has unwound to its floor.
bool expansion_stopped();

// Reserves room for NEEDED more bytes in an output buffer.
inline void check_expand(file_buf *obuf, int needed) {
  if (obuf->length - (obuf->pos - obuf->text) <= needed)
    grow_outbuf(obuf, needed);
}

// ---------------------------------------------------------------------------
// Directives and line markers (directives.cc).
extern directive directive_table[];
extern U_CHAR *directive_start;

int handle_directive(file_buf *ip, file_buf *op);
void pass_thru_directive(U_CHAR *buf, U_CHAR *limit, file_buf *op,
                         directive *keyword);
void output_line_directive(file_buf *ip, file_buf *op, int conditional,
                           int file_change);
char *quote_string(char *dst, const char *src);
directive *find_directive(node_kind kind);
// The row of the directive named by the LENGTH bytes at NAME (LENGTH > 0),
// or the table's closing row (length -1) when none is.
directive *directive_named(const U_CHAR *name, int length);
// Runs the directive of kind through handler on text, read as a file of its
// own named "*Initialization*" (the -D and -A options).
void run_initialization_directive(const std::string &text, directive_handler handler, node_kind kind);

// ---------------------------------------------------------------------------
// Macro table and definitions (macros.cc).
extern hash_entry *hashtab[HASHSIZE];

// Beside the table, a filter of the names in it: one bit per slot of a
// spread of the names' running hash (name_hash_step), set while some name
// of that slot is in the table.  A name whose
// bit is clear is in no bucket, so looking up an ordinary identifier seldom
// walks a chain.  Each slot counts its names so that removal clears the bit;
// a count that reaches its limit stays there (the slot then only ever
// answers "maybe").  The filter has eight slots for each slot of the index
// of names (macros.cc) and grows with it: few names share a bit, and the
// filter is small enough to stay in the nearest cache while the text
// streams past, as it is read for every identifier.
extern unsigned long long *name_filter;
extern unsigned name_filter_bits;
// The running hash of a name, one byte at a time from 0, as the scanner
// reads it: r = r * 33 + byte, which keeps names of a letter and digits
// apart and every byte's part of the value.
inline unsigned name_hash_step(unsigned r, U_CHAR c) {
  return r * 33 + c;
}
// RAW is the running hash of the name.
inline unsigned name_filter_slot(unsigned raw) {
  return ((raw & 0x7fffffffu) * 2654435761u) >> (32 - name_filter_bits);
}
inline bool name_may_be_defined(unsigned raw) {
  unsigned slot = name_filter_slot(raw);
  return (name_filter[slot / 64] >> (slot % 64)) & 1;
}
unsigned raw_name_hash(const U_CHAR *name, int len);
// The entry a walk of NAME's bucket would find first; RAW is
// raw_name_hash of the name.
hash_entry *lookup_by_raw_hash(const U_CHAR *name, int len, unsigned raw);

int hashf(const U_CHAR *name, int len, int hashsize);
hash_entry *install(const U_CHAR *name, int len, node_kind type,
                    const char *value, int hash);
hash_entry *lookup(const U_CHAR *name, int len, int hash);
void delete_macro(hash_entry *hp);
// An entry made once and then put in the table and taken out again many
// times (`defined', a macro only while an #if expression is expanded):
// new_unlisted_entry makes it outside the table, enter_entry puts it at the
// head of its bucket as install would, leave_entry takes it out as
// delete_macro would, without freeing it.
hash_entry *new_unlisted_entry(const char *name, node_kind type);
void enter_entry(hash_entry *hp);
void leave_entry(hash_entry *hp);
int check_macro_name(U_CHAR *symname, const char *usage);
int do_define(U_CHAR *buf, U_CHAR *limit, file_buf *op, directive *keyword);
int do_undef(U_CHAR *buf, U_CHAR *limit, file_buf *op, directive *keyword);
void dump_all_macros();
void dump_single_macro(hash_entry *hp, FILE *of);

// ---------------------------------------------------------------------------
// Macro expansion and built-ins (expansion.cc).
void macroexpand(hash_entry *hp, file_buf *op, int output_marks);
void initialize_builtins(file_buf *inp, file_buf *outp);

// ---------------------------------------------------------------------------
// Include files (include.cc).
extern file_name_entry *all_include_files;
extern file_name_entry *dont_repeat_files;
extern int system_include_depth;

int do_include(U_CHAR *buf, U_CHAR *limit, file_buf *op, directive *keyword);
void finclude(int f, const char *fname, file_buf *op, int system_header_p,
              file_name_entry *dirptr);
void record_control_macro(const char *file, U_CHAR *macro_name);
int read_source_file(int fd, file_buf *fp, int *missing_newline);
void release_source_text(file_buf *fp);

// ---------------------------------------------------------------------------
// Conditionals (conditionals.cc).
extern if_frame *if_stack;

int do_if(U_CHAR *buf, U_CHAR *limit, file_buf *op, directive *keyword);
int do_xifdef(U_CHAR *buf, U_CHAR *limit, file_buf *op, directive *keyword);
int do_elif(U_CHAR *buf, U_CHAR *limit, file_buf *op, directive *keyword);
int do_else(U_CHAR *buf, U_CHAR *limit, file_buf *op, directive *keyword);
int do_endif(U_CHAR *buf, U_CHAR *limit, file_buf *op, directive *keyword);
void skip_if_group(file_buf *ip, int any, file_buf *op);
U_CHAR *skip_to_end_of_comment(file_buf *ip, int *line_counter, int nowarn);
U_CHAR *skip_quoted_string(U_CHAR *bp, U_CHAR *limit, int start_line,
                           int *count_newlines, int *backslash_newlines_p,
                           int *eofp);
U_CHAR *skip_paren_group(file_buf *ip);
const char *conditional_kind_name(node_kind kind);

// ---------------------------------------------------------------------------
// #if expressions (if_expression.cc).
long parse_c_expression(const char *string);
int parse_escape(const char **string_ptr);

// ---------------------------------------------------------------------------
// Assertions (assertions.cc).
int do_assert(U_CHAR *buf, U_CHAR *limit, file_buf *op, directive *keyword);
int do_unassert(U_CHAR *buf, U_CHAR *limit, file_buf *op, directive *keyword);
int check_assertion(const U_CHAR *name, int sym_length, int tokens_specified,
                    token_list_entry *tokens);
void make_assertion(const char *option, const char *str);
int compare_token_lists(token_list_entry *l1, token_list_entry *l2);

// ---------------------------------------------------------------------------
// Dependency output (dependencies.cc).
extern const char *deps_file;
extern const char *deps_mode;
extern int deps_to_stdout;

void deps_output(const char *string, int spacer);
void init_dependency_output(const char *in_fname, int reading_stdin);
// A dependency file that replaces the file of its name is written to a
// temporary; a run without errors puts it in place, any other end
// discards it.
void write_dependency_output();
void install_dependency_output();
void discard_dependency_output();

// ---------------------------------------------------------------------------
// Precompilation output (precompile.cc).
void pcp_precondition_ifdef(const U_CHAR *name, int length, hash_entry *hp);
void pcp_precondition_defined(hash_entry *hp, const U_CHAR *name, int length);
int pcp_is_assumed_defined(hash_entry *hp);

// Small helpers used across files.
inline bool is_special_builtin(node_kind k) {
  return k >= K_SPECIAL_LINE && k <= K_TIME;
}

}  // namespace preprocessor
