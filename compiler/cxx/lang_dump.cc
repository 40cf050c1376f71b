// The C++ parts of the tree dump (declarations, class types, identifiers)
// and the hooks of an outside editing environment (-fcadillac), which this
// system calls at their events and which do nothing.
#include <cstdint>
#include <cstdio>

#include "compiler/core/tree.h"
#include "compiler/cxx/cxx_tree.h"
#include "compiler/cxx/decl.h"

namespace compiler {

namespace {

// Writes the front end's additions to a tree dump as text on the given file, without changing the
// nodes it reads. The three print_lang functions each take a node and its indentation. A node's
// own marks go at indent + 3, while related nodes are handed to print_node at indent + 4. Some
// links of a declaration appear only as hexadecimal addresses, so the dump does not descend into
// them. The hooks at the end are separate from the dump and share no state with it.
void print_pointer(FILE *file, const char *label, const void *p) {
  std::fprintf(file, " %s %lx", label, static_cast<unsigned long>(reinterpret_cast<uintptr_t>(p)));
}

// The marks of a class, in the order the dump gives them.
void print_class_marks(FILE *file, tree node) {
  // Only this mark lacks a leading space, since it can only come directly after the indentation.
  // The others bring their own separator, so any subset of them stays readable.
  if (TYPE_NEEDS_CONSTRUCTING(node)) std::fputs("needs-constructor", file);
  if (TYPE_NEEDS_DESTRUCTOR(node)) std::fputs(" needs-destructor", file);
  if (TYPE_HAS_DESTRUCTOR(node)) std::fputs(" ~X()", file);
  if (TYPE_HAS_DEFAULT_CONSTRUCTOR(node)) std::fputs(" X()", file);
  if (TYPE_HAS_CONVERSION_OP(node)) std::fputs(" has-type-conversion", file);
  if (TYPE_HAS_INT_CONVERSION(node)) std::fputs(" has-int-conversion", file);
  if (TYPE_HAS_REAL_CONVERSION(node)) std::fputs(" has-float-conversion", file);
  // The const flag only chooses the spelling here; without TYPE_HAS_INIT_REF neither form is
  // printed.
  if (TYPE_HAS_INIT_REF(node)) std::fputs(TYPE_HAS_CONST_INIT_REF(node) ? " X(constX&)" : " X(X&)", file);
  // TYPE_GETS_NEW and TYPE_GETS_DELETE are bit masks, with 1 for the plain form and 2 for the
  // array form. A value of 3 prints both, and 2 prints only the array form.
  if (TYPE_GETS_NEW(node) & 1) std::fputs(" new", file);
  if (TYPE_GETS_NEW(node) & 2) std::fputs(" new[]", file);
  if (TYPE_GETS_DELETE(node) & 1) std::fputs(" delete", file);
  if (TYPE_GETS_DELETE(node) & 2) std::fputs(" delete[]", file);
  if (TYPE_HAS_ASSIGNMENT(node)) std::fputs(" has=", file);
  if (TYPE_HAS_ASSIGN_REF(node)) std::fputs(" this=(X&)", file);
  if (TYPE_OVERLOADS_METHOD_CALL_EXPR(node)) std::fputs(" op->()", file);
  if (TYPE_GETS_INIT_AGGR(node)) std::fputs(" gets X(X, ...)", file);
  if (TYPE_OVERLOADS_CALL_EXPR(node)) std::fputs(" op()", file);
  if (TYPE_OVERLOADS_ARRAY_REF(node)) std::fputs(" op[]", file);
  if (TYPE_OVERLOADS_ARROW(node)) std::fputs(" op->", file);
  if (TYPE_USES_MULTIPLE_INHERITANCE(node)) std::fputs(" uses-multiple-inheritance", file);
}

// The direct bases of a class: element 4 of its base-information vector.
int direct_base_count(tree node) {
  tree binfo = TYPE_BINFO(node);
  // Element 4 exists only in a vector of at least five elements, so the length is tested before it
  // is read. A missing or shorter vector counts as no bases, as does a null element 4.
  if (!binfo || TREE_CODE(binfo) != TREE_VEC || TREE_VEC_LENGTH(binfo) < 5) return 0;
  tree bases = TREE_VEC_ELT(binfo, 4);
  return bases ? TREE_VEC_LENGTH(bases) : 0;
}

}  // namespace

void print_lang_decl(FILE *file, tree node, int indent) {
  if (!DECL_LANG_SPECIFIC(node)) return;
  // This test comes before the field return because fields can be mutable too. Everything after
  // that return reads members that a lang_decl_short, as allocated by build_lang_field_decl, does
  // not hold.
  if (DECL_MUTABLE_P(node)) {
    indent_to(file, indent + 3);
    std::fputs(" mutable ", file);
  }
  // A field has only the short record.
  if (TREE_CODE(node) == FIELD_DECL) return;
  indent_to(file, indent + 3);
  // build_lang_decl starts this link at the declaration itself, so an address equal to the node's
  // own means it has not been redirected.
  if (DECL_MAIN_VARIANT(node)) print_pointer(file, "decl-main-variant", DECL_MAIN_VARIANT(node));
  if (DECL_PENDING_INLINE_INFO(node))
    print_pointer(file, "pending-inline-info", DECL_PENDING_INLINE_INFO(node));
  if (DECL_TEMPLATE_INFO(node)) print_pointer(file, "template-info", DECL_TEMPLATE_INFO(node));
}

void print_lang_type(FILE *file, tree node, int indent) {
  // This kind and the next keep their data in TYPE_VALUES, so both are handled and left before the
  // class record is considered.
  if (TREE_CODE(node) == TEMPLATE_TYPE_PARM) {
    print_node(file, "tinfo", TYPE_VALUES(node), indent + 4);
    return;
  }
  if (TREE_CODE(node) == UNINSTANTIATED_P_TYPE) {
    // One list node carries both parts, the template as its purpose and the parameters as its
    // value. With no list, both are passed on as null.
    tree values = TYPE_VALUES(node);
    print_node(file, "template", values ? TREE_PURPOSE(values) : nullptr, indent + 4);
    print_node(file, "parameters", values ? TREE_VALUE(values) : nullptr, indent + 4);
    return;
  }
  if (!(TREE_CODE(node) == RECORD_TYPE || TREE_CODE(node) == UNION_TYPE) || !TYPE_LANG_SPECIFIC(node))
    return;
  indent_to(file, indent + 3);
  print_class_marks(file, node);
  // A union stops after its marks; base counts, template use, interface state and methods are
  // printed for RECORD_TYPE alone.
  if (TREE_CODE(node) == RECORD_TYPE) {
    // The first number is counted from the base vector and the second is read from the class
    // record, so the two can differ.
    std::fprintf(file, " n_parents %d n_ancestors %d", direct_base_count(node),
                 CLASSTYPE_N_BASECLASSES(node));
    std::fprintf(file, " use_template=%d", CLASSTYPE_USE_TEMPLATE(node));
    if (CLASSTYPE_INTERFACE_ONLY(node)) std::fputs(" interface-only", file);
    if (CLASSTYPE_INTERFACE_UNKNOWN(node)) std::fputs(" interface-unknown", file);
    print_node(file, "member-functions", CLASSTYPE_METHOD_VEC(node), indent + 4);
    // The baselink vector is passed on only when there is a direct base; otherwise null goes in
    // its place.
    print_node(file, "baselinks", direct_base_count(node) ? CLASSTYPE_BASELINK_VEC(node) : nullptr,
               indent + 4);
  }
}

void print_lang_identifier(FILE *file, tree node, int indent) {
  // Each slot is passed to print_node even when it is null, and the label tells which binding of
  // the name a printed node belongs to.
  print_node(file, "global", IDENTIFIER_GLOBAL_VALUE(node), indent + 4);
  print_node(file, "class", IDENTIFIER_CLASS_VALUE(node), indent + 4);
  print_node(file, "local", IDENTIFIER_LOCAL_VALUE(node), indent + 4);
  print_node(file, "label", IDENTIFIER_LABEL_VALUE(node), indent + 4);
  print_node(file, "template", IDENTIFIER_TEMPLATE(node), indent + 4);
  print_node(file, "implicit", IDENTIFIER_IMPLICIT_DECL(node), indent + 4);
  print_node(file, "error locus", IDENTIFIER_ERROR_LOCUS(node), indent + 4);
}

void init_cadillac() {}
void cadillac_start() {}
void cadillac_start_decl(tree) {}
void cadillac_finish_decl(tree) {}
void cadillac_start_function(tree) {}
void cadillac_finish_function(tree) {}
void cadillac_finish_anon_union(tree) {}
void cadillac_start_enum(tree) {}
void cadillac_finish_enum(tree) {}
void cadillac_start_struct(tree) {}
void cadillac_finish_struct(tree) {}
void cadillac_finish_exception() {}
void cadillac_push_class(tree) {}
void cadillac_pop_class() {}
void cadillac_push_lang(tree) {}
void cadillac_pop_lang() {}
void cadillac_note_source() {}
void cadillac_finish_stmt() {}
void cadillac_switch_source(int) {}
void cadillac_push_source() {}
void cadillac_pop_source() {}

}  // namespace compiler
