// The macro table, parsing of #define into definitions, redefinition
// checks, #undef, and printing of definitions for -dM.

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include "preprocessor/internal.h"

namespace preprocessor {

hash_entry *hashtab[HASHSIZE];

namespace {
// The filter before the index first grows: all bits clear.
constexpr unsigned first_filter_bits = 13;
unsigned long long first_name_filter[(1u << first_filter_bits) / 64];
unsigned char first_filter_count[1u << first_filter_bits];
unsigned char *name_filter_count = first_filter_count;
}  // namespace
unsigned long long *name_filter = first_name_filter;
unsigned name_filter_bits = first_filter_bits;

namespace {

// One parameter while a #define is parsed; the list runs last to first.
struct param_entry {
  param_entry *next;
  U_CHAR *name;
  int length;
  int argno;
  char rest_args;
};

// The parameters of a #define by name, so that checking for duplicates and
// finding the uses in the body take time in proportion to their number.
using param_index = std::unordered_map<std::string_view, param_entry *>;

inline std::string_view name_view(const U_CHAR *name, int length) {
  return std::string_view(reinterpret_cast<const char *>(name), static_cast<size_t>(length));
}

struct macrodef {
  definition *defn;
  U_CHAR *symnam;
  int symlen;
};

inline U_CHAR *skip_hor_space(U_CHAR *p, U_CHAR *limit) {
  while (p < limit && is_hor_space[*p]) p++;
  return p;
}

}  // namespace

namespace {

void add_to_name_filter(unsigned raw) {
  unsigned slot = name_filter_slot(raw);
  if (name_filter_count[slot] != 0xff) name_filter_count[slot]++;
  name_filter[slot / 64] |= 1ull << (slot % 64);
}

void remove_from_name_filter(const U_CHAR *name, int len) {
  unsigned slot = name_filter_slot(raw_name_hash(name, len));
  if (name_filter_count[slot] == 0xff) return;
  if (--name_filter_count[slot] == 0) name_filter[slot / 64] &= ~(1ull << (slot % 64));
}

// A filter of BITS slots made anew from every entry in the buckets.
void rebuild_name_filter(unsigned bits) {
  if (name_filter != first_name_filter) {
    free(name_filter);
    free(name_filter_count);
  }
  name_filter_bits = bits;
  name_filter = static_cast<unsigned long long *>(xcalloc((1u << bits) / 64, sizeof *name_filter));
  name_filter_count = static_cast<unsigned char *>(xcalloc(1u << bits, 1));
  for (hash_entry *bucket : hashtab)
    for (hash_entry *hp = bucket; hp != nullptr; hp = hp->next)
      add_to_name_filter(raw_name_hash(hp->name, hp->length));
}

// An open-addressed index of the table by name: for each name, the entry
// that a walk of its bucket finds first (the one installed last).  It only
// finds faster what the buckets hold; their order, which -dM shows, is the
// buckets' own.  Each slot also holds the entry's value as it was last
// set: a lookup asks for the value's block (the definition) while it still
// waits for the entry, so that a macro's entry and definition are brought
// to the cache together rather than one after the other.
struct name_slot {
  unsigned raw;       // the name's raw hash
  hash_entry *hp;     // null: the slot is free
  const void *value;  // hp->value, only to be fetched ahead
};
name_slot *name_index;
unsigned name_index_bits, name_index_used;

unsigned name_home(unsigned raw) {
  return (raw * 2654435761u) >> (32 - name_index_bits);
}

bool same_name(const hash_entry *hp, const U_CHAR *name, int len) {
  return hp->length == len && same_bytes(hp->name, name, len);
}

// The slot holding NAME, or the free slot where it would go.
unsigned find_name_slot(const U_CHAR *name, int len, unsigned raw) {
  unsigned mask = (1u << name_index_bits) - 1;
  unsigned i = name_home(raw);
  while (name_index[i].hp != nullptr) {
    if (name_index[i].raw == raw) {
      __builtin_prefetch(name_index[i].value);
      if (same_name(name_index[i].hp, name, len)) break;
    }
    i = (i + 1) & mask;
  }
  return i;
}

void grow_name_index() {
  name_slot *old = name_index;
  unsigned old_size = name_index_bits != 0 ? 1u << name_index_bits : 0;
  name_index_bits = name_index_bits != 0 ? name_index_bits + 1 : 10;
  name_index = static_cast<name_slot *>(xcalloc(1u << name_index_bits, sizeof(name_slot)));
  unsigned mask = (1u << name_index_bits) - 1;
  for (unsigned k = 0; k < old_size; k++) {
    if (old[k].hp == nullptr) continue;
    unsigned i = name_home(old[k].raw);
    while (name_index[i].hp != nullptr) i = (i + 1) & mask;
    name_index[i] = old[k];
  }
  free(old);
  rebuild_name_filter(name_index_bits + 3);
}

void index_new_entry(hash_entry *hp, unsigned raw) {
  if (name_index_bits == 0 || 2 * (name_index_used + 1) > (1u << name_index_bits))
    grow_name_index();
  unsigned i = find_name_slot(hp->name, hp->length, raw);
  if (name_index[i].hp == nullptr) name_index_used++;
  name_index[i].raw = raw;
  name_index[i].hp = hp;
  name_index[i].value = hp->value.cpval;
}

// After HP's value has changed (a macro defined again).
void renew_indexed_value(hash_entry *hp) {
  unsigned i = find_name_slot(hp->name, hp->length, raw_name_hash(hp->name, hp->length));
  if (name_index[i].hp == hp) name_index[i].value = hp->value.cpval;
}

// Before HP leaves its bucket: the name now leads to the next entry of the
// same name in the chain, or to nothing.
void unindex_entry(hash_entry *hp) {
  unsigned raw = raw_name_hash(hp->name, hp->length);
  unsigned i = find_name_slot(hp->name, hp->length, raw);
  if (name_index[i].hp != hp) return;
  for (hash_entry *next = hp->next; next != nullptr; next = next->next) {
    if (same_name(next, hp->name, hp->length)) {
      name_index[i].hp = next;
      name_index[i].value = next->value.cpval;
      return;
    }
  }
  // Removal from linear probing: later slots of the run move back when
  // their home is not between the hole and themselves.
  unsigned mask = (1u << name_index_bits) - 1;
  unsigned j = i;
  while (true) {
    j = (j + 1) & mask;
    if (name_index[j].hp == nullptr) break;
    unsigned home = name_home(name_index[j].raw);
    bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
    if (stays) continue;
    name_index[i] = name_index[j];
    i = j;
  }
  name_index[i].hp = nullptr;
  name_index_used--;
}

}  // namespace

hash_entry *lookup_by_raw_hash(const U_CHAR *name, int len, unsigned raw) {
  if (!name_may_be_defined(raw) || name_index_bits == 0) return nullptr;
  return name_index[find_name_slot(name, len, raw)].hp;
}

unsigned raw_name_hash(const U_CHAR *name, int len) {
  unsigned r = 0;
  while (len--) r = name_hash_step(r, *name++);
  return r;
}

// The buckets' own hash, whose order -dM shows: r = r * 4 + byte.  It gives
// many names of one letter and a few digits the same value, which is why
// the filter and the index take another.
int hashf(const U_CHAR *name, int len, int hashsize) {
  unsigned r = 0;
  while (len--) r = r * 4 + *name++;
  return static_cast<int>((r & 0x7fffffff) % hashsize);
}

hash_entry *install(const U_CHAR *name, int len, node_kind type,
                    const char *value, int hash) {
  if (len < 0) {
    const U_CHAR *p = name;
    while (is_idchar[*p]) p++;
    len = static_cast<int>(p - name);
  }
  if (hash < 0) hash = hashf(name, len, HASHSIZE);
  hash_entry *hp = chained_node_new(&hashtab[hash], name, len);
  hp->type = type;
  hp->value.cpval = value;
  unsigned raw = raw_name_hash(hp->name, len);
  add_to_name_filter(raw);
  index_new_entry(hp, raw);
  return hp;
}

hash_entry *lookup(const U_CHAR *name, int len, int hash) {
  if (len < 0) {
    const U_CHAR *p = name;
    while (is_idchar[*p]) p++;
    len = static_cast<int>(p - name);
  }
  (void)hash;
  return lookup_by_raw_hash(name, len, raw_name_hash(name, len));
}

void delete_macro(hash_entry *hp) {
  unindex_entry(hp);
  chained_node_unlink(hp);
  remove_from_name_filter(hp->name, hp->length);
  free(hp);
}

hash_entry *new_unlisted_entry(const char *name, node_kind type) {
  const U_CHAR *n = reinterpret_cast<const U_CHAR *>(name);
  int len = static_cast<int>(strlen(name));
  hash_entry **bucket = &hashtab[hashf(n, len, HASHSIZE)];
  hash_entry *hp = static_cast<hash_entry *>(xmalloc(sizeof(hash_entry) + len + 1));
  hp->bucket = bucket;
  hp->next = hp->prev = nullptr;
  hp->length = len;
  hp->name = reinterpret_cast<U_CHAR *>(hp + 1);
  memcpy(hp->name, n, len + 1);
  hp->type = type;
  hp->value.cpval = nullptr;
  return hp;
}

void enter_entry(hash_entry *hp) {
  hp->prev = nullptr;
  hp->next = *hp->bucket;
  *hp->bucket = hp;
  if (hp->next != nullptr) hp->next->prev = hp;
  unsigned raw = raw_name_hash(hp->name, hp->length);
  add_to_name_filter(raw);
  index_new_entry(hp, raw);
}

void leave_entry(hash_entry *hp) {
  unindex_entry(hp);
  chained_node_unlink(hp);
  remove_from_name_filter(hp->name, hp->length);
}

int check_macro_name(U_CHAR *symname, const char *usage) {
  U_CHAR *p = symname;
  while (is_idchar[*p]) p++;
  int sym_length = static_cast<int>(p - symname);
  if (sym_length == 0)
    error("invalid %s name", usage);
  else if (!is_idstart[*symname] ||
           (sym_length == 7 && !memcmp(symname, "defined", 7)))
    error("invalid %s name `%.*s'", usage, sym_length, symname);
  return sym_length;
}

// Definitions and their parameter uses are kept for the whole run: they
// are carved, zeroed, from large blocks, a definition at the start of a
// line of the cache (ALIGN 64), a use after the last piece (ALIGN 8).  A
// piece too large for a block has a block of its own.
static void *definition_space(size_t size, size_t align) {
  constexpr size_t block_size = size_t{64} << 10, line = 64;
  static U_CHAR *next, *end;
  size_t skip = (align - reinterpret_cast<uintptr_t>(next) % align) % align;
  if (next == nullptr || size + skip > static_cast<size_t>(end - next)) {
    if (size > block_size / 4) {
      void *own = aligned_alloc(line, (size + line - 1) / line * line);
      if (own == nullptr) memory_full();
      return memset(own, 0, size);
    }
    next = static_cast<U_CHAR *>(aligned_alloc(line, block_size));
    if (next == nullptr) memory_full();
    end = next + block_size;
    skip = 0;
  }
  U_CHAR *piece = next + skip;
  next = piece + size;
  return memset(piece, 0, size);
}

// A macro body being turned into its expansion text and the list of its
// parameter uses: the body still to read, the text written so far and what
// the last '#' or '##' seen asks of the name after it.
namespace {
struct expansion_builder {
  U_CHAR *buf, *p, *limit;
  int nargs;
  const param_index *params;
  definition *defn;
  U_CHAR *exp_p;
  U_CHAR *lastp;  // the end of the text before the last parameter use
  arg_ref *endpat = nullptr;
  U_CHAR *concat = nullptr, *stringify = nullptr;
  int concat_sharp_token_type = 0, stringify_sharp_token_type = 0;
  int expected_delimiter = 0;
};
}  // namespace

// A '#' or the digraph "%:" outside a constant: the stringizing or the
// concatenation operator, already copied as C.
static void sharp_operator(expansion_builder &b, U_CHAR c) {
  U_CHAR *&p = b.p, *&exp_p = b.exp_p, *limit = b.limit;
  int is_sharp = c == '#';
  int is_concat = 0;
  if (c == '%') {
    if (!(p < limit && *p == ':')) return;
    // "<%" keeps its meaning: count the '<' before the '%'.
    U_CHAR *p0 = p - 1;
    while (b.buf < p0 && p0[-1] == '<') p0--;
    if (((p - 1) - p0) & 1) return;
    is_sharp = 1;
    p++;
    if (limit - p >= 2 && p[0] == '%' && p[1] == ':') {
      is_concat = 1;
      p += 2;
    }
  } else if (p < limit && *p == '#') {
    is_concat = 1;
    p++;
  }
  if (!is_sharp) return;
  if (is_concat) {
    --exp_p;
    while (exp_p > b.lastp && is_hor_space[exp_p[-1]]) --exp_p;
    b.concat_sharp_token_type = c;
    if (p < limit && is_hor_space[*p]) {
      b.concat_sharp_token_type = c + 1;
      p = skip_hor_space(p, limit);
    }
    b.concat = p;
    if (p == limit) error("`##' at end of macro definition");
  } else if (b.nargs >= 0) {
    --exp_p;
    b.stringify_sharp_token_type = c;
    if (p < limit && is_hor_space[*p]) {
      b.stringify_sharp_token_type = c + 1;
      p = skip_hor_space(p, limit);
    }
    if (p == limit || !is_idstart[*p] || b.nargs == 0)
      error("`#' operator is not followed by a macro argument name");
    else
      b.stringify = p;
  } else if (c == '%') {
    // A lone "%:" in a macro without parameters stays as written.
    *exp_p++ = ':';
  }
}

// A quote C of a body: it opens a constant, or closes the one it opened.
static void follow_quote(expansion_builder &b, U_CHAR c) {
  if (b.expected_delimiter != 0) {
    if (c == b.expected_delimiter) b.expected_delimiter = 0;
  } else {
    b.expected_delimiter = c;
  }
}

// The byte C of an ANSI body, already copied: constants are followed, and
// the '#' operators recognised.
static void ansi_byte(expansion_builder &b, U_CHAR c) {
  switch (c) {
    case '\'':
    case '\"':
      follow_quote(b, c);
      break;
    case '\\':
      if (b.expected_delimiter != 0 && b.p < b.limit) *b.exp_p++ = *b.p++;
      break;
    case '%':
    case '#':
      if (b.expected_delimiter != 0) break;
      sharp_operator(b, c);
      break;
  }
}

// The byte C of a traditional body, already copied: constants are followed
// and comments dropped.
static void traditional_byte(expansion_builder &b, U_CHAR c) {
  U_CHAR *&p = b.p, *limit = b.limit;
  switch (c) {
    case '\'':
    case '\"':
      follow_quote(b, c);
      break;
    case '\\':
      if (b.expected_delimiter != 0 && p < limit &&
          (*p == b.expected_delimiter || *p == '\\'))
        *b.exp_p++ = *p++;
      break;
    case '/':
      if (b.expected_delimiter != 0) break;
      if (p < limit && *p == '*') {
        b.exp_p--;
        p++;
        while (p < limit && !(p[0] == '*' && p + 1 < limit && p[1] == '/')) p++;
        p += 2;
        if (p > limit) p = limit;
      }
      break;
  }
}

// A use of parameter ARG, its name at ID_BEG: the text before it is closed
// off and the use is added to the pattern, with the operators around it.
static void add_parameter_use(expansion_builder &b, param_entry *arg, U_CHAR *id_beg) {
  arg_ref *tpat = static_cast<arg_ref *>(definition_space(sizeof(arg_ref), alignof(arg_ref)));
  tpat->raw_before = b.concat == id_beg ? b.concat_sharp_token_type : 0;
  tpat->rest_args = arg->rest_args;
  if (traditional)
    tpat->stringify = b.expected_delimiter != 0 ? '#' : 0;
  else
    tpat->stringify = b.stringify == id_beg ? b.stringify_sharp_token_type : 0;
  if (b.endpat == nullptr)
    b.defn->pattern = tpat;
  else
    b.endpat->next = tpat;
  b.endpat = tpat;
  tpat->argno = arg->argno;
  tpat->nchars = static_cast<int>(b.exp_p - b.lastp);
  if (!traditional) {
    U_CHAR *p1 = skip_hor_space(b.p, b.limit);
    if (b.limit - p1 >= 2 && p1[0] == '#' && p1[1] == '#')
      tpat->raw_after = p1[0] + (b.p != p1);
    else if (b.limit - p1 >= 4 && p1[0] == '%' && p1[1] == ':' &&
             p1[2] == '%' && p1[3] == ':')
      tpat->raw_after = p1[0] + (b.p != p1);
  }
  b.lastp = b.exp_p;
}

// An identifier starting with C, already copied: a parameter's name becomes
// a use of it, any other is copied whole.
static void body_identifier(expansion_builder &b, U_CHAR c) {
  U_CHAR *&p = b.p, *limit = b.limit;
  int skipped_arg = 0;
  U_CHAR *id_beg = p - 1;
  --b.exp_p;
  while (p < limit && is_idchar[*p]) p++;
  int id_len = static_cast<int>(p - id_beg);
  if (is_idstart[c] && b.params != nullptr) {
    auto found = b.params->find(name_view(id_beg, id_len));
    if (found != b.params->end()) {
      param_entry *arg = found->second;
      if (b.expected_delimiter != 0 && warn_stringify) {
        if (traditional)
          warning("macro argument `%.*s' is stringified.", id_len,
                  arg->name);
        else
          warning("macro arg `%.*s' would be stringified with -traditional.",
                  id_len, arg->name);
      }
      // Inside a string only the traditional mode substitutes.
      if (traditional || b.expected_delimiter == 0) {
        add_parameter_use(b, arg, id_beg);
        skipped_arg = 1;
      }
    }
  }
  if (!skipped_arg) {
    memcpy(b.exp_p, id_beg, id_len);
    b.exp_p += id_len;
    if (b.stringify == id_beg)
      error("`#' operator should be followed by a macro argument name");
  }
}

// Whether DEFN's expansion, rescanned, would come out as it stands: text of
// bytes that copy to themselves wherever they are, then the closing marker
// "\n " (not under -traditional, where no marker closes the text).
static bool expansion_copies_itself(const definition *defn) {
  int n = defn->length;
  const U_CHAR *exp = defn->expansion;
  if (traditional || defn->pattern != nullptr || n < 2 || exp[n - 2] != '\n' || exp[n - 1] != ' ')
    return false;
  for (int i = 0; i < n - 2; i++)
    if (!copies_to_itself_byte(exp[i])) return false;
  return true;
}

// A call reads the definition's record, its parameter uses and its text
// one after another: for a macro with parameter uses they are moved into
// one piece, in that order, from the pieces they were built in, so that a
// call finds them together, on as few lines of the cache as they fill.
static definition *gather_definition(definition *built) {
  int uses = 0;
  for (arg_ref *ap = built->pattern; ap != nullptr; ap = ap->next) uses++;
  if (uses == 0) return built;
  size_t size = sizeof(definition) + uses * sizeof(arg_ref) + built->length + 1;
  definition *defn = static_cast<definition *>(definition_space(size, 64));
  *defn = *built;
  arg_ref *uses_block = reinterpret_cast<arg_ref *>(defn + 1);
  arg_ref *to = uses_block;
  for (arg_ref *ap = built->pattern; ap != nullptr; ap = ap->next, to++) {
    *to = *ap;
    to->next = ap->next != nullptr ? to + 1 : nullptr;
  }
  defn->pattern = uses_block;
  defn->expansion = reinterpret_cast<U_CHAR *>(to);
  memcpy(defn->expansion, built->expansion, built->length + 1);
  return defn;
}

// Builds the expansion text of a body and the list of its parameter uses.
static definition *collect_expansion(U_CHAR *buf, U_CHAR *end, int nargs,
                                     const param_index *params) {
  U_CHAR *p = buf, *limit = end;
  while (limit > buf && is_space[limit[-1]]) limit--;

  size_t maxsize = sizeof(definition) + (limit - p) + 3;
  definition *defn = static_cast<definition *>(definition_space(maxsize, 64));
  defn->nargs = nargs;
  U_CHAR *exp_p = defn->expansion = reinterpret_cast<U_CHAR *>(defn + 1);

  if (limit - p >= 2 && p[0] == '#' && p[1] == '#') {
    error("`##' at start of macro definition");
    p += 2;
  } else if (limit - p >= 4 && p[0] == '%' && p[1] == ':' && p[2] == '%' &&
             p[3] == ':') {
    error("`##' at start of macro definition");
    p += 4;
  }

  expansion_builder b{buf, p, limit, nargs, params, defn, exp_p, exp_p};
  while (b.p < b.limit) {
    U_CHAR c = *b.exp_p++ = *b.p++;
    if (!traditional)
      ansi_byte(b, c);
    else
      traditional_byte(b, c);
    if (is_idchar[c] && nargs > 0) body_identifier(b, c);
  }
  exp_p = b.exp_p;

  if (!traditional && b.expected_delimiter == 0) {
    *exp_p++ = '\n';
    *exp_p++ = ' ';
  }
  *exp_p = 0;
  defn->length = static_cast<int>(exp_p - defn->expansion);
  if (sizeof(definition) + defn->length + 1 > maxsize) abort();
  defn->copies_itself = expansion_copies_itself(defn);
  return gather_definition(defn);
}

// Parses the #define operand BUF to LIMIT into a macro definition: the name,
// the parameter list of a function-like macro (with a rest parameter
// written NAME...; duplicates and bad punctuation reported) and the
// expansion text with its parameter references (collect_expansion).  A
// missing space after an object-like macro's name is warned about.  OP null
// marks the definition as predefined.  Returns the definition, its name and
// length; the definition is null after an error.
static macrodef create_definition(U_CHAR *buf, U_CHAR *limit, file_buf *op) {
  macrodef mdef = {nullptr, nullptr, 0};
  file_buf *ip = &instack[indepth];
  int line = ip->line;
  const char *file = ip->nominal_name;
  definition *defn;

  U_CHAR *bp = skip_hor_space(buf, limit);
  U_CHAR *symname = bp;
  int sym_length = check_macro_name(bp, "macro");
  bp += sym_length;

  if (bp < limit && *bp == '(') {
    param_entry *arg_ptrs = nullptr;
    param_index params;
    int argno = 0;
    int rest_args = 0;
    bp++;
    bp = skip_hor_space(bp, limit);
    while (bp >= limit || *bp != ')') {
      if (bp >= limit) {
        error("unterminated parameter list in `#define'");
        return mdef;
      }
      param_entry *temp = static_cast<param_entry *>(xcalloc(1, sizeof(param_entry)));
      temp->name = bp;
      temp->next = arg_ptrs;
      temp->argno = argno++;
      arg_ptrs = temp;
      if (rest_args) pedwarn("another parameter follows `%s'", "...");
      if (!is_idstart[*bp]) pedwarn("invalid character in macro parameter name");
      int this_rest = 0;
      while (bp < limit && is_idchar[*bp]) {
        bp++;
        if (limit - bp > 3 && bp[0] == '.' && bp[1] == '.' && bp[2] == '.') {
          this_rest = 1;
          break;
        }
      }
      temp->length = static_cast<int>(bp - temp->name);
      if (this_rest) {
        rest_args = 1;
        temp->rest_args = 1;
        bp += 3;
      }
      bp = skip_hor_space(bp, limit);
      if (bp >= limit) {
        error("unterminated parameter list in `#define'");
        return mdef;
      }
      if (temp->length == 0 || (*bp != ',' && *bp != ')')) {
        error("badly punctuated parameter list in `#define'");
        return mdef;
      }
      if (*bp == ',') {
        bp++;
        bp = skip_hor_space(bp, limit);
        if (bp >= limit) {
          error("unterminated parameter list in `#define'");
          return mdef;
        }
        if (!is_idstart[*bp]) {
          error("badly punctuated parameter list in `#define'");
          return mdef;
        }
      }
      if (!params.emplace(name_view(temp->name, temp->length), temp).second) {
        error("duplicate argument name `%.*s' in `#define'", temp->length,
              temp->name);
        return mdef;
      }
    }
    ++bp;
    bp = skip_hor_space(bp, limit);
    defn = collect_expansion(bp, limit, argno, &params);
    defn->rest_args = static_cast<char>(rest_args);

    std::string names;
    for (param_entry *temp = arg_ptrs; temp != nullptr; temp = temp->next) {
      names.append(reinterpret_cast<char *>(temp->name), temp->length);
      if (temp->next != nullptr) names += ", ";
    }
    defn->argnames = reinterpret_cast<U_CHAR *>(savestring(names.c_str()));
  } else {
    if (bp < limit) {
      if (is_hor_space[*bp]) {
        bp = skip_hor_space(bp, limit);
      } else if (*bp == '\"' || strchr("!#%&')*+,-./:;<=>?[\\]^{|}~", *bp) != nullptr) {
        warning("missing white space after `#define %.*s'", sym_length, symname);
      } else {
        pedwarn("missing white space after `#define %.*s'", sym_length, symname);
      }
    }
    defn = collect_expansion(bp, limit, -1, nullptr);
    defn->argnames = reinterpret_cast<U_CHAR *>(savestring(""));
  }
  defn->line = line;
  defn->file = file;
  defn->predefined = op == nullptr;
  mdef.defn = defn;
  mdef.symnam = symname;
  mdef.symlen = sym_length;
  return mdef;
}

// Nonzero when two pieces of expansion text differ, white-space runs being
// equal to one another.
static int comp_def_part(int first, U_CHAR *beg1, int len1, U_CHAR *beg2,
                         int len2, int last) {
  U_CHAR *end1 = beg1 + len1, *end2 = beg2 + len2;
  if (first) {
    while (beg1 != end1 && is_space[*beg1]) beg1++;
    while (beg2 != end2 && is_space[*beg2]) beg2++;
  }
  if (last) {
    while (beg1 != end1 && is_space[end1[-1]]) end1--;
    while (beg2 != end2 && is_space[end2[-1]]) end2--;
  }
  while (beg1 != end1 && beg2 != end2) {
    if (is_space[*beg1] && is_space[*beg2]) {
      while (beg1 != end1 && is_space[*beg1]) beg1++;
      while (beg2 != end2 && is_space[*beg2]) beg2++;
    } else if (*beg1 == *beg2) {
      beg1++;
      beg2++;
    } else {
      break;
    }
  }
  return (beg1 != end1) || (beg2 != end2);
}

static int compare_defs(definition *d1, definition *d2) {
  U_CHAR *p1 = d1->expansion, *p2 = d2->expansion;
  int first = 1;
  if (d1->nargs != d2->nargs) return 1;
  if (strcmp(reinterpret_cast<char *>(d1->argnames),
             reinterpret_cast<char *>(d2->argnames)))
    return 1;
  arg_ref *a1, *a2;
  for (a1 = d1->pattern, a2 = d2->pattern; a1 != nullptr && a2 != nullptr;
       a1 = a1->next, a2 = a2->next) {
    if (!((a1->nchars == a2->nchars && !memcmp(p1, p2, a1->nchars)) ||
          !comp_def_part(first, p1, a1->nchars, p2, a2->nchars, 0)) ||
        a1->argno != a2->argno || a1->stringify != a2->stringify ||
        a1->raw_before != a2->raw_before || a1->raw_after != a2->raw_after)
      return 1;
    first = 0;
    p1 += a1->nchars;
    p2 += a2->nchars;
  }
  if (a1 != a2) return 1;
  return comp_def_part(first, p1, d1->length - static_cast<int>(p1 - d1->expansion),
                       p2, d2->length - static_cast<int>(p2 - d2->expansion), 1);
}

int do_define(U_CHAR *buf, U_CHAR *limit, file_buf *op, directive *keyword) {
  if (pcp_outfile != nullptr && op != nullptr)
    pass_thru_directive(buf, limit, op, keyword);

  macrodef mdef = create_definition(buf, limit, op);
  if (mdef.defn == nullptr) return 1;

  int hashcode = hashf(mdef.symnam, mdef.symlen, HASHSIZE);
  hash_entry *hp = lookup(mdef.symnam, mdef.symlen, hashcode);
  if (hp != nullptr) {
    int ok = 0;
    if (hp->type == K_MACRO || hp->type == K_DISABLED)
      ok = !compare_defs(mdef.defn, hp->value.defn);
    else if (hp->type == K_CONST)
      ok = !done_initializing;
    if (!ok) {
      if (debug_output && op != nullptr) pass_thru_directive(buf, limit, op, keyword);
      pedwarn("`%.*s' redefined", mdef.symlen, mdef.symnam);
      if (hp->type == K_MACRO)
        pedwarn_with_file_and_line(hp->value.defn->file, hp->value.defn->line,
                                   "this is the location of the previous definition");
    }
    hp->type = K_MACRO;
    hp->value.defn = mdef.defn;
    renew_indexed_value(hp);
  } else {
    if (debug_output && op != nullptr) pass_thru_directive(buf, limit, op, keyword);
    install(mdef.symnam, mdef.symlen, K_MACRO,
            reinterpret_cast<const char *>(mdef.defn), hashcode);
  }
  return 0;
}

int do_undef(U_CHAR *buf, U_CHAR *limit, file_buf *op, directive *keyword) {
  U_CHAR *orig_buf = buf;
  if (pcp_outfile != nullptr && op != nullptr)
    pass_thru_directive(buf, limit, op, keyword);
  buf = skip_hor_space(buf, limit);
  int sym_length = check_macro_name(buf, "macro");
  hash_entry *hp;
  while ((hp = lookup(buf, sym_length, -1)) != nullptr) {
    if (debug_output && op != nullptr)
      pass_thru_directive(orig_buf, limit, op, keyword);
    if (hp->type != K_MACRO) warning("undefining `%s'", hp->name);
    delete_macro(hp);
  }
  if (pedantic) {
    buf += sym_length;
    buf = skip_hor_space(buf, limit);
    if (buf != limit) pedwarn("garbage after `#undef' directive");
  }
  return 0;
}

// -dM printing.

static void dump_defn_1(U_CHAR *base, int start, int length, FILE *of) {
  U_CHAR *p = base + start;
  U_CHAR *limit = base + start + length;
  if (traditional) {
    fwrite(p, 1, length, of);
    return;
  }
  while (p < limit) {
    if (*p == '\"' || *p == '\'') {
      U_CHAR quote = *p;
      U_CHAR *p1 = p + 1;
      while (p1 < limit && *p1 != quote) {
        if (*p1 == '\\' && p1 + 1 < limit) p1++;
        p1++;
      }
      if (p1 < limit) p1++;
      fwrite(p, 1, p1 - p, of);
      p = p1;
    } else {
      if (*p != '\n') putc(*p, of);
      p++;
    }
  }
}

static void dump_arg_n(definition *defn, int argnum, FILE *of) {
  U_CHAR *p = defn->argnames;
  while (argnum + 1 < defn->nargs) {
    U_CHAR *q = reinterpret_cast<U_CHAR *>(strchr(reinterpret_cast<char *>(p), ' '));
    if (q == nullptr) break;
    p = q + 1;
    argnum++;
  }
  while (*p && *p != ',') {
    putc(*p, of);
    p++;
  }
}

// Writes the definition of macro HP to OF as a #define line: its parameters
// and its expansion with each parameter reference, stringification and
// token pasting put back in the spelling (# or %:) and spacing it was
// defined with.
void dump_single_macro(hash_entry *hp, FILE *of) {
  definition *defn = hp->value.defn;
  fprintf(of, "#define %s", hp->name);
  if (defn->nargs >= 0) {
    fprintf(of, "(");
    for (int i = 0; i < defn->nargs; i++) {
      dump_arg_n(defn, i, of);
      if (i + 1 < defn->nargs) fprintf(of, ", ");
    }
    fprintf(of, ")");
  }
  fprintf(of, " ");
  int offset = 0;
  int concat = 0;
  for (arg_ref *ap = defn->pattern; ap != nullptr; ap = ap->next) {
    dump_defn_1(defn->expansion, offset, ap->nchars, of);
    offset += ap->nchars;
    if (!traditional) {
      if (ap->nchars != 0) concat = 0;
      switch (ap->stringify) {
        case '#': fprintf(of, "#"); break;
        case '#' + 1: fprintf(of, "# "); break;
        case '%': fprintf(of, "%%:"); break;
        case '%' + 1: fprintf(of, "%%: "); break;
      }
      if (ap->raw_before != 0) {
        if (concat) {
          if (ap->raw_before == '#' + 1 || ap->raw_before == '%' + 1)
            fprintf(of, " ");
        } else {
          switch (ap->raw_before) {
            case '#': fprintf(of, "##"); break;
            case '#' + 1: fprintf(of, "## "); break;
            case '%': fprintf(of, "%%:%%:"); break;
            case '%' + 1: fprintf(of, "%%:%%: "); break;
          }
        }
      }
      concat = 0;
    }
    dump_arg_n(defn, ap->argno, of);
    if (!traditional && ap->raw_after != 0) {
      switch (ap->raw_after) {
        case '#': fprintf(of, "##"); break;
        case '#' + 1: fprintf(of, " ##"); break;
        case '%': fprintf(of, "%%:%%:"); break;
        case '%' + 1: fprintf(of, " %%:%%:"); break;
      }
      concat = 1;
    }
  }
  dump_defn_1(defn->expansion, offset, defn->length - offset, of);
  fprintf(of, "\n");
}

void dump_all_macros() {
  for (int bucket = 0; bucket < HASHSIZE; bucket++)
    for (hash_entry *hp = hashtab[bucket]; hp != nullptr; hp = hp->next)
      if (hp->type == K_MACRO) dump_single_macro(hp, stdout);
}

}  // namespace preprocessor
