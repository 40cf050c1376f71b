// The incremental initialiser: brace levels, designators, the placement of
// each element, and the pending list of elements given out of order.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "compiler/c/c_decl.h"
#include "compiler/c/c_flags.h"
#include "compiler/c/c_init.h"
#include "compiler/c/c_typeck.h"
#include "compiler/core/diagnostic.h"
#include "compiler/core/flags.h"
#include "compiler/core/frontend.h"
#include "compiler/core/obstacks.h"
#include "compiler/core/utils.h"
#include "compiler/output/output.h"
#include "compiler/output/varasm.h"

namespace compiler {

// The innermost open level.
tree constructor_type;
tree constructor_fields;
tree constructor_index;
tree constructor_range_end;
tree constructor_max_index;
tree constructor_unfilled_index;
tree constructor_unfilled_fields;
tree constructor_bit_index;
tree constructor_elements;
int constructor_constant;
int constructor_simple;
int constructor_erroneous;
int constructor_depth;
int constructor_incremental;

// The current initialiser.
tree constructor_decl;
const char *constructor_asmspec;
int constructor_top_level;
int require_constant_value;
int require_constant_elements;
int constructor_subconstants_deferred;
int missing_braces_mentioned;

namespace {

// The elements of one level given ahead of their place, kept until the
// place is reached: an array's by index, a structure's by field and by bit
// position (among equal positions the one given last comes first). An
// element stays after it is written, so that a second value for it is
// reported as a duplicate.
struct pending_elements {
  struct entry {
    tree key, value;
    bool written;
  };
  struct index_less {
    bool operator()(tree a, tree b) const { return tree_int_cst_lt(a, b); }
  };
  std::map<tree, entry, index_less> by_index;
  std::unordered_map<tree, entry> by_field;
  std::map<std::pair<int, long>, tree> by_position;
  long added = 0;
};

// The current level's pending elements; null while it has none.
pending_elements *constructor_pending;

struct constructor_level {
  constructor_level *next;
  tree type, fields, index, range_end, max_index, unfilled_index, unfilled_fields, bit_index,
      elements;
  pending_elements *pending;
  int depth;
  tree replacement_value;
  char constant, simple, implicit, incremental, erroneous;
};

struct initializer_state {
  initializer_state *next;
  tree decl;
  const char *asmspec;
  constructor_level *constructor_stack;
  tree elements;
  spelling_entry *spelling, *spelling_base;
  int spelling_size;
  char top_level, incremental, require_constant_value, require_constant_elements,
      deferred;
};

constructor_level *constructor_stack;
initializer_state *initializer_stack;

// The fields of a structure in order, each field's place among them, and
// the first field of each name; made when first needed by a designator or a
// gap in the pending elements, and kept until the outermost initialiser
// ends (the types live at least that long).
struct field_index {
  std::vector<tree> fields;
  std::unordered_map<tree, size_t> place;
  std::unordered_map<tree, tree> first_named;
};
std::unordered_map<tree, field_index> field_indexes;

const field_index &fields_of(tree type) {
  auto found = field_indexes.find(type);
  if (found != field_indexes.end()) return found->second;
  field_index &index = field_indexes[type];
  for (tree f = TYPE_FIELDS(type); f; f = TREE_CHAIN(f)) {
    index.place.emplace(f, index.fields.size());
    index.fields.push_back(f);
    if (DECL_NAME(f)) index.first_named.emplace(DECL_NAME(f), f);
  }
  return index;
}

void output_init_element(tree value, tree type, tree field, int pending);
void output_pending_init_elements(int all);

bool is_struct_or_union(tree type) {
  return type && (TREE_CODE(type) == RECORD_TYPE || TREE_CODE(type) == UNION_TYPE);
}
bool is_array(tree type) { return type && TREE_CODE(type) == ARRAY_TYPE; }

void increment(tree cst) {
  unsigned low = TREE_INT_CST_LOW(cst) + 1;
  if (low == 0) TREE_INT_CST_HIGH(cst) += 1;
  TREE_INT_CST_LOW(cst) = low;
}
void assign(tree to, tree from) {
  TREE_INT_CST_LOW(to) = TREE_INT_CST_LOW(from);
  TREE_INT_CST_HIGH(to) = TREE_INT_CST_HIGH(from);
}
int bitpos(tree field) { return static_cast<int>(TREE_INT_CST_LOW(DECL_FIELD_BITPOS(field))); }
int field_end(tree field) {
  return bitpos(field) + static_cast<int>(TREE_INT_CST_LOW(DECL_SIZE(field)));
}
int element_size(tree array_type) { return int_size_in_bytes(TREE_TYPE(array_type)); }

// True when an element at INDEX of ARRAY_TYPE would make an array larger
// than an object can be (2^31 - 1 bytes, fewer than 2^31 elements).
bool index_past_objects(tree index, tree array_type) {
  if (TREE_INT_CST_HIGH(index) != 0 || TREE_INT_CST_LOW(index) >= 0x7fffffffu) return true;
  std::int64_t esize = element_size(array_type);
  return esize > 0 && (static_cast<std::int64_t>(TREE_INT_CST_LOW(index)) + 1) * esize > 0x7fffffff;
}

bool string_for_int_array(tree value, tree type) {
  return value && TREE_CODE(value) == STRING_CST && TREE_CODE(type) == ARRAY_TYPE &&
         TREE_CODE(TREE_TYPE(type)) == INTEGER_TYPE;
}

tree next_named_field(tree field) {
  while (field && !DECL_NAME(field) && declared_bit_field_p(field)) field = TREE_CHAIN(field);
  return field;
}

constructor_level *save_level(int implicit) {
  auto *p = static_cast<constructor_level *>(xmalloc(sizeof(constructor_level)));
  *p = constructor_level{constructor_stack, constructor_type, constructor_fields,
                         constructor_index, constructor_range_end, constructor_max_index,
                         constructor_unfilled_index, constructor_unfilled_fields,
                         constructor_bit_index, constructor_elements, constructor_pending,
                         constructor_depth, nullptr,
                         static_cast<char>(constructor_constant),
                         static_cast<char>(constructor_simple), static_cast<char>(implicit),
                         static_cast<char>(constructor_incremental),
                         static_cast<char>(constructor_erroneous)};
  constructor_stack = p;
  return p;
}

// Sets up the position of a new level of constructor_type.
void start_level_position() {
  if (is_struct_or_union(constructor_type)) {
    constructor_fields = next_named_field(TYPE_FIELDS(constructor_type));
    constructor_unfilled_fields = constructor_fields;
    constructor_bit_index = copy_node(integer_zero_node);
    constructor_unfilled_index = nullptr;
  } else if (is_array(constructor_type)) {
    constructor_range_end = nullptr;
    tree domain = TYPE_DOMAIN(constructor_type);
    if (domain) {
      constructor_max_index = TYPE_MAX_VALUE(domain);
      constructor_index = copy_node(TYPE_MIN_VALUE(domain));
    } else {
      constructor_max_index = nullptr;
      constructor_index = copy_node(integer_zero_node);
    }
    constructor_unfilled_index = copy_node(constructor_index);
  } else {
    constructor_fields = constructor_unfilled_fields = constructor_type;
    constructor_unfilled_index = nullptr;
  }
}

bool implicit_level_exhausted() {
  if (!constructor_stack || !constructor_stack->implicit) return false;
  if (is_struct_or_union(constructor_type)) return constructor_fields == nullptr;
  if (is_array(constructor_type))
    return constructor_max_index && tree_int_cst_lt(constructor_max_index, constructor_index);
  return false;
}

void close_exhausted_implicit_levels() {
  while (implicit_level_exhausted()) process_init_element(pop_init_level(1));
}

tree strip_same_mode_nops(tree t) {
  while (t && (TREE_CODE(t) == NOP_EXPR || TREE_CODE(t) == CONVERT_EXPR ||
               TREE_CODE(t) == NON_LVALUE_EXPR) &&
         TYPE_MODE(TREE_TYPE(t)) == TYPE_MODE(TREE_TYPE(TREE_OPERAND(t, 0))))
    t = TREE_OPERAND(t, 0);
  return t;
}

}  // namespace

// A union with a bit-field member is not written incrementally either: the
// element would be written at its type's size while the union's padding is
// counted from the bit-field's width.
void check_init_type_bitfields(tree type) {
  if (TREE_CODE(type) == RECORD_TYPE || TREE_CODE(type) == UNION_TYPE) {
    for (tree f = TYPE_FIELDS(type); f; f = TREE_CHAIN(f)) {
      if (DECL_BIT_FIELD(f) || DECL_MODE(f) != TYPE_MODE(TREE_TYPE(f))) {
        constructor_incremental = 0;
        break;
      }
      check_init_type_bitfields(TREE_TYPE(f));
    }
  } else if (TREE_CODE(type) == ARRAY_TYPE) {
    check_init_type_bitfields(TREE_TYPE(type));
  }
}

void start_init(tree decl, tree asmspec_tree, int top_level) {
  auto *p = static_cast<initializer_state *>(xmalloc(sizeof(initializer_state)));
  *p = initializer_state{initializer_stack, constructor_decl, constructor_asmspec,
                         constructor_stack, constructor_elements, spelling, spelling_base,
                         spelling_size, static_cast<char>(constructor_top_level),
                         static_cast<char>(constructor_incremental),
                         static_cast<char>(require_constant_value),
                         static_cast<char>(require_constant_elements),
                         static_cast<char>(constructor_subconstants_deferred)};
  initializer_stack = p;
  constructor_decl = decl;
  constructor_asmspec = asmspec_tree ? TREE_STRING_POINTER(asmspec_tree) : nullptr;
  constructor_incremental = constructor_top_level = top_level;
  constructor_subconstants_deferred = 0;
  const char *locus = "(anonymous)";
  if (decl) {
    require_constant_value = TREE_STATIC(decl);
    tree_code code = TREE_CODE(TREE_TYPE(decl));
    require_constant_elements =
        (TREE_STATIC(decl) || pedantic) && (code == ARRAY_TYPE || code == RECORD_TYPE ||
                                            code == UNION_TYPE || code == QUAL_UNION_TYPE);
    constructor_incremental |= TREE_STATIC(decl);
    locus = IDENTIFIER_POINTER(DECL_NAME(decl));
  } else {
    require_constant_value = require_constant_elements = 0;
  }
  constructor_stack = nullptr;
  missing_braces_mentioned = 0;
  spelling_base = nullptr;
  spelling = nullptr;
  spelling_size = 0;
  push_string(locus);
}

void finish_init() {
  if (constructor_subconstants_deferred) output_deferred_addressed_constants();
  while (constructor_stack) {
    constructor_level *q = constructor_stack;
    constructor_stack = q->next;
    // A level keeps the pending elements of the level around it; the
    // outermost one's belong to the initialiser around this one, if any.
    if (q->next) delete q->pending;
    std::free(q);
  }
  if (spelling_base) std::free(spelling_base);
  initializer_state *p = initializer_stack;
  constructor_decl = p->decl;
  constructor_asmspec = p->asmspec;
  constructor_stack = p->constructor_stack;
  constructor_elements = p->elements;
  spelling = p->spelling;
  spelling_base = p->spelling_base;
  spelling_size = p->spelling_size;
  constructor_top_level = p->top_level;
  constructor_incremental = p->incremental;
  require_constant_value = p->require_constant_value;
  require_constant_elements = p->require_constant_elements;
  constructor_subconstants_deferred = p->deferred;
  initializer_stack = p->next;
  std::free(p);
  if (!initializer_stack) field_indexes.clear();
}

void really_start_incremental_init(tree type) {
  if (!type) type = TREE_TYPE(constructor_decl);
  check_init_type_bitfields(type);
  save_level(0);
  constructor_stack->next = nullptr;
  constructor_constant = constructor_simple = 1;
  constructor_erroneous = 0;
  constructor_depth = current_spelling_depth();
  constructor_elements = nullptr;
  constructor_pending = nullptr;
  constructor_type = type;
  start_level_position();
  if (constructor_incremental) {
    int momentary = suspend_momentary();
    push_obstacks_nochange();
    if (TREE_PERMANENT(constructor_decl)) end_temporary_allocation();
    make_decl_rtl(constructor_decl, constructor_asmspec, constructor_top_level);
    assemble_variable(constructor_decl, constructor_top_level, 0, 1);
    pop_obstacks();
    resume_momentary(momentary);
    defer_addressed_constants();
    constructor_subconstants_deferred = 1;
  }
}

// Opens a brace level of the initialiser being read (IMPLICIT: for an
// aggregate element given without its braces): pads the output up to the
// current field when it is the next to be written incrementally, saves the
// current level, and makes the current field's or element's type the one
// being initialised.
// Reports an extra brace group and warns about missing braces
// (-Wmissing-braces) and braces around a scalar.
void push_init_level(int implicit) {
  close_exhausted_implicit_levels();
  // A member given ahead of its place is kept pending and padded to when it
  // is written; only one in its place is padded to now.
  if (constructor_incremental && constructor_type && TREE_CODE(constructor_type) == RECORD_TYPE &&
      constructor_fields && constructor_fields == constructor_unfilled_fields &&
      bitpos(constructor_fields) != static_cast<int>(TREE_INT_CST_LOW(constructor_bit_index)))
    assemble_zeros(bitpos(constructor_fields) / 8 -
                   static_cast<int>(TREE_INT_CST_LOW(constructor_bit_index)) / 8);
  save_level(implicit);
  constructor_constant = constructor_simple = 1;
  constructor_erroneous = 0;
  constructor_depth = current_spelling_depth();
  constructor_elements = nullptr;
  constructor_pending = nullptr;
  if (is_struct_or_union(constructor_type)) {
    if (constructor_fields) {
      constructor_type = TREE_TYPE(constructor_fields);
      push_member_name(constructor_fields);
      constructor_depth++;
      if (constructor_fields != constructor_unfilled_fields) constructor_incremental = 0;
    } else {
      constructor_type = nullptr;
    }
  } else if (is_array(constructor_type)) {
    constructor_type = TREE_TYPE(constructor_type);
    push_array_bounds(static_cast<int>(TREE_INT_CST_LOW(constructor_index)));
    constructor_depth++;
    if (!tree_int_cst_equal(constructor_index, constructor_unfilled_index) ||
        constructor_range_end)
      constructor_incremental = 0;
  }
  if (!constructor_type) {
    error_init("extra brace group at end of initializer%s", " for `%s'", nullptr);
    constructor_fields = constructor_unfilled_fields = nullptr;
    return;
  }
  check_init_type_bitfields(constructor_type);
  if (implicit && warn_missing_braces && !missing_braces_mentioned) {
    missing_braces_mentioned = 1;
    warning_init("missing braces around initializer%s", " for `%s'", nullptr);
  }
  start_level_position();
  if (!is_struct_or_union(constructor_type) && !is_array(constructor_type))
    warning_init("braces around scalar initializer%s", " for `%s'", nullptr);
}

// Closes the current brace level of the initialiser (IMPLICIT: a level
// opened for an element without braces; an explicit close first closes
// those): writes the pending elements, then either builds the level's
// CONSTRUCTOR (or takes its single scalar or its string), or, when written
// incrementally, pads the output to the object's size, completing an array
// of unknown size.  Restores the enclosing level.  Returns the value (null
// when written incrementally at an inner level; error_mark_node for an
// error at the outermost).
tree pop_init_level(int implicit) {
  if (!implicit)
    while (constructor_stack->implicit) process_init_element(pop_init_level(1));
  constructor_level *p = constructor_stack;
  int size = constructor_type ? int_size_in_bytes(constructor_type) : 0;
  output_pending_init_elements(1);
  tree value = nullptr;
  if (p->replacement_value) {
    value = p->replacement_value;
    if (constructor_decl && !p->next && constructor_incremental) {
      value = digest_init(constructor_type, value, require_constant_value,
                          require_constant_elements);
      if (!TYPE_DOMAIN(constructor_type)) {
        if (complete_array_type(constructor_type, value, 0)) std::abort();
        size = int_size_in_bytes(constructor_type);
      }
      output_constant(value, size);
    }
  } else if (!constructor_type) {
  } else if (!is_struct_or_union(constructor_type) && !is_array(constructor_type)) {
    if (!constructor_incremental) {
      if (!constructor_elements) {
        error_init("empty scalar initializer%s", " for `%s'", nullptr);
        value = error_mark_node;
      } else {
        if (TREE_CHAIN(constructor_elements))
          error_init("extra elements in scalar initializer%s", " for `%s'", nullptr);
        tree first = constructor_elements;
        while (TREE_CHAIN(first)) first = TREE_CHAIN(first);
        value = TREE_VALUE(first);
      }
    }
  } else if (!constructor_incremental) {
    if (constructor_erroneous) {
      value = error_mark_node;
    } else {
      int momentary = suspend_momentary();
      value = build(CONSTRUCTOR, constructor_type, nullptr, nreverse(constructor_elements));
      if (constructor_constant) TREE_CONSTANT(value) = 1;
      if (constructor_constant && constructor_simple) TREE_STATIC(value) = 1;
      resume_momentary(momentary);
    }
  } else {
    int filled = 0;
    if (is_struct_or_union(constructor_type)) {
      filled = (static_cast<int>(TREE_INT_CST_LOW(constructor_bit_index)) + 7) / 8;
    } else {
      if (!TYPE_DOMAIN(constructor_type)) {
        // The domain and its bounds go on the array type's own obstack: the
        // momentary one of the initialiser is freed after the declaration.
        push_obstacks(TYPE_OBSTACK(constructor_type), TYPE_OBSTACK(constructor_type));
        tree maxindex = copy_node(constructor_unfilled_index);
        TREE_INT_CST_LOW(maxindex) -= 1;
        if (TREE_INT_CST_LOW(maxindex) == ~0u) TREE_INT_CST_HIGH(maxindex) -= 1;
        TYPE_DOMAIN(constructor_type) = build_index_type(maxindex);
        pop_obstacks();
        if (pedantic && tree_int_cst_lt(maxindex, integer_zero_node))
          error_with_decl(constructor_decl, "zero or negative array size `%s'");
        TYPE_SIZE(constructor_type) = nullptr;
        layout_type(constructor_type);
        size = int_size_in_bytes(constructor_type);
      }
      filled = static_cast<int>(TREE_INT_CST_LOW(constructor_unfilled_index)) *
               element_size(constructor_type);
    }
    if (size - filled > 0) assemble_zeros(size - filled);
  }
  constructor_type = p->type;
  constructor_fields = p->fields;
  constructor_index = p->index;
  constructor_range_end = p->range_end;
  constructor_max_index = p->max_index;
  constructor_unfilled_index = p->unfilled_index;
  constructor_unfilled_fields = p->unfilled_fields;
  constructor_bit_index = p->bit_index;
  constructor_elements = p->elements;
  delete constructor_pending;
  constructor_pending = p->pending;
  constructor_depth = p->depth;
  constructor_constant = p->constant;
  constructor_simple = p->simple;
  constructor_incremental = p->incremental;
  constructor_erroneous = p->erroneous;
  restore_spelling_depth(constructor_depth);
  constructor_stack = p->next;
  std::free(p);
  if (!value) return constructor_stack ? nullptr : error_mark_node;
  return value;
}

void set_init_index(tree first, tree last) {
  first = strip_same_mode_nops(first);
  if (last) last = strip_same_mode_nops(last);
  if (TREE_CODE(first) != INTEGER_CST || (last && TREE_CODE(last) != INTEGER_CST)) {
    error_init("nonconstant array index in initializer%s", " for `%s'", nullptr);
  } else if (!constructor_unfilled_index) {
    error_init("array index in non-array initializer%s", " for `%s'", nullptr);
  } else if (tree_int_cst_lt(first, constructor_unfilled_index)) {
    error_init("duplicate array index in initializer%s", " for `%s'", nullptr);
  } else {
    assign(constructor_index, first);
    if (last && tree_int_cst_lt(last, first)) {
      error_init("empty index range in initializer%s", " for `%s'", nullptr);
    } else {
      if (pedantic) pedwarn("ANSI C forbids specifying element to initialize");
      constructor_range_end = last;
    }
  }
}

void set_init_label(tree fieldname) {
  if (!constructor_type) return;
  if (!is_struct_or_union(constructor_type)) {
    error("unknown field `%s' specified in initializer", IDENTIFIER_POINTER(fieldname));
    return;
  }
  const field_index &index = fields_of(constructor_type);
  auto named = index.first_named.find(fieldname);
  tree tail = named == index.first_named.end() ? nullptr : named->second;
  // Whether the first unfilled field comes no later than the one named.
  bool passed_unfilled = tail && constructor_unfilled_fields &&
                         index.place.at(constructor_unfilled_fields) <= index.place.at(tail);
  if (!tail)
    error("unknown field `%s' specified in initializer", IDENTIFIER_POINTER(fieldname));
  else if (!passed_unfilled)
    error("field `%s' already initialized", IDENTIFIER_POINTER(fieldname));
  else {
    constructor_fields = tail;
    if (pedantic) pedwarn("ANSI C forbids specifying structure member to initialize");
  }
}

// Adds VALUE (null: an element to skip) to the initialiser at the current
// position: opens an implicit level for an aggregate member given without
// braces, stores the value into the current field, array element (every
// element of a range) or scalar by output_init_element, and moves the
// position on.  A string for a character array replaces the level's value.
// Reports excess elements and an index past the array.
void process_init_element(tree value) {
  if (value && TREE_CODE(value) == STRING_CST && is_array(constructor_type) &&
      TREE_CODE(TREE_TYPE(constructor_type)) == INTEGER_TYPE &&
      integer_zerop(constructor_unfilled_index)) {
    constructor_stack->replacement_value = value;
    return;
  }
  if (constructor_stack->replacement_value) {
    error_init("excess elements in struct initializer%s", " after `%s'", nullptr);
    return;
  }
  if (!constructor_type) return;
  close_exhausted_implicit_levels();
  while (true) {
    if (is_struct_or_union(constructor_type)) {
      bool is_union = TREE_CODE(constructor_type) == UNION_TYPE;
      if (!constructor_fields) {
        pedwarn_init(is_union ? "excess elements in union initializer%s"
                              : "excess elements in struct initializer%s",
                     " after `%s'", nullptr);
        break;
      }
      tree fieldtype = TREE_TYPE(constructor_fields);
      if (fieldtype != error_mark_node) fieldtype = TYPE_MAIN_VARIANT(fieldtype);
      tree_code fcode = TREE_CODE(fieldtype);
      if (!string_for_int_array(value, fieldtype) && value && value != error_mark_node &&
          TYPE_MAIN_VARIANT(TREE_TYPE(value)) != fieldtype &&
          (fcode == RECORD_TYPE || fcode == ARRAY_TYPE || fcode == UNION_TYPE)) {
        push_init_level(1);
        continue;
      }
      if (value) {
        push_member_name(constructor_fields);
        output_init_element(value, fieldtype, constructor_fields, 1);
        restore_spelling_depth(constructor_depth);
      } else {
        TREE_INT_CST_LOW(constructor_bit_index) =
            static_cast<unsigned>(is_union ? static_cast<int>(TREE_INT_CST_LOW(DECL_SIZE(constructor_fields)))
                                           : field_end(constructor_fields));
        TREE_INT_CST_HIGH(constructor_bit_index) = 0;
        constructor_unfilled_fields = TREE_CHAIN(constructor_fields);
      }
      constructor_fields = is_union ? nullptr : next_named_field(TREE_CHAIN(constructor_fields));
      break;
    }
    if (is_array(constructor_type)) {
      tree elttype = TYPE_MAIN_VARIANT(TREE_TYPE(constructor_type));
      tree_code ecode = TREE_CODE(elttype);
      if (!string_for_int_array(value, elttype) && value && value != error_mark_node &&
          TYPE_MAIN_VARIANT(TREE_TYPE(value)) != elttype &&
          (ecode == RECORD_TYPE || ecode == ARRAY_TYPE || ecode == UNION_TYPE)) {
        push_init_level(1);
        continue;
      }
      if (constructor_max_index && tree_int_cst_lt(constructor_max_index, constructor_index)) {
        pedwarn_init("excess elements in array initializer%s", " after `%s'", nullptr);
        break;
      }
      if (constructor_range_end && value) value = save_expr(value);
      do {
        if (index_past_objects(constructor_index, constructor_type)) {
          error_init("array index in initializer%s is too large", " for `%s'", nullptr);
          constructor_erroneous = 1;
          break;
        }
        if (value) {
          push_array_bounds(static_cast<int>(TREE_INT_CST_LOW(constructor_index)));
          output_init_element(value, elttype, constructor_index, 1);
          restore_spelling_depth(constructor_depth);
        }
        increment(constructor_index);
        if (!value) assign(constructor_unfilled_index, constructor_index);
        if (constructor_range_end && constructor_max_index &&
            tree_int_cst_lt(constructor_max_index, constructor_index) &&
            !tree_int_cst_lt(constructor_range_end, constructor_index)) {
          pedwarn_init("excess elements in array initializer%s", " after `%s'", nullptr);
          break;
        }
      } while (constructor_range_end && !tree_int_cst_lt(constructor_range_end, constructor_index));
      constructor_range_end = nullptr;
      break;
    }
    if (!constructor_fields) {
      pedwarn_init("excess elements in scalar initializer%s", " after `%s'", nullptr);
      break;
    }
    if (value) output_init_element(value, constructor_type, nullptr, 1);
    constructor_fields = nullptr;
    break;
  }
  if (constructor_incremental && !constructor_pending && value && constructor_stack &&
      !constructor_stack->next)
    clear_momentary();
}

namespace {

// Stores VALUE as the initialiser of FIELD (an array index or a field) of
// TYPE at the current level: updates the level's constant and simple marks,
// reports a value that is not constant where one is required, and a
// duplicate; a value out of order is kept on the pending list, one in order
// is digested and written out (incremental output, with padding) or added
// to the level's elements.  PENDING also writes the pending elements that
// now follow in order.
void output_init_element(tree value, tree type, tree field, int pending) {
  if (TREE_CODE(TREE_TYPE(value)) == FUNCTION_TYPE ||
      (TREE_CODE(TREE_TYPE(value)) == ARRAY_TYPE && !string_for_int_array(value, type) &&
       !comptypes(TYPE_MAIN_VARIANT(TREE_TYPE(value)), TYPE_MAIN_VARIANT(type))))
    value = default_conversion(value);
  if (value == error_mark_node)
    constructor_erroneous = 1;
  else if (!TREE_CONSTANT(value))
    constructor_constant = 0;
  else if (!initializer_constant_valid_p(value, TREE_TYPE(value)) ||
           (is_struct_or_union(constructor_type) && field && declared_bit_field_p(field) &&
            TREE_CODE(value) != INTEGER_CST))
    constructor_simple = 0;
  if (require_constant_value && !TREE_CONSTANT(value)) {
    error_init("initializer element%s is not constant", " for `%s'", nullptr);
    value = error_mark_node;
  } else if (require_constant_elements && !initializer_constant_valid_p(value, TREE_TYPE(value))) {
    error_init("initializer element%s is not computable at load time", " for `%s'", nullptr);
    value = error_mark_node;
  }

  bool duplicate = false;
  if (pending && constructor_pending &&
      (is_array(constructor_type) ? constructor_pending->by_index.count(constructor_index) != 0
                                  : constructor_pending->by_field.count(field) != 0)) {
    error_init("duplicate initializer%s", " for `%s'", nullptr);
    duplicate = true;
  }

  if (is_array(constructor_type)
          ? !tree_int_cst_equal(field, constructor_unfilled_index)
          : (TREE_CODE(constructor_type) == RECORD_TYPE && field != constructor_unfilled_fields)) {
    if (!duplicate) {
      tree digested = digest_init(type, value, require_constant_value, require_constant_elements);
      if (!constructor_pending) constructor_pending = new pending_elements;
      if (is_array(constructor_type)) {
        tree key = copy_node(field);
        constructor_pending->by_index.emplace(key, pending_elements::entry{key, digested, false});
      } else {
        constructor_pending->by_field.emplace(field, pending_elements::entry{field, digested, false});
        constructor_pending->by_position.emplace(std::make_pair(bitpos(field), -constructor_pending->added++),
                                                 field);
      }
    }
    return;
  }

  if (!duplicate) {
    tree digested = digest_init(type, value, require_constant_value, require_constant_elements);
    if (!constructor_incremental) {
      tree key = field && TREE_CODE(field) == INTEGER_CST ? copy_node(field) : field;
      constructor_elements = tree_cons(key, digested, constructor_elements);
    } else {
      if (field && TREE_CODE(constructor_type) == RECORD_TYPE &&
          bitpos(field) != static_cast<int>(TREE_INT_CST_LOW(constructor_bit_index)))
        assemble_zeros(bitpos(field) / 8 -
                       static_cast<int>(TREE_INT_CST_LOW(constructor_bit_index)) / 8);
      output_constant(digested, int_size_in_bytes(type));
      if (field && is_struct_or_union(constructor_type)) {
        TREE_INT_CST_LOW(constructor_bit_index) = static_cast<unsigned>(field_end(field));
        TREE_INT_CST_HIGH(constructor_bit_index) = 0;
      }
    }
  }
  if (is_array(constructor_type))
    increment(constructor_unfilled_index);
  else if (TREE_CODE(constructor_type) == RECORD_TYPE)
    constructor_unfilled_fields = TREE_CHAIN(constructor_unfilled_fields);
  else if (TREE_CODE(constructor_type) == UNION_TYPE)
    constructor_unfilled_fields = nullptr;
  if (pending) output_pending_init_elements(0);
}

// The pending element of the current level at the next unfilled index or
// field, if it is not yet written.
pending_elements::entry *pending_at_unfilled() {
  if (is_array(constructor_type)) {
    auto found = constructor_pending->by_index.find(constructor_unfilled_index);
    if (found != constructor_pending->by_index.end() && !found->second.written) return &found->second;
  } else if (is_struct_or_union(constructor_type) && constructor_unfilled_fields) {
    auto found = constructor_pending->by_field.find(constructor_unfilled_fields);
    if (found != constructor_pending->by_field.end() && !found->second.written) return &found->second;
  }
  return nullptr;
}

// The key of the first pending element not yet written after the next
// unfilled index or field: the lowest index, or the field at the lowest bit
// position (the one given last among equal positions); null if none.
tree next_pending_key() {
  if (is_array(constructor_type)) {
    for (auto it = constructor_pending->by_index.upper_bound(constructor_unfilled_index);
         it != constructor_pending->by_index.end(); ++it)
      if (!it->second.written) return it->first;
  } else if (is_struct_or_union(constructor_type) && constructor_unfilled_fields) {
    for (auto it = constructor_pending->by_position.lower_bound({bitpos(constructor_unfilled_fields), LONG_MIN});
         it != constructor_pending->by_position.end(); ++it)
      if (!constructor_pending->by_field.at(it->second).written) return it->second;
  }
  return nullptr;
}

// Writes out, in order, the pending initialiser elements of the current
// level that come next (the next unfilled index or field).  With ALL the
// gaps before the remaining ones are skipped too (zero padding when
// written incrementally), so that every pending element is written once.
void output_pending_init_elements(int all) {
  if (!constructor_pending) return;
  while (true) {
    if (pending_elements::entry *e = pending_at_unfilled()) {
      e->written = true;
      tree value = e->value;
      if (is_array(constructor_type))
        output_init_element(value, TREE_TYPE(constructor_type), constructor_unfilled_index, 0);
      else
        output_init_element(value, TREE_TYPE(constructor_unfilled_fields), constructor_unfilled_fields, 0);
      continue;
    }
    if (!all) return;
    tree next = next_pending_key();
    if (!next) return;
    if (constructor_incremental) {
      int filled, target;
      if (is_struct_or_union(constructor_type)) {
        const field_index &index = fields_of(constructor_type);
        size_t place = index.place.at(constructor_unfilled_fields);
        tree before = place > 0 ? index.fields[place - 1] : nullptr;
        filled = before ? (field_end(before) + 7) / 8 : 0;
        target = (bitpos(next) + 7) / 8;
        TREE_INT_CST_LOW(constructor_bit_index) = static_cast<unsigned>(bitpos(next));
        constructor_unfilled_fields = next;
      } else {
        int esize = element_size(constructor_type);
        filled = static_cast<int>(TREE_INT_CST_LOW(constructor_unfilled_index)) * esize;
        target = static_cast<int>(TREE_INT_CST_LOW(next)) * esize;
        assign(constructor_unfilled_index, next);
      }
      if (target > filled) assemble_zeros(target - filled);
    } else if (is_struct_or_union(constructor_type)) {
      constructor_unfilled_fields = next;
    } else {
      assign(constructor_unfilled_index, next);
    }
  }
}

}  // namespace
}  // namespace compiler
